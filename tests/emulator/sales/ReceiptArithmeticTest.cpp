/*
 * Checks the receipt arithmetic in kopecks. It covers converting doubles into scaled quantities
 * and percents, multiplying price by quantity, and taking percentages, included taxes and
 * proportional shares. It also covers settling payments into change. Expected values are exact
 * Currency built from strings, so any rounding step that is off by one kopeck fails. Refusals show
 * up in two ways: as results that test false from the converters and itemSum, and as an int32
 * result code inside the variant that settle returns.
 */
#include "ReceiptArithmetic.h"
#include "ReceiptTotals.h"
#include "ResultCodes.h"

#include <gtest/gtest.h>

namespace {

// Builds exact money from a decimal literal so that no expected value ever passes through a
// double; every literal here is ASCII, so Latin-1 decoding is enough.
Currency m(const char* text) { return Currency::fromString(QString::fromLatin1(text)); }

TEST(ReceiptArithmetic, ItemSumsRoundOnceToAKopeckHalfAwayFromZero) {
  struct Case {
    const char* price;
    double quantity;
    const char* sum;
  };
  // Worked cases: 0.99 × 1.5 = 1.485 goes up to 1.49 and 0.01 × 0.5 = 0.005 goes up to 0.01, while
  // 0.01 × 0.499 = 0.00499 falls to 0. 249.90 × 0.347 = 86.7153 gives 86.72, and 12.34 × 0.000001
  // is far below half a kopeck.
  const Case cases[] = {
      {"100", 2, "200"},        {"0.99", 1.5, "1.49"},      {"0.01", 0.5, "0.01"},
      {"0.01", 0.499, "0"},     {"249.90", 0.347, "86.72"}, {"33.33", 3, "99.99"},
      {"0.0050", 1, "0.01"},    {"1.005", 1, "1.01"},       {"9999999", 1000, "9999999000"},
      {"12.34", 0.000001, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    // quantity() returns an integer in QuantityScale units (0.001 becomes 1000) or an empty value
    // when the input is refused, so the assert stops the case before the dereference.
    const auto quantity = arithmetic::quantity(c.quantity);
    ASSERT_TRUE(quantity);
    EXPECT_EQ(arithmetic::itemSum(m(c.price), *quantity), m(c.sum));
  }
  // A raw scaled integer can be passed directly: 2 * QuantityScale is a quantity of 2, which gives
  // 19999999998 roubles.
  EXPECT_FALSE(arithmetic::itemSum(m("9999999999"), 2 * arithmetic::QuantityScale))
      << "past ten digits of roubles";
}

TEST(ReceiptArithmetic, QuantitiesAndPercentagesOutsideTheirRangeAreRefused) {
  // Refused inputs are zero, negatives, ten million and above, NaN, and anything that scales to
  // less than one unit (0.0000004 × 1000000 = 0.4).
  for (const double bad : {0.0, -1.0, 10'000'000.0, 0.0000004, std::nan("")})
    EXPECT_FALSE(arithmetic::quantity(bad)) << bad;
  EXPECT_EQ(arithmetic::quantity(0.001), 1000);
  // Percents are held in hundredths, so 12.345 becomes 1235 and 99.99 becomes 9999. Negatives, 100
  // and above, and NaN are refused, so a full 100% cannot be expressed.
  for (const double bad : {-0.01, 100.0, 150.0, std::nan("")})
    EXPECT_FALSE(arithmetic::percent(bad));
  EXPECT_EQ(arithmetic::percent(12.345), 1235);
  EXPECT_EQ(arithmetic::percent(99.99), 9999);
}

TEST(ReceiptArithmetic, PercentagesTaxesAndSharesRoundToAKopeck) {
  // percentOf takes its rate in hundredths, so 1000 means 10%: 9.999 rounds to 10, 0.005 rounds up
  // to 0.01 and 0.004 falls to 0.
  EXPECT_EQ(arithmetic::percentOf(m("99.99"), 1000), m("10"));
  EXPECT_EQ(arithmetic::percentOf(m("0.05"), 1000), m("0.01"));
  EXPECT_EQ(arithmetic::percentOf(m("0.04"), 1000), m("0"));
  // includedTax takes out tax already inside a sum: 120 at 20% holds 120 × 20 / 120 = 20, and 100
  // holds 16.666… which rounds to 16.67. Negative sums mirror the positive ones, and a zero rate
  // gives zero.
  EXPECT_EQ(arithmetic::includedTax(m("120"), 2000), m("20"));
  EXPECT_EQ(arithmetic::includedTax(m("100"), 2000), m("16.67"));
  EXPECT_EQ(arithmetic::includedTax(m("110"), 1000), m("10"));
  EXPECT_EQ(arithmetic::includedTax(m("-110"), 1000), m("-10"));
  EXPECT_EQ(arithmetic::includedTax(m("500"), 0), m("0"));
  // proportion(a, b, c) is a × b / c rounded to a kopeck: −31 × 120 / 310 = −12 and 10 × 1 / 3 =
  // 3.33. A zero divisor yields zero rather than a failure.
  EXPECT_EQ(arithmetic::proportion(m("-31"), m("120"), m("310")), m("-12"));
  EXPECT_EQ(arithmetic::proportion(m("10"), m("1"), m("3")), m("3.33"));
  EXPECT_EQ(arithmetic::proportion(m("10"), m("1"), m("0")), m("0"));
}

TEST(ReceiptArithmetic, ChangeComesFromCashOnly) {
  struct Case {
    const char* cash;
    const char* card;
    const char* total;
    std::int32_t result;
    const char* change;
  };
  // Cash is slot 0 and card is slot 1 of the sixteen slots, and only cash may exceed the total. So
  // 100 cash plus 100 card against 150 gives 50 change and 50 net cash. Card alone above the
  // total, payments below the total, a negative payment, and a fraction of a kopeck are each
  // refused with their own code.
  const Case cases[] = {
      {"500", "0", "123.45", 0, "376.55"},
      {"100", "100", "150", 0, "50"},
      {"0", "150", "150", 0, "0"},
      {"0", "150.01", "150", result::NonCashExceedsTotal, nullptr},
      {"100", "49.99", "150", result::PaymentsBelowTotal, nullptr},
      {"-1", "200", "150", result::InvalidParameters, nullptr},
      {"0.001", "150", "150", result::InvalidParameters, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cash) + " + " + c.card);
    std::array<Currency, 16> payments{};
    payments[0] = m(c.cash);
    payments[1] = m(c.card);
    const auto settled = settle(payments, m(c.total));
    if (c.result != 0) {
      ASSERT_TRUE(std::holds_alternative<std::int32_t>(settled));
      EXPECT_EQ(std::get<std::int32_t>(settled), c.result);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Settlement>(settled));
    const auto& settlement = std::get<Settlement>(settled);
    EXPECT_EQ(settlement.change, m(c.change));
    EXPECT_EQ(settlement.cashNet, m(c.cash) - m(c.change));
  }
}

}  // namespace
