#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>

struct TableLayout;

// What distinguishes one model of the register family from another. The register
// follows the profile chosen in register.ini.
struct ModelProfile {
  const char16_t* id;           // the name register.ini chooses the model by
  int modelId;                  // UModel
  const char16_t* description;  // UDescription
  const TableLayout& tables;
  const char16_t* softVersion;
  int softBuild;
  QDate softDate;
  // The rest as most of the family has it; a model states what sets it apart.
  int minorType = 0;     // UMinorType
  int printWidth = 576;  // dots across the receipt
  bool hasJournal = false;
  bool hasCutter = true;
  bool cashCore = false;
  int fontCount = 10;      // the printer's fonts, numbered from 1; slot 9 takes a loaded font
  bool presenter = false;  // a presenter holds the cut receipt in front of the printer
  // The model of the generation before the fiscal storage: a fiscal memory registered by
  // the tax inspector, locked by the inspector's password, and a serial number the
  // service engineer enters once (emulator/fiscalmemory).
  bool fiscalMemory = false;
  // LoadLineDataEx takes as many whole rows as one command carries, not one row a call.
  bool blockGraphics = false;
  // A station for slip documents (ПД) beside the roll: prints flagged UseSlipDocument go
  // onto the sheet, those flagged UseSlipCheck make up the slip check printed on it when
  // the document ends.
  bool slipStation = false;
  // Prints flagged DelayedPrint wait in the printer and go on paper when the document ends.
  bool delayedPrint = false;
  // Opening a shift refreshes the storage's marking-code check keys from the key service;
  // the short status reports how it went.
  bool keysUpdatedAtShiftOpening = false;
  // Rows of the operators table where the model has fewer than the family's: a register for
  // a single cash desk keeps one cashier besides the administrator and the system
  // administrator. Every other model has the table's own rows.
  std::optional<int> operatorRows = std::nullopt;
  // The generation before the fiscal storage gives the discount of a classic close to the
  // tax groups the close carries (Tax1–Tax4), as a discount operation of those groups would
  // be given; the others spread it over every group of the receipt.
  bool closeDiscountTaxGroups = false;
};

// How every model of the family identifies itself.
namespace device_type {
constexpr int CashRegister = 0;  // UMajorType
constexpr int ProtocolMajor = 1;
constexpr int ProtocolMinor = 3;
constexpr int CodePage = 1251;
}  // namespace device_type

const ModelProfile& defaultProfile();
// The model's place in the family's list, from 1 (ModelIndex): the register says it with
// its description, so that a program knows which model answers. 0 stays for none known.
int modelIndex(const ModelProfile& profile);
const ModelProfile* findProfile(QStringView id);
const ModelProfile* findProfileByModel(int modelId);
// Every model of the family, the default first.
std::span<const ModelProfile> modelProfiles();
// What sets the model apart, for a list to choose it from: "чек 80 мм, контрольная лента,
// отрезчик, 10 шрифтов".
QString modelAbilities(const ModelProfile& profile);
// The names a model is chosen by, each with its description, for messages and usage texts:
// "standard (ВКР-80Ф)", "compact (ВКР-57Ф)", …
QStringList modelChoices();
