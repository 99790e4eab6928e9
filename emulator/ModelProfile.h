#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <span>

struct TableLayout;

// What distinguishes one model of the register family from another. The register
// follows the profile chosen in register.ini.
struct ModelProfile {
  const char16_t* id;           // the name register.ini chooses the model by
  int modelId;                  // UModel
  const char16_t* description;  // UDescription
  int minorType;                // UMinorType
  int printWidth;               // dots across the receipt
  bool hasJournal;
  bool hasCutter;
  bool cashCore;
  const TableLayout& tables;
  const char16_t* softVersion;
  int softBuild;
  QDate softDate;
  int fontCount;   // the printer's fonts, numbered from 1; slot 9 takes a loaded font
  bool presenter;  // a presenter holds the cut receipt in front of the printer
  // The model of the generation before the fiscal storage: a fiscal memory registered by
  // the tax inspector, locked by the inspector's password, and a serial number the
  // service engineer enters once (emulator/fiscalmemory).
  bool fiscalMemory;
};

// How every model of the family identifies itself.
namespace device_type {
constexpr int CashRegister = 0;  // UMajorType
constexpr int ProtocolMajor = 1;
constexpr int ProtocolMinor = 3;
constexpr int CodePage = 1251;
}  // namespace device_type

const ModelProfile& defaultProfile();
const ModelProfile* findProfile(QStringView id);
const ModelProfile* findProfileByModel(int modelId);
// Every model of the family, the default first.
std::span<const ModelProfile> modelProfiles();
// What sets the model apart, for a list to choose it from: "чек 80 мм, контрольная лента,
// отрезчик, 10 шрифтов".
QString modelAbilities(const ModelProfile& profile);
