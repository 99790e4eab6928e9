/*
 * Drives the newer-format receipt commands through the sales fixture: item lines on an open
 * receipt, closes that pay it and return change, correction receipts built in one call or opened,
 * filled and closed, and the non-resettable totals they feed. Each test opens a shift first, then
 * checks return codes, the caller's outputs, the tape and the registers. Several calls pass only
 * the properties they change and rely on the caller still holding those set by an earlier call, so
 * the order of calls within a test matters.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "SalesRegisters.h"

#include <vector>

namespace {

using P = PropertyId;

// Builds the inputs of one FNOperation line, with the payment method sign fixed at 4, the subject
// sign at 1 and the department at 0; a case that needs another value appends a second entry for
// it, as the loop in the next test does.
wire::Properties operation(std::int32_t checkType, const char* price, double quantity,
                           std::int32_t tax) {
  return {{P::CheckType, checkType},
          {P::Price, money(price)},
          {P::Quantity, quantity},
          {P::Tax1, tax},
          {P::PaymentTypeSign, std::int32_t(4)},
          {P::PaymentItemSign, std::int32_t(1)},
          {P::Department, std::int32_t(0)},
          {P::StringForPrinting, QStringLiteral("Товар")}};
}

// A correction's basis as a caller sends it: the number of the order corrected by.
wire::Properties correctionBasis() {
  // Sent after FNBeginCorrectionReceipt, or after the line of an opened correction, and before the
  // correction is built or closed.
  return {{P::TagNumber, std::int32_t(1179)},
          {P::TagType, std::int32_t(7)},
          {P::TagValueStr, QStringLiteral("0")}};
}

TEST_F(SalesTest, ANewerFormatReceiptIsSignedWithItsTaxSystemAndRates) {
  openShift();
  ASSERT_EQ(run("OpenCheckNDS20", {{P::CheckType, std::int32_t(0)}}), 0);
  // Two lines of type 1 make 122 × 2 = 244 at rate 1 and 110 at rate 2, 354 in all; a line of type
  // 3 does not match them and is refused without changing the subtotal.
  ASSERT_EQ(run("FNOperation", operation(1, "122", 2, 1)), 0);
  ASSERT_EQ(run("FNOperation", operation(1, "110", 1, 2)), 0);
  EXPECT_EQ(run("FNOperation", operation(3, "1", 1, 1)), result::OperationTypeMismatch);
  EXPECT_EQ(subtotal(), money("354"));
  // Summ2 of 360 is more than the 354 total, which would mean change from the non-cash part, so
  // the close is refused and the receipt stays open for the next attempt.
  const auto closed = call("FNCloseCheckEx", asAdmin({{P::Summ1, money("0")},
                                                      {P::Summ2, money("360")},
                                                      {P::TaxType, std::int32_t(1)},
                                                      {P::RoundingSumm, std::int32_t(0)},
                                                      {P::StringForPrinting, QString()}}));
  EXPECT_EQ(closed.result, result::NonCashExceedsTotal) << "change from the card";
  // Only the two sums are given and the other close inputs are those left on the caller; 100 + 300
  // = 400 against 354 gives 46 of change, and the card's 300 alone stays below the total.
  const auto paid =
      call("FNCloseCheckEx", asAdmin({{P::Summ1, money("100")}, {P::Summ2, money("300")}}));
  ASSERT_EQ(paid.result, 0);
  EXPECT_EQ(valueOf<Currency>(paid, P::Change), money("46"));
  EXPECT_GT(valueOf<std::int32_t>(paid, P::DocumentNumber), 0);
  EXPECT_TRUE(tape().contains(u"НДС 22%"));
  using registers::vatAmounts;
  // The tax is included in each line's sum: rate 1's 244 holds 244 × 22 / 122 = 44 and rate 2's
  // 110 holds 110 × 10 / 110 = 10.
  ASSERT_EQ(
      run("GetCashRegEx", {{P::RegisterNumber, std::int32_t(vatAmounts(1, ReceiptType::Sale))}}),
      0);
  EXPECT_EQ(caller.ContentsOfCashRegister(), money("44"));
  ASSERT_EQ(
      run("GetCashRegEx", {{P::RegisterNumber, std::int32_t(vatAmounts(2, ReceiptType::Sale))}}),
      0);
  EXPECT_EQ(caller.ContentsOfCashRegister(), money("10"));
}

TEST_F(SalesTest, NewerFormatOperationsCheckTheirSignsAndSums) {
  openShift();
  // Each case adds one out-of-range input to an otherwise valid line; after the refusal the mode
  // must still be 2, as after openShift, so the refused line opened no receipt.
  struct Case {
    const char* name;
    wire::Properties extra;
    std::int32_t result;
  };
  const Case cases[] = {
      {"receipt type 0", {{P::CheckType, std::int32_t(0)}}, result::InvalidParameters},
      {"rate 11", {{P::Tax1, std::int32_t(11)}}, result::InvalidParameters},
      {"payment method 8", {{P::PaymentTypeSign, std::int32_t(8)}}, result::InvalidParameters},
      {"subject 28", {{P::PaymentItemSign, std::int32_t(28)}}, result::InvalidParameters},
      {"a fraction above one",
       {{P::DivisionalQuantity, true},
        {P::Numerator, QStringLiteral("3")},
        {P::Denominator, QStringLiteral("2")}},
       result::InvalidParameters},
      {"a tax larger than the sum",
       {{P::TaxValueEnabled, true}, {P::TaxValue, money("200")}},
       result::InvalidParameters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wire::Properties inputs = operation(1, "100", 1, 1);
    inputs.insert(inputs.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(run("FNOperation", inputs), c.result);
    EXPECT_EQ(mode(), 2);
    // The failing case left its flags set on the caller, so the valid line turns
    // DivisionalQuantity and TaxValueEnabled off before it is accepted; the receipt is then
    // cancelled so the next case starts outside a receipt.
    wire::Properties sound = operation(1, "100", 1, 1);
    sound.insert(sound.end(), {{P::DivisionalQuantity, false}, {P::TaxValueEnabled, false}});
    ASSERT_EQ(run("FNOperation", sound), 0);
    ASSERT_EQ(run("CancelCheck"), 0);
  }
  // A quantity of 1/3 at a price of 90 adds 30 to the subtotal.
  wire::Properties fraction = operation(1, "90", 1, 4);
  fraction.insert(fraction.end(), {{P::DivisionalQuantity, true},
                                   {P::Numerator, QStringLiteral("1")},
                                   {P::Denominator, QStringLiteral("3")}});
  ASSERT_EQ(run("FNOperation", fraction), 0);
  EXPECT_EQ(subtotal(), money("30"));
  // Summ1Enabled makes the line's sum the given 7.77 while price, rate and signs stay from the
  // previous call; 30 + 7.77 = 37.77.
  ASSERT_EQ(
      run("FNOperation",
          {{P::DivisionalQuantity, false}, {P::Summ1Enabled, true}, {P::Summ1, money("7.77")}}),
      0);
  EXPECT_EQ(subtotal(), money("37.77")) << "a sum the caller gives";
  EXPECT_EQ(run("FNCloseCheckEx", {{P::Summ1, money("40")}, {P::TaxType, std::int32_t(3)}}),
            result::InvalidParameters)
      << "two tax systems at once";
  EXPECT_EQ(
      run("FNCloseCheckEx", {{P::TaxType, std::int32_t(1)}, {P::RoundingSumm, std::int32_t(100)}}),
      result::InvalidParameters);
  // The refused closes left Summ1 40 and TaxType 1 on the caller, so this close gives only the
  // rounding: 77 takes off the 0.77 of 37.77, and 40 − 37.00 leaves 3 of change.
  ASSERT_EQ(run("FNCloseCheckEx", {{P::RoundingSumm, std::int32_t(77)}}), 0);
  EXPECT_EQ(caller.Change(), money("3"));
}

TEST_F(SalesTest, CorrectionReceiptsAreIssuedInOneStepOrOpenedAndClosed) {
  openShift();
  // The first correction is built in one call after its basis; Summ1 500 with CheckType 1 becomes
  // receipt number 1.
  ASSERT_EQ(run("FNBeginCorrectionReceipt"), 0);
  ASSERT_EQ(run("FNSendTag", correctionBasis()), 0);
  const auto first = call("FNBuildCorrectionReceipt",
                          asAdmin({{P::Summ1, money("500")}, {P::CheckType, std::int32_t(1)}}));
  ASSERT_EQ(first.result, 0);
  EXPECT_EQ(valueOf<std::int32_t>(first, P::ReceiptNumber), 1);
  EXPECT_TRUE(tape().contains(u"ЧЕК КОРРЕКЦИИ"));
  EXPECT_EQ(run("FNBuildCorrectionReceipt", {{P::CheckType, std::int32_t(2)}}),
            result::InvalidParameters);

  const wire::Properties second = {{P::Summ1, money("300")},
                                   {P::Summ2, money("100")},
                                   {P::Summ3, money("200")},
                                   {P::Summ4, money("0")},
                                   {P::Summ5, money("0")},
                                   {P::Summ6, money("0")},
                                   {P::Summ7, money("50")},
                                   {P::CorrectionType, std::int32_t(1)},
                                   {P::CalculationSign, std::int32_t(3)},
                                   {P::TaxType, std::int32_t(1)}};
  ASSERT_EQ(run("FNBeginCorrectionReceipt"), 0);
  ASSERT_EQ(run("FNSendTag", correctionBasis()), 0);
  ASSERT_EQ(run("FNBuildCorrectionReceipt2", second), 0);
  EXPECT_EQ(caller.ReceiptNumber(), 2);
  // Both refusals change only Summ3 of the accepted 100 + 200 against 300: 100 + 250 = 350 pays
  // too much and 100 + 100 = 200 too little, each with its own code.
  EXPECT_EQ(run("FNBuildCorrectionReceipt2", {{P::Summ3, money("250")}}), result::InvalidParameters)
      << "payments beyond the total";
  EXPECT_EQ(run("FNBuildCorrectionReceipt2", {{P::Summ3, money("100")}}),
            result::PaymentsBelowTotal);

  // The third correction is opened as a receipt, filled with an ordinary FNOperation line, given
  // its basis and closed with FNCloseCheckEx like a sale.
  ASSERT_EQ(run("FNOpenCheckCorrection", {{P::CheckType, std::int32_t(0)}}), 0);
  ASSERT_EQ(run("FNOperation", operation(1, "10", 1, 4)), 0);
  ASSERT_EQ(run("FNSendTag", correctionBasis()), 0);
  ASSERT_EQ(run("FNCloseCheckEx", {{P::Summ1, money("10")},
                                   {P::Summ2, money("0")},
                                   {P::Summ3, money("0")},
                                   {P::Summ7, money("0")},
                                   {P::TaxType, std::int32_t(1)}}),
            0);
  // The non-resettable sums take 500 + 10 = 510 in Summ1 from the corrections with CheckType 1
  // lines, and 300 in Summ3 from the one with calculation sign 3.
  EXPECT_EQ(operationRegister(registers::CorrectionReceipts), 3);
  ASSERT_EQ(run("FNGetNonClearableSumm"), 0);
  EXPECT_EQ(caller.Summ1(), money("510"));
  EXPECT_EQ(caller.Summ3(), money("300"));
}

// An empty sums list expects all sixteen sums of that receipt type to be zero.
struct DetailedTotals {
  std::int32_t checkType;
  std::vector<const char*> sums;  // Summ1 onwards; the rest must be 0
};

TEST_F(SalesTest, TheDetailedNonResettableTotalsFollowEveryReceiptByPaymentAndCorrection) {
  // Reads all sixteen outputs for one type and compares each, counting any position past the
  // listed sums as zero, so a stray non-zero sum fails too.
  const auto read = [&](const DetailedTotals& expected) {
    SCOPED_TRACE(expected.checkType);
    ASSERT_EQ(run("FNGetNonClearableSummEx", {{P::CheckType, expected.checkType}}), 0);
    const Currency got[] = {
        caller.Summ1(),  caller.Summ2(),  caller.Summ3(),  caller.Summ4(),
        caller.Summ5(),  caller.Summ6(),  caller.Summ7(),  caller.Summ8(),
        caller.Summ9(),  caller.Summ10(), caller.Summ11(), caller.Summ12(),
        caller.Summ13(), caller.Summ14(), caller.Summ15(), caller.Summ16()};
    for (std::size_t i = 0; i < std::size(got); ++i)
      EXPECT_EQ(got[i], i < expected.sums.size() ? money(expected.sums[i]) : Currency())
          << "Summ" << i + 1;
  };
  openShift();
  // The 1000 cash income is not a receipt and appears under none of the types read below.
  ASSERT_EQ(run("CashIncome", {{P::Summ1, money("1000")}}), 0);
  ASSERT_EQ(item("Sale", "300", 1, 1, 1), 0);
  ASSERT_EQ(close("250", "100"), 0);  // 50 of change: the cash kept is 200
  ASSERT_EQ(item("ReturnSale", "40", 1, 1, 1), 0);
  ASSERT_EQ(close("40"), 0);
  ASSERT_EQ(item("Buy", "70", 1, 1, 1), 0);
  ASSERT_EQ(close("0", "70"), 0);
  ASSERT_EQ(run("FNBeginCorrectionReceipt"), 0);
  ASSERT_EQ(run("FNSendTag", correctionBasis()), 0);
  ASSERT_EQ(run("FNBuildCorrectionReceipt2", {{P::Summ1, money("20")},
                                              {P::Summ2, money("20")},
                                              {P::Summ3, money("0")},
                                              {P::Summ4, money("0")},
                                              {P::Summ5, money("0")},
                                              {P::Summ6, money("0")},
                                              {P::Summ7, money("0")},
                                              {P::CorrectionType, std::int32_t(1)},
                                              {P::CalculationSign, std::int32_t(3)},
                                              {P::TaxType, std::int32_t(1)}}),
            0);

  // Types 1 to 5 hold the sale's 200 cash and 100 non-cash, the return's 40, the purchase's 70
  // non-cash, nothing for type 4 and the correction's 20 in the third sum of type 5.
  const DetailedTotals expected[] = {
      {1, {"200", "100"}},
      {2, {"40"}},
      {3, {"0", "70"}},
      {4, {}},
      {5, {"0", "0", "20", "0"}},
  };
  for (const DetailedTotals& totals : expected) read(totals);
  // The same values must come back after a report with clearing and a restart, since these totals
  // survive both; types 0 and 6, outside 1 to 5, are refused.
  ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  restart();
  for (const DetailedTotals& totals : expected) read(totals);
  for (const std::int32_t refused : {0, 6})
    EXPECT_EQ(run("FNGetNonClearableSummEx", {{P::CheckType, refused}}),
              result::InvalidParameters);
}

}  // namespace
