#include "ModelProfile.h"

#include "TableSchema.h"

#include <QStringList>

namespace {

const ModelProfile profiles[] = {
    {u"standard", 44, u"ВКР-80Ф", 0, 576, true, true, false, layouts::printerRegister, u"D.4", 1412,
     QDate(2024, 3, 15), 10, false, false},
    {u"compact", 14, u"ВКР-57Ф", 0, 384, false, false, false, layouts::printerRegister, u"D.4",
     1412, QDate(2024, 3, 15), 7, false, false},
    {u"cashcore", 45, u"ВКЯ-01Ф", 1, 576, false, true, true, layouts::cashCore, u"2.1", 2107,
     QDate(2023, 11, 20), 7, false, false},
    {u"kiosk", 46, u"ВКР-80ПФ", 0, 576, false, true, false, layouts::printerRegister, u"D.4", 1412,
     QDate(2024, 3, 15), 10, true, false},
    {u"fiscalmemory", 47, u"ВКР-80К", 0, 576, true, true, false, layouts::printerRegister, u"1.2",
     1108, QDate(2019, 6, 10), 10, false, true},
};

}  // namespace

const ModelProfile& defaultProfile() { return profiles[0]; }

const ModelProfile* findProfile(QStringView id) {
  for (const ModelProfile& profile : profiles)
    if (id == QStringView(profile.id)) return &profile;
  return nullptr;
}

const ModelProfile* findProfileByModel(int modelId) {
  for (const ModelProfile& profile : profiles)
    if (profile.modelId == modelId) return &profile;
  return nullptr;
}

std::span<const ModelProfile> modelProfiles() { return profiles; }

QString modelAbilities(const ModelProfile& profile) {
  QStringList abilities;
  if (profile.cashCore) abilities << QStringLiteral("кассовое ядро для автоматов");
  if (profile.fiscalMemory) abilities << QStringLiteral("фискальная память, налоговый инспектор");
  // 8 dots a millimetre across the paper's printable width.
  abilities << QStringLiteral("чек %1 мм").arg(profile.printWidth >= 576 ? 80 : 57);
  if (profile.hasJournal) abilities << QStringLiteral("контрольная лента");
  if (profile.hasCutter) abilities << QStringLiteral("отрезчик");
  if (profile.presenter) abilities << QStringLiteral("презентер");
  abilities << QStringLiteral("%1 шрифтов").arg(profile.fontCount);
  return abilities.join(QStringLiteral(", "));
}
