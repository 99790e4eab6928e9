/*
 * Exercises three field checks. GetSumm reads a typed amount into a Currency rounded to
 * hundredths, or raises FeroxError naming the field it was given. CheckIntStr only limits the
 * text's length. parseLocaleFloat follows the default locale's decimal separator. failureOf turns
 * each check into the message it raised, so passing and failing cases share one table shape. Tests
 * that switch the default QLocale to Russian put the previous one back at their end.
 */
#include "FeroxError.h"
#include "FieldChecks.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The message the failing check raised; none when it passed.
std::optional<QString> failureOf(const std::function<void()>& check) {
  // Only FeroxError is caught; any other exception escapes and fails the test instead of counting
  // as a refusal.
  try {
    check();
  } catch (const FeroxError& error) {
    return error.message();
  }
  return std::nullopt;
}

struct AmountCase {
  const char* text;
  const char* expected;  // the amount sent, or nullptr when the text is refused
};

TEST(GetSummTest, ReadsTypedAmountsRoundedToHundredths) {
  // The accepted range is ±10995116277 inclusive: "10995116277.01" is refused, while "10 995 116
  // 276,994" rounds to ...276.99 and is kept. Spaces between digits are dropped and a comma counts
  // as the decimal point. Halves round away from zero, so "-0.005" gives -0.01 and "12.345" gives
  // 12.35. Hex, infinities, NaN, empty or blank text and digits of other scripts are refused.
  const AmountCase cases[] = {
      {"1 234,5", "1234.50"},
      {"12.345", "12.35"},
      {"12.344", "12.34"},
      {"-0.005", "-0.01"},
      {"-12.345", "-12.35"},
      {"1.005", "1.01"},    // binary noise below the half still rounds up
      {"0.00499", "0.01"},  // within 0.00001 of the half counts as the half
      {"0.00488", "0.00"},
      {"  7 ", "7"},
      {"+3", "3"},
      {",5", "0.50"},
      {"5.", "5"},
      {"1e3", "1000"},
      {"2,5E-1", "0.25"},
      {"0", "0"},
      {"10995116277", "10995116277"},
      {"-10995116277", "-10995116277"},
      {"10 995 116 276,994", "10995116276.99"},
      {"10995116278", nullptr},
      {"10995116277.01", nullptr},
      {"-10995116278", nullptr},
      {"1e300", nullptr},
      {"-1e300", nullptr},
      {"1e400", nullptr},
      {"inf", nullptr},
      {"-INF", nullptr},
      {"infinity", nullptr},
      {"nan", nullptr},
      {"0x1p3", nullptr},
      {"0x10", nullptr},
      {"", nullptr},
      {" ", nullptr},
      {"1.2.3", nullptr},
      {"1,2,3", nullptr},
      {"12a", nullptr},
      {"--1", nullptr},
      {"e5", nullptr},
      {"١٢", nullptr},  // digits of another script
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    if (c.expected) {
      // Expected amounts come from dot-decimal strings through Currency::fromString, so the
      // expected side never passes through GetSumm.
      EXPECT_EQ(GetSumm(text, QStringLiteral("Summ1")),
                Currency::fromString(QString::fromUtf8(c.expected)));
    } else {
      EXPECT_EQ(failureOf([&] { GetSumm(text, QStringLiteral("Summ1")); }),
                QStringLiteral("Некорректное значение в поле\n\"Summ1\""));
    }
  }
}

TEST(GetSummTest, TheMessageNamesTheFieldItWasGiven) {
  EXPECT_EQ(failureOf([] { GetSumm(QStringLiteral("x"), QStringLiteral("DiscountValue")); }),
            QStringLiteral("Некорректное значение в поле\n\"DiscountValue\""));
}

TEST(GetSummTest, DoesNotDependOnTheUsersDecimalSeparator) {
  const QLocale previous;
  // The Russian locale uses a comma as its decimal separator, yet GetSumm must take both "12.5"
  // and "12,5" as 12.5.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  EXPECT_EQ(GetSumm(QStringLiteral("12.5"), QStringLiteral("Price")),
            Currency::fromString(u"12.5"));
  EXPECT_EQ(GetSumm(QStringLiteral("12,5"), QStringLiteral("Price")),
            Currency::fromString(u"12.5"));
  QLocale::setDefault(previous);
}

TEST(CheckIntStrTest, RefusesOnlyTextsLongerThan1024Characters) {
  const QString name = QStringLiteral("Количество");
  // The limit counts characters: 1024 Cyrillic characters pass just as 1024 digits do, and an
  // empty text passes too.
  EXPECT_EQ(failureOf([&] { CheckIntStr(QString(1024, QLatin1Char('9')), name); }), std::nullopt);
  EXPECT_EQ(failureOf([&] { CheckIntStr(QString(1024, QChar(0x0416)), name); }), std::nullopt);
  EXPECT_EQ(failureOf([&] { CheckIntStr(QString(), name); }), std::nullopt);
  // This message puts a space before the quoted name, where GetSumm's puts a line break.
  EXPECT_EQ(failureOf([&] { CheckIntStr(QString(1025, QLatin1Char('1')), name); }),
            QStringLiteral("Некорректное значение в поле \"Количество\""));
}

struct FloatCase {
  const char* text;
  std::optional<double> expected;
};

TEST(ParseLocaleFloatTest, UsesTheUsersDecimalSeparatorAndRefusesTheRest) {
  const QLocale previous;
  // Under the Russian locale only the comma separates decimals. "2.5" is refused, and so are a
  // grouping space, infinities, NaN, the overflowing "1e999" and hex. Each refusal's message
  // quotes the text as given.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const FloatCase cases[] = {
      {"1", 1.0},  {"2,5", 2.5}, {" -0,125 ", -0.125}, {"1e2", 100.0}, {"2.5", {}}, {"1 000", {}},
      {"inf", {}}, {"nan", {}},  {"1e999", {}},        {"0x1p3", {}},  {"", {}},    {"abc", {}},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    if (c.expected) {
      EXPECT_DOUBLE_EQ(parseLocaleFloat(text), *c.expected);
    } else {
      EXPECT_EQ(failureOf([&] { parseLocaleFloat(text); }),
                QStringLiteral("\"%1\" не является числом").arg(text));
    }
  }
  QLocale::setDefault(previous);
}

}  // namespace
