/*
 * Checks the text helpers behind the service pages: turning non-resettable sums into memo lines
 * and checking a typed authorization key. No driver or page is involved. The tests call the
 * helpers directly and compare the strings they return.
 */
#include "AuthKeyText.h"
#include "FeroxError.h"
#include "NonClearableSums.h"
#include "PageTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Builds a Currency from decimal text, so the cases read as amounts.
Currency money(const char* text) { return Currency::fromString(QString::fromLatin1(text)); }

TEST(NonClearableSums, AmountsComeFromTheCurrencyWithTheSystemsDecimalPoint) {
  struct Case {
    QLocale locale;
    const char* amount;
    const char* expected;
  };
  // -0.004 rounds to zero and loses its sign, and the Russian locale puts a comma where the C
  // locale puts a dot.
  const Case cases[] = {
      {QLocale::c(), "0", "0.00"},
      {QLocale::c(), "1234.5", "1234.50"},
      {QLocale::c(), "0.005", "0.01"},  // half a kopeck rounds away from zero
      {QLocale::c(), "-0.004", "0.00"},
      {QLocale::c(), "-12.345", "-12.35"},
      {QLocale::c(), "92233720368547.75", "92233720368547.75"},  // beyond a double's kopecks
      {QLocale(QLocale::Russian, QLocale::Russia), "10.1", "10,10"},
  };
  for (const Case& c : cases) {
    QLocale::setDefault(c.locale);
    EXPECT_EQ(non_clearable::formatAmount(money(c.amount)), QString::fromLatin1(c.expected))
        << c.amount;
  }
  // Resets the default locale so that later tests format with a dot again.
  QLocale::setDefault(QLocale::c());
}

TEST(NonClearableSums, TypesReadInTheGenitiveAndUnknownOnesEmpty) {
  // 0 and 6 lie outside the five types and give empty text.
  const std::pair<int, const char*> cases[] = {{1, "прихода"},   {2, "возврата прихода"},
                                               {3, "расхода"},   {4, "возврата расхода"},
                                               {5, "коррекции"}, {0, ""},
                                               {6, ""}};
  for (const auto& [type, expected] : cases)
    EXPECT_EQ(non_clearable::CheckTypeToStr(type), QString::fromUtf8(expected)) << type;
}

TEST(NonClearableSums, BlocksListSixteenSumsAndTheirTotalOrTheFourCorrections) {
  std::array<Currency, 16> sums{};
  sums[0] = money("100.5");
  sums[15] = money("0.25");
  // Type 1 gives 19 lines: a header, Summ1 to Summ16 with single-digit numbers padded to the width
  // of Summ10, a 25-dash rule and the total. Here the total is 100.5 + 0.25 = 100.75.
  const QStringList receipts = non_clearable::detailedLines(1, sums);
  ASSERT_EQ(receipts.size(), 19);
  EXPECT_EQ(receipts[0], "Необн. суммы прихода:");
  EXPECT_EQ(receipts[1], "Summ1 : 100.50");
  EXPECT_EQ(receipts[10], "Summ10: 0.00");
  EXPECT_EQ(receipts[16], "Summ16: 0.25");
  EXPECT_EQ(receipts[17], QString(25, '-'));
  EXPECT_EQ(receipts[18], "Total : 100.75");

  sums[2] = money("7");
  // Type 5 uses only the first four sums, one per correction label.
  EXPECT_EQ(non_clearable::detailedLines(5, sums),
            (QStringList{"Необн. суммы коррекции:", "Коррекция прихода         : 100.50",
                         "Коррекция возврата прихода: 0.00", "Коррекция расхода         : 7.00",
                         "Коррекция возврата расхода: 0.00"}));
  EXPECT_EQ(non_clearable::basicLines({money("1"), money("2"), money("3"), money("4")}),
            (QStringList{"Приход: 1.00", "Возврат прихода: 2.00", "Расход: 3.00",
                         "Возврат расхода: 4.00"}));
}

// A correction's label is translated first and padded after, so the amounts stay in one
// column in either language.
TEST(NonClearableSums, CorrectionLabelsKeepTheirColumnInTheInterfaceLanguage) {
  // The translator replaces each correction label with its Russian length, 17 or 26, so the output
  // shows which label was used. It is reset straight after the call so that no other test is
  // translated.
  PageTexts::setTranslator([](const QString& russian) {
    return russian.startsWith(QStringLiteral("Коррекция"))
               ? QStringLiteral("Correction %1").arg(russian.size())
               : russian;
  });
  const QStringList lines = non_clearable::detailedLines(5, {});
  PageTexts::setTranslator({});
  // Both translated labels are 13 characters long, yet each is padded to 26 before the colon, the
  // same column the Russian lines use.
  EXPECT_EQ(lines.mid(1),
            (QStringList{"Correction 17             : 0.00", "Correction 26             : 0.00",
                         "Correction 17             : 0.00", "Correction 26             : 0.00"}));
}

TEST(AuthKeyText, OnlyThirtyTwoHexDigitsAreAKey) {
  struct Case {
    const char* typed;
    const char* key;  // nullptr: refused
  };
  // Surrounding spaces are trimmed and lowercase is raised to uppercase. Thirty or thirty-four
  // digits, inner spaces, a non-hex digit or empty text all make checked throw FeroxError.
  const Case cases[] = {
      {"00112233445566778899aabbccddeeff", "00112233445566778899AABBCCDDEEFF"},
      {"  00112233445566778899AABBCCDDEEFF ", "00112233445566778899AABBCCDDEEFF"},
      {"00112233445566778899AABBCCDDEE", nullptr},
      {"00112233445566778899AABBCCDDEEFF00", nullptr},
      {"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF", nullptr},
      {"0011223344556677889XAABBCCDDEEFF", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.key) {
      EXPECT_EQ(auth_key_text::checked(QString::fromLatin1(c.typed)), QString::fromLatin1(c.key));
    } else {
      EXPECT_THROW(auth_key_text::checked(QString::fromLatin1(c.typed)), FeroxError);
    }
  }
}

}  // namespace
