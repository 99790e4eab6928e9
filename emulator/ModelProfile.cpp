/*
 * The emulator's model profiles, fixed in one table, with lookups by text id and by model id, a
 * one-based index, and texts describing them for choosing a model. Each entry sets only the fields
 * it changes and leaves the others at ModelProfile's defaults. The first entry is the default
 * profile.
 */
#include "ModelProfile.h"

#include "TableSchema.h"

namespace {

// Designated initializers must follow the field order of ModelProfile. The position of each
// profile is the index that getDeviceMetrics reports, so reordering changes what the driver sees.
// Model ids differ between entries, so findProfileByModel is unambiguous.
const ModelProfile profiles[] = {
    {.id = u"standard",
     .modelId = 44,
     .description = u"ВКР-80Ф",
     .tables = layouts::printerRegister,
     .softVersion = u"D.4",
     .softBuild = 1412,
     .softDate = QDate(2024, 3, 15),
     .hasJournal = true},
    {.id = u"compact",
     .modelId = 14,
     .description = u"ВКР-57Ф",
     .tables = layouts::printerRegister,
     .softVersion = u"D.4",
     .softBuild = 1412,
     .softDate = QDate(2024, 3, 15),
     .printWidth = 384,
     .hasCutter = false,
     .fontCount = 7,
     .operatorRows = 3},
    {.id = u"cashcore",
     .modelId = 45,
     .description = u"ВКЯ-01Ф",
     .tables = layouts::cashCore,
     .softVersion = u"2.1",
     .softBuild = 2107,
     .softDate = QDate(2023, 11, 20),
     .minorType = 1,
     .cashCore = true,
     .fontCount = 7},
    // A kiosk prints large pictures (logos, instructions): it takes them in blocks.
    {.id = u"kiosk",
     .modelId = 46,
     .description = u"ВКР-80ПФ",
     .tables = layouts::printerRegister,
     .softVersion = u"D.4",
     .softBuild = 1412,
     .softDate = QDate(2024, 3, 15),
     .presenter = true,
     .blockGraphics = true},
    {.id = u"fiscalmemory",
     .modelId = 47,
     .description = u"ВКР-80К",
     .tables = layouts::printerRegister,
     .softVersion = u"1.2",
     .softBuild = 1108,
     .softDate = QDate(2019, 6, 10),
     .hasJournal = true,
     .fiscalMemory = true,
     .closeDiscountTaxGroups = true},
    {.id = u"slip",
     .modelId = 48,
     .description = u"ВКР-80СФ",
     .tables = layouts::printerRegister,
     .softVersion = u"D.4",
     .softBuild = 1412,
     .softDate = QDate(2024, 3, 15),
     .slipStation = true,
     .delayedPrint = true},
    {.id = u"marking",
     .modelId = 254,
     .description = u"ВКР-80ФМ",
     .tables = layouts::printerRegister,
     .softVersion = u"D.5",
     .softBuild = 1520,
     .softDate = QDate(2025, 2, 17),
     .blockGraphics = true,
     .keysUpdatedAtShiftOpening = true},
};

}  // namespace

const ModelProfile& defaultProfile() { return profiles[0]; }

// Pointer difference within the table: the profile must be an element of profiles, as each lookup
// here returns.
int modelIndex(const ModelProfile& profile) { return int(&profile - std::begin(profiles)) + 1; }

// Exact, case-sensitive match on the id; null when none matches.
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
  // The operator count appears only for a profile that sets operatorRows; the figure itself comes
  // from rowCount of the operator table.
  if (profile.operatorRows)
    abilities << QStringLiteral("операторов: %1").arg(rowCount(profile, tables::operators));
  if (profile.presenter) abilities << QStringLiteral("презентер");
  if (profile.slipStation) abilities << QStringLiteral("подкладной документ и слип-чек");
  if (profile.delayedPrint) abilities << QStringLiteral("отложенная печать");
  if (profile.blockGraphics) abilities << QStringLiteral("графика блоками");
  if (profile.keysUpdatedAtShiftOpening)
    abilities << QStringLiteral("обновление ключей КМ при открытии смены");
  // The font count is always the last ability listed.
  abilities << QStringLiteral("%1 шрифтов").arg(profile.fontCount);
  return abilities.join(QStringLiteral(", "));
}

QStringList modelChoices() {
  QStringList choices;
  // Each choice reads as the id with the description in brackets, such as "compact (ВКР-57Ф)".
  for (const ModelProfile& profile : profiles)
    choices << QStringLiteral("%1 (%2)").arg(QString::fromUtf16(profile.id),
                                             QString::fromUtf16(profile.description));
  return choices;
}
