/*
 * Checks the text helpers for table and field structure. A table gives three labelled lines. A
 * field lists its name, type and size, and number fields also get their minimum and maximum, with
 * the maximum read as unsigned.
 */
#include "TableStructLines.h"

#include <gtest/gtest.h>

namespace {

TEST(TableStructLines, ShowTheTableNameRowsAndFieldsWithOneColon) {
  EXPECT_EQ(tableStructLines({QStringLiteral("Тип и режим кассы"), 5, 31}),
            (QStringList{"Название таблицы: Тип и режим кассы", "Количество рядов: 5",
                         "Количество полей: 31"}));
}

struct FieldCase {
  FieldStructure field;
  bool indent;
  QStringList lines;
};

TEST(TableStructLines, ShowAFieldWithItsLimitsUnsignedForNumbersOnly) {
  // A string field leaves out the limits; with indent set, only the name and size lines get four
  // spaces. A maximum of -1 on a 4-byte field shows as 4294967295.
  const FieldCase cases[] = {
      {{QStringLiteral("Номер кассы"), false, 1, 1, 99},
       false,
       {"Название поля: Номер кассы", "Тип поля: число", "Размер поля: 1", "Мин. значение: 1",
        "Макс. значение: 99"}},
      {{QStringLiteral("Пароль"), false, 4, 0, -1},
       false,
       {"Название поля: Пароль", "Тип поля: число", "Размер поля: 4", "Мин. значение: 0",
        "Макс. значение: 4294967295"}},
      {{QStringLiteral("Клише"), true, 40, 0, 0},
       false,
       {"Название поля: Клише", "Тип поля: строка", "Размер поля: 40"}},
      {{QStringLiteral("Клише"), true, 40, 0, 0},
       true,
       {"    Название поля: Клише", "Тип поля: строка", "    Размер поля: 40"}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.lines.join('|').toStdString());
    EXPECT_EQ(fieldStructLines(c.field, c.indent), c.lines);
  }
}

}  // namespace
