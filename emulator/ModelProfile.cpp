#include "ModelProfile.h"

#include "TableSchema.h"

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
