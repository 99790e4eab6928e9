/*
 * Checks the layout functions behind printed lines. atWords breaks text at spaces within a width,
 * labelled places a value flush right beside its label or under it, and centred pads a title. Each
 * test compares whole lists of expected lines.
 */
#include "PrintLayout.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
  const char* name;
  QString text;
  int width;
  QStringList lines;
};

TEST(PrintLayoutTest, TextIsSetBetweenWordsAndKeepsItsIndentation) {
  // A word with no space in it is cut every 4 characters, an indented paragraph repeats its two
  // leading spaces on each continuation line, and an empty text still gives one empty line.
  const WordsCase cases[] = {
      {"a text that fits as it is", QStringLiteral("ИТОГ  =1"), 10, {QStringLiteral("ИТОГ  =1")}},
      {"broken at the last space that fits",
       QStringLiteral("один два три"),
       8,
       {QStringLiteral("один два"), QStringLiteral("три")}},
      {"a space just past the width",
       QStringLiteral("абвг деёж"),
       4,
       {QStringLiteral("абвг"), QStringLiteral("деёж")}},
      {"a word longer than a line, by characters",
       QStringLiteral("абвгдеёжзи"),
       4,
       {QStringLiteral("абвг"), QStringLiteral("деёж"), QStringLiteral("зи")}},
      {"an indented paragraph",
       QStringLiteral("  один два три"),
       10,
       {QStringLiteral("  один два"), QStringLiteral("  три")}},
      {"line breaks",
       QStringLiteral("а\r\nб\nв"),
       10,
       {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}},
      {"an empty text", QString(), 10, {QString()}},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(layout::atWords(c.text, c.width), c.lines) << c.name;
}

struct LabelledCase {
  const char* name;
  QString label;
  QString value;
  int width;
  QStringList lines;
};

TEST(PrintLayoutTest, AValueStandsWholeFlushRightBesideItsLabelOrUnderIt) {
  // Widths are counted in characters: 'ФД:' (3) and '12' (2) on 10 places leave 5 spaces between
  // them. A value that does not fit beside its label goes right-aligned on a line of its own, so
  // 16 characters get 4 spaces in front on a width of 20.
  const LabelledCase cases[] = {
      {"both on one line",
       QStringLiteral("ФД:"),
       QStringLiteral("12"),
       10,
       {QStringLiteral("ФД:     12")}},
      {"the value under a label it does not fit beside",
       QStringLiteral("Дата первого:"),
       QStringLiteral("13.12.2026 14:27"),
       20,
       {QStringLiteral("Дата первого:"), QStringLiteral("    13.12.2026 14:27")}},
      {"a label longer than a line, set at words",
       QStringLiteral("Очень длинная метка:"),
       QStringLiteral("1"),
       10,
       {QStringLiteral("Очень"), QStringLiteral("длинная"), QStringLiteral("метка:"),
        QStringLiteral("         1")}},
      {"an indented label keeps its indentation",
       QStringLiteral("  Сумма НДС по ставке:"),
       QStringLiteral("0.00"),
       16,
       {QStringLiteral("  Сумма НДС по"), QStringLiteral("  ставке:"),
        QStringLiteral("            0.00")}},
      {"a value longer than a line, at its spaces",
       QStringLiteral("Адрес:"),
       QStringLiteral("ул. Новая, д. 5"),
       10,
       {QStringLiteral("Адрес:"), QStringLiteral("ул. Новая,"), QStringLiteral("      д. 5")}},
      {"a value longer than a line without spaces",
       QStringLiteral("Код:"),
       QStringLiteral("0123456789AB"),
       5,
       {QStringLiteral("Код:"), QStringLiteral("01234"), QStringLiteral("56789"),
        QStringLiteral("   AB")}},
      {"no value",
       QStringLiteral("Место расчетов:"),
       QString(),
       20,
       {QStringLiteral("Место расчетов:")}},
  };
  for (const LabelledCase& c : cases)
    EXPECT_EQ(layout::labelled(c.label, c.value, c.width), c.lines) << c.name;
}

TEST(PrintLayoutTest, ACentredTitleIsSetAtWords) {
  // 'ОТЧЕТ' (5 characters) on 11 places leaves 6 spare, and the line gets 3 of them in front and
  // none after. A wider title is set at words, and each piece is centred on its own line: ' ОТЧЕТ
  // О' is 7 characters on 10, with 1 space in front.
  EXPECT_EQ(layout::centred(QStringLiteral("ОТЧЕТ"), 11), QStringList{QStringLiteral("   ОТЧЕТ")});
  EXPECT_EQ(layout::centred(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ"), 10),
            (QStringList{QStringLiteral(" ОТЧЕТ О"), QStringLiteral(" ЗАКРЫТИИ")}));
}

}  // namespace
