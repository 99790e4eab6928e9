/*
 * Drives the emulated register through the SalesTest fixture the way a cashier would. It opens a
 * shift, registers items, discounts, charges and stornos, and closes with cash, card or other
 * payments. The table-driven test checks exact kopeck arithmetic against the subtotal, change,
 * mode and totals registers, and checks that a refused close leaves the receipt, tape and
 * registers untouched. The remaining tests cover tax sharing, receipt types, drawer cash,
 * cancellation, other close methods, stored wares, excise items, the drawer itself, the operation
 * limit, restarts, paper outages and the journal station.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "SalesRegisters.h"

#include <vector>

namespace {

using P = PropertyId;

// One call inside a receipt: the method and its money argument, the quantity and department for
// items, and the result code the call must answer.
struct Operation {
  const char* method;
  const char* amount;  // the price of an item, Summ1 of a discount or charge
  // Quantity and department are read only for Sale and Storno.
  double quantity = 1;
  std::int32_t department = 1;
  // A nonzero value expects the call to be refused with that code; the receipt must then be
  // unchanged.
  std::int32_t result = 0;
};

// One receipt from its first operation to its close: the subtotal expected before closing, the
// cash and card tendered, the percent discount passed to close, and the result the close must
// answer.
struct ReceiptCase {
  const char* name;
  std::vector<Operation> operations;
  const char* subtotal;
  const char* cash;
  const char* card;
  // Passed to close as a percent; 0 means no discount.
  double discountPercent;
  std::int32_t closeResult;
  const char* total;   // the receipt's total, when it closes
  const char* change;  // when it closes
};

TEST_F(SalesTest, ReceiptArithmeticIsExactInKopecks) {
  // Worked cases: 100 × 2 + 35.50 = 235.50 against 300 leaves 64.50. For 99.99 less 10%, the
  // discount of 9.999 rounds to 10, giving 89.99 and 10.01 change from 100. A storno of 60 in
  // department 1 is refused because that department holds only 50 of the 130. A charge storno of 6
  // exceeds the 5 charged. A sale of 0.01 × 0.001 rounds to nothing and closes with no payment at
  // all.
  const ReceiptCase cases[] = {
      {"two items, cash with change",
       {{"Sale", "100", 2}, {"Sale", "35.50"}},
       "235.50",
       "300",
       "0",
       0,
       0,
       "235.50",
       "64.50"},
      {"price times quantity rounds half away from zero",
       {{"Sale", "0.99", 1.5}},
       "1.49",
       "2",
       "0",
       0,
       0,
       "1.49",
       "0.51"},
      {"a weighed item", {{"Sale", "249.90", 0.347}}, "86.72", "100", "0", 0, 0, "86.72", "13.28"},
      {"a sum below half a kopeck is nothing",
       {{"Sale", "0.01", 0.001}},
       "0",
       "0",
       "0",
       0,
       0,
       "0",
       "0"},
      {"discount and charge by amount",
       {{"Sale", "100"}, {"Discount", "10"}, {"Charge", "5"}},
       "95",
       "95",
       "0",
       0,
       0,
       "95",
       "0"},
      {"discount in percent at the close",
       {{"Sale", "99.99"}},
       "99.99",
       "100",
       "0",
       10,
       0,
       "89.99",
       "10.01"},
      {"a percent with hundredths", {{"Sale", "1000"}}, "1000", "1000", "0", 2.5, 0, "975", "25"},
      {"cash and card, change from the cash",
       {{"Sale", "150"}},
       "150",
       "100",
       "100",
       0,
       0,
       "150",
       "50"},
      {"card alone pays exactly", {{"Sale", "150"}}, "150", "0", "150", 0, 0, "150", "0"},
      {"underpayment is refused",
       {{"Sale", "100"}},
       "100",
       "99.99",
       "0",
       0,
       result::PaymentsBelowTotal,
       nullptr,
       nullptr},
      {"no change from a card",
       {{"Sale", "100"}},
       "100",
       "0",
       "150",
       0,
       result::NonCashExceedsTotal,
       nullptr,
       nullptr},
      {"a percent of 100 is no discount the register gives",
       {{"Sale", "100"}},
       "100",
       "0",
       "0",
       100,
       result::InvalidParameters,
       nullptr,
       nullptr},
      {"storno of one of two",
       {{"Sale", "100", 2}, {"Storno", "100"}},
       "100",
       "100",
       "0",
       0,
       0,
       "100",
       "0"},
      {"storno beyond the department is refused",
       {{"Sale", "50", 1, 1},
        {"Sale", "80", 1, 2},
        {"Storno", "60", 1, 1, result::StornoExceedsReceipt}},
       "130",
       "130",
       "0",
       0,
       0,
       "130",
       "0"},
      {"a discount beyond the receipt is refused",
       {{"Sale", "10"}, {"Discount", "20", 1, 1, result::DiscountExceedsTotal}},
       "10",
       "10",
       "0",
       0,
       0,
       "10",
       "0"},
      {"storno of a discount gives it back",
       {{"Sale", "100"}, {"Discount", "10"}, {"StornoDiscount", "10"}},
       "100",
       "100",
       "0",
       0,
       0,
       "100",
       "0"},
      {"storno of a charge beyond the charges is refused",
       {{"Sale", "100"},
        {"Charge", "5"},
        {"StornoCharge", "6", 1, 1, result::StornoExceedsReceipt}},
       "105",
       "105",
       "0",
       0,
       0,
       "105",
       "0"},
      {"a zero quantity is refused",
       {{"Sale", "10"}, {"Sale", "10", 0, 1, result::InvalidParameters}},
       "10",
       "10",
       "0",
       0,
       0,
       "10",
       "0"},
      {"a department past 16 is refused",
       {{"Sale", "10"}, {"Sale", "10", 1, 17, result::InvalidParameters}},
       "10",
       "10",
       "0",
       0,
       0,
       "10",
       "0"},
      {"a negative price is refused",
       {{"Sale", "10"}, {"Sale", "-1", 1, 1, result::InvalidParameters}},
       "10",
       "10",
       "0",
       0,
       0,
       "10",
       "0"},
  };
  // All cases share one fixture instance, so each case opens its own shift here and runs
  // PrintReportWithCleaning at its end before the next case begins.
  for (const ReceiptCase& c : cases) {
    SCOPED_TRACE(c.name);
    openShift();
    for (const Operation& op : c.operations) {
      // Sale and Storno take item properties; Discount, Charge and their stornos take only Summ1.
      const bool item =
          std::string_view(op.method) == "Sale" || std::string_view(op.method) == "Storno";
      const wire::Properties inputs =
          item ? wire::Properties{{P::Price, money(op.amount)},
                                  {P::Quantity, op.quantity},
                                  {P::Department, op.department},
                                  {P::Tax1, std::int32_t(0)},
                                  {P::StringForPrinting, QStringLiteral("Товар")}}
               : wire::Properties{{P::Summ1, money(op.amount)}, {P::Tax1, std::int32_t(0)}};
      // Refused operations are checked inline. The subtotal check that follows shows they left
      // nothing behind, for example 130 after the refused storno.
      EXPECT_EQ(run(op.method, inputs), op.result) << op.method;
    }
    EXPECT_EQ(subtotal(), money(c.subtotal));
    // Captured before closing so that a refused close can be shown to print nothing.
    const QString tapeBefore = tape();
    EXPECT_EQ(close(c.cash, c.card, c.discountPercent), c.closeResult);
    if (c.closeResult == 0) {
      EXPECT_EQ(caller.Change(), money(c.change));
      EXPECT_EQ(mode(), 2);
      EXPECT_EQ(cashRegister(registers::ReceiptAmounts), money(c.total));
      // The cash payment register keeps cash net of change: 300 − 64.50 = 235.50 in the first
      // case.
      EXPECT_EQ(cashRegister(registers::payments(1, ReceiptType::Sale)),
                money(c.cash) - money(c.change));
    } else {
      EXPECT_EQ(mode(), 8) << "a refused close leaves the receipt open";
      EXPECT_EQ(subtotal(), money(c.subtotal));
      EXPECT_EQ(tape(), tapeBefore);
      // A refused close records no receipt total.
      EXPECT_EQ(cashRegister(registers::ReceiptAmounts), Currency());
      // The still-open receipt has to be cancelled before the report that ends the case.
      ASSERT_EQ(run("CancelCheck"), 0);
    }
    ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  }
}

TEST_F(SalesTest, TaxesOfTheFourGroupsShareTheReceiptsDiscount) {
  openShift();
  // Groups 1 and 2 hold VAT 22% and 10%, 5 is 0%, 6 no VAT.
  ASSERT_EQ(item("Sale", "120", 1, 1, 1), 0);
  ASSERT_EQ(item("Sale", "110", 1, 1, 2), 0);
  ASSERT_EQ(item("Sale", "50", 1, 1, 5), 0);
  ASSERT_EQ(item("Sale", "30", 1, 1, 6), 0);
  // The items total 310, and the 10% discount of 31 leaves 279, which is paid exactly. Each
  // group's turnover takes its share of the discount: 120 − 31 × 120 / 310 = 108, then 99, 45 and
  // 27. Taxes come out of the discounted turnover: 108 × 22 / 122 = 19.475… → 19.48, and 99 × 10 /
  // 110 = 9. Groups 5 and 6 record no tax.
  ASSERT_EQ(close("279", "0", 10), 0);
  EXPECT_EQ(caller.Change(), Currency());
  using registers::taxAmounts;
  using registers::taxTurnover;
  constexpr ReceiptType sale = ReceiptType::Sale;
  EXPECT_EQ(cashRegister(taxTurnover(1, sale)), money("108"));
  EXPECT_EQ(cashRegister(taxAmounts(1, sale)), money("19.48"));
  EXPECT_EQ(cashRegister(taxTurnover(2, sale)), money("99"));
  EXPECT_EQ(cashRegister(taxAmounts(2, sale)), money("9"));
  EXPECT_EQ(cashRegister(taxTurnover(5, sale)), money("45"));
  EXPECT_EQ(cashRegister(taxAmounts(5, sale)), Currency());
  EXPECT_EQ(cashRegister(taxTurnover(6, sale)), money("27"));
  EXPECT_EQ(cashRegister(taxAmounts(6, sale)), Currency());
  EXPECT_TRUE(tape().contains(u"НДС 22%")) << "taxes print under their table names";
}

TEST_F(SalesTest, ACashierSellsTwoItemsWithDiscountAndChargeAndPaysByCashAndCard) {
  openShift();
  ASSERT_EQ(run("OpenCheck", {{P::CheckType, std::int32_t(0)}}), 0);
  EXPECT_EQ(mode(), 8);
  ASSERT_EQ(item("Sale", "250", 2, 1, 1), 0);
  ASSERT_EQ(item("Sale", "99.90", 1, 2, 2), 0);
  ASSERT_EQ(run("Discount", {{P::Summ1, money("50")}, {P::Tax1, std::int32_t(1)}}), 0);
  ASSERT_EQ(run("Charge", {{P::Summ1, money("0.10")}, {P::Tax1, std::int32_t(2)}}), 0);
  // 250 × 2 = 500 in department 1, plus 99.90 in department 2, less the 50 discount, plus the 0.10
  // charge, makes 550. The operation count includes all four calls.
  EXPECT_EQ(subtotal(), money("550"));
  ASSERT_EQ(run("GetShortECRStatus"), 0);
  EXPECT_EQ(caller.QuantityOfOperations(), 4);
  // 100 cash plus 500 card is 600 against 550, so 50 change comes out of the cash, leaving 50 in
  // the drawer of the new shift.
  const auto closed =
      call("CloseCheck", asAdmin({{P::Summ1, money("100")},
                                  {P::Summ2, money("500")},
                                  {P::DiscountOnCheck, 0.0},
                                  {P::StringForPrinting, QStringLiteral("До свидания")}}));
  ASSERT_EQ(closed.result, 0);
  EXPECT_EQ(valueOf<Currency>(closed, P::Change), money("50"));
  EXPECT_GT(valueOf<std::int32_t>(closed, P::DocumentNumber), 0);
  const QString printed = tape();
  for (const char* text :
       {"КАССОВЫЙ ЧЕК", "2.000 X 250.00", "СКИДКА", "НАДБАВКА", "ИТОГ", "=550.00", "НАЛИЧНЫМИ",
        "ЭЛЕКТРОННЫМИ", "СДАЧА", "=50.00", "До свидания", "ФП"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
  EXPECT_EQ(cashRegister(registers::CashInHand), money("50"));
  EXPECT_EQ(cashRegister(registers::payments(2, ReceiptType::Sale)), money("500"));
  // Department 1 records its 500 before the receipt discount, counted as one operation.
  EXPECT_EQ(cashRegister(registers::departmentAmounts(1, ReceiptType::Sale)), money("500"));
  EXPECT_EQ(operationRegister(registers::departmentOperations(1, ReceiptType::Sale)), 1);
  EXPECT_EQ(cashRegister(registers::Discounts), money("50"));
  EXPECT_EQ(cashRegister(registers::Charges), money("0.10"));
  EXPECT_EQ(operationRegister(registers::ReceiptCount), 1);
  // RepeatDocument reprints the last document marked as a copy.
  ASSERT_EQ(run("RepeatDocument"), 0);
  EXPECT_TRUE(tape().contains(u"КОПИЯ"));
}

TEST_F(SalesTest, OperationsOfAnotherTypeThanTheOpenReceiptAreRefused) {
  openShift();
  ASSERT_EQ(run("OpenCheck", {{P::CheckType, std::int32_t(2)}}), 0);
  ASSERT_EQ(run("GetECRStatus"), 0);
  // ECRModeStatus reports the open receipt's type, 2. That type admits ReturnSale but refuses Sale
  // and Buy.
  EXPECT_EQ(caller.ECRModeStatus(), 2) << "the open receipt's type";
  ASSERT_EQ(item("ReturnSale", "40"), 0);
  EXPECT_EQ(item("Sale", "40"), result::OperationTypeMismatch);
  EXPECT_EQ(item("Buy", "40"), result::OperationTypeMismatch);
  // Only the accepted 40 counts toward the subtotal.
  EXPECT_EQ(subtotal(), money("40"));
  // A second OpenCheck is refused while a receipt is open. Once the receipt is cancelled, type 4
  // is refused as a parameter instead.
  EXPECT_EQ(run("OpenCheck", {{P::CheckType, std::int32_t(4)}}), result::WrongMode);
  ASSERT_EQ(run("CancelCheck"), 0);
  EXPECT_EQ(run("OpenCheck", {{P::CheckType, std::int32_t(4)}}), result::InvalidParameters);
}

TEST_F(SalesTest, PayingOutCashNeedsCashInTheDrawer) {
  openShift();
  // A new shift holds no cash, so even 1 cannot be paid out.
  EXPECT_EQ(run("CashOutcome", {{P::Summ1, money("1")}}), result::NotEnoughCash);
  ASSERT_EQ(item("Buy", "50"), 0);
  // A purchase paid in cash needs the drawer to cover it. The refusal leaves the receipt open, so
  // the next close of the same receipt, paid by card, succeeds.
  EXPECT_EQ(close("50"), result::NotEnoughCash);
  EXPECT_EQ(close("0", "50"), 0) << "a purchase paid by card takes no cash";
  ASSERT_EQ(run("CashIncome", {{P::Summ1, money("500")}}), 0);
  ASSERT_EQ(run("CashOutcome", {{P::Summ1, money("120.50")}}), 0);
  // 500 − 120.50 = 379.50 is in hand, which is short of 400.
  EXPECT_EQ(run("CashOutcome", {{P::Summ1, money("400")}}), result::NotEnoughCash);
  EXPECT_EQ(run("CashIncome", {{P::Summ1, money("0")}}), result::InvalidParameters);
  EXPECT_EQ(run("CashIncome", {{P::Summ1, money("0.001")}}), result::InvalidParameters);
  // Returning a sale for cash pays 79.50 out, leaving 500 − 120.50 − 79.50 = 300.
  ASSERT_EQ(item("ReturnSale", "79.50"), 0);
  ASSERT_EQ(close("79.50"), 0);
  EXPECT_EQ(cashRegister(registers::CashInHand), money("300"));
  EXPECT_EQ(cashRegister(registers::CashIncomes), money("500"));
  EXPECT_EQ(cashRegister(registers::CashOutcomes), money("120.50"));
  EXPECT_EQ(operationRegister(registers::IncomeCount), 1);
  EXPECT_EQ(operationRegister(registers::OutcomeCount), 1);
  EXPECT_TRUE(tape().contains(u"ВНЕСЕНИЕ"));
  EXPECT_TRUE(tape().contains(u"ВЫПЛАТА"));
}

TEST_F(SalesTest, ACancelledReceiptLeavesNoSales) {
  openShift();
  ASSERT_EQ(item("Sale", "70"), 0);
  // Password 1 is refused, while the fixture's own call is accepted and returns the register to
  // mode 2.
  ASSERT_EQ(result("SysAdminCancelCheck", {{P::Password, std::int32_t(1)}}), result::WrongPassword);
  ASSERT_EQ(run("SysAdminCancelCheck"), 0);
  EXPECT_EQ(mode(), 2);
  EXPECT_TRUE(tape().contains(u"ЧЕК АННУЛИРОВАН"));
  // The receipt is counted as cancelled, not as a receipt, and adds nothing to the department.
  EXPECT_EQ(operationRegister(registers::CancelledReceipts), 1);
  EXPECT_EQ(operationRegister(registers::ReceiptCount), 0);
  EXPECT_EQ(cashRegister(registers::departmentAmounts(1, ReceiptType::Sale)), Currency());
}

TEST_F(SalesTest, OtherClosesTakeTheirOwnPaymentsAndAnswers) {
  openShift();
  ASSERT_EQ(item("Sale", "100"), 0);
  // Slot 16 takes the whole 100, which lands in the register for payment type 16.
  ASSERT_EQ(run("CloseCheckEx", {{P::Summ1, money("0")},
                                 {P::Summ2, money("0")},
                                 {P::Summ16, money("100")},
                                 {P::DiscountOnCheck, 0.0}}),
            0);
  EXPECT_EQ(cashRegister(registers::payments(16, ReceiptType::Sale)), money("100"));

  ASSERT_EQ(item("Sale", "100"), 0);
  // CloseCheckWithKPK answers with a 10-character KPKStr.
  ASSERT_EQ(run("CloseCheckWithKPK", {{P::Summ1, money("100")}, {P::Summ16, money("0")}}), 0);
  EXPECT_EQ(caller.KPKStr().size(), 10);

  ASSERT_EQ(item("Sale", "100"), 0);
  // CloseCheckBel applies its own discount and charge: 100 − 10 + 5 = 95, so 100 cash leaves 5
  // change.
  ASSERT_EQ(run("CloseCheckBel", {{P::Summ1, money("100")},
                                  {P::DiscountValue, money("10")},
                                  {P::ChargeValue, money("5")}}),
            0);
  EXPECT_EQ(caller.Change(), money("5"));

  // SaleEx opens a new receipt and takes Summ1 as the line sum.
  ASSERT_EQ(run("SaleEx", {{P::Price, money("3")}, {P::Quantity, 0.333}, {P::Summ1, money("1")}}),
            0);
  EXPECT_EQ(subtotal(), money("1")) << "the exact sale takes the sum it is given";
}

TEST_F(SalesTest, WaresComeFromTheRegistersOwnStore) {
  openShift();
  EXPECT_EQ(run("ReadWare", {{P::WareCode, std::int32_t(7)}}), result::NoSuchWare);
  ASSERT_EQ(run("UpdateWare", {{P::WareCode, std::int32_t(7)},
                               {P::StringForPrinting, QStringLiteral("Молоко 1 л")},
                               {P::Price, money("89.90")},
                               {P::Department, std::int32_t(4)},
                               {P::Tax1, std::int32_t(2)}}),
            0);
  // The stored ware's price, name and department stand in place of the passed Price of 1 and the
  // empty name, so 89.90 × 2 = 179.80 lands in department 4.
  ASSERT_EQ(run("Sale", {{P::UseWareCode, true},
                         {P::WareCode, std::int32_t(7)},
                         {P::Quantity, 2.0},
                         {P::Price, money("1")},
                         {P::StringForPrinting, QString()}}),
            0);
  EXPECT_EQ(subtotal(), money("179.80"));
  // The ware's receipt register fills at once; its shift register fills only after the close.
  ASSERT_EQ(run("GetWareBaseCashRegs", {{P::WareCode, std::int32_t(7)}}), 0);
  EXPECT_EQ(caller.RegSaleRec(), money("179.80"));
  EXPECT_EQ(caller.RegSaleSession(), Currency());
  ASSERT_EQ(close("200"), 0);
  EXPECT_TRUE(tape().contains(u"Молоко 1 л"));
  ASSERT_EQ(run("GetWareBaseCashRegs", {{P::WareCode, std::int32_t(7)}}), 0);
  EXPECT_EQ(caller.RegSaleSession(), money("179.80"));
  EXPECT_EQ(cashRegister(registers::departmentAmounts(4, ReceiptType::Sale)), money("179.80"));
  ASSERT_EQ(run("RemoveWare", {{P::WareCode, std::int32_t(7)}}), 0);
  // After removal the code is unknown again, and mode 2 shows that the refused sale opened no
  // receipt.
  EXPECT_EQ(run("Sale", {{P::UseWareCode, true}, {P::WareCode, std::int32_t(7)}}),
            result::NoSuchWare);
  EXPECT_EQ(mode(), 2);
}

TEST_F(SalesTest, ExciseOperationsRegisterOrCancelOneItem) {
  openShift();
  // Every excise call passes quantity 5 with the same excise code and barcode; only the operation
  // and the price vary.
  const auto excise = [&](std::int32_t operation, const char* price) {
    return run("ExcisableOperation", {{P::OperationType, operation},
                                      {P::ExciseCode, std::int32_t(3)},
                                      {P::Price, money(price)},
                                      {P::Quantity, 5.0},
                                      {P::BarCode, QStringLiteral("4600000000000")}});
  };
  ASSERT_EQ(excise(0, "300"), 0);
  EXPECT_EQ(subtotal(), money("300")) << "quantity is one whatever was set";
  // Operation 17 is refused as a type mismatch, and 16 cancels the item, taking the subtotal back
  // to zero. Operation 5 is refused as a parameter.
  EXPECT_EQ(excise(17, "300"), result::OperationTypeMismatch);
  ASSERT_EQ(excise(16, "300"), 0);
  EXPECT_EQ(subtotal(), Currency());
  EXPECT_EQ(excise(5, "1"), result::InvalidParameters);
  ASSERT_EQ(excise(0, "150"), 0);
  ASSERT_EQ(close("150"), 0);
  EXPECT_TRUE(tape().contains(u"4600000000000"));
  EXPECT_TRUE(tape().contains(u"АКЦИЗ"));
}

TEST_F(SalesTest, TheDrawerOpensAndShowsInTheStatus) {
  openShift();
  // Drawer 2 is refused and the drawer stays closed; drawer 0 opens.
  EXPECT_EQ(run("OpenDrawer", {{P::DrawerNumber, std::int32_t(2)}}), result::InvalidParameters);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_FALSE(caller.IsDrawerOpen());
  ASSERT_EQ(run("OpenDrawer", {{P::DrawerNumber, std::int32_t(0)}}), 0);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_TRUE(caller.IsDrawerOpen());
}

TEST_F(SalesTest, AReceiptTakesTwoHundredOperations) {
  openShift();
  // Two hundred items of 1 fill the receipt. Any further operation, whether an item or a discount,
  // is refused with ReceiptFull, yet the receipt still closes for 200.
  for (int line = 0; line < 200; ++line) ASSERT_EQ(item("Sale", "1"), 0) << line;
  EXPECT_EQ(item("Sale", "1"), result::ReceiptFull);
  EXPECT_EQ(run("Discount", {{P::Summ1, money("1")}}), result::ReceiptFull);
  ASSERT_EQ(close("200"), 0);
}

TEST_F(SalesTest, AnOpenReceiptSurvivesARestart) {
  openShift();
  ASSERT_EQ(item("Sale", "12.34", 3), 0);
  // 12.34 × 3 = 37.02, and it survives the restart with the receipt still open.
  restart();
  EXPECT_EQ(mode(), 8);
  EXPECT_EQ(subtotal(), money("37.02"));
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_EQ(caller.ECRModeDescription(), u"Открытый документ");
}

}  // namespace

namespace {

TEST_F(SalesTest, ARefusedCloseSpendsNoDocumentAndTheReceiptClosesOncePaperIsBack) {
  const auto opened = call("OpenSession", asAdmin());
  ASSERT_EQ(opened.result, 0);
  const std::int32_t openingDocument = valueOf<std::int32_t>(opened, PropertyId::DocumentNumber);
  ASSERT_EQ(item("Sale", "10"), 0);
  // Underpayment is refused first. Then, with the paper gone, a full payment is refused with
  // NoReceiptPaper, which leaves the receipt open and the print stopped.
  EXPECT_EQ(close("5"), result::PaymentsBelowTotal);
  configure([](RegisterSettings& s) { s.printer.receiptPaper = false; });
  EXPECT_EQ(close("10"), result::NoReceiptPaper);
  EXPECT_EQ(mode(), 8);
  EXPECT_EQ(caller.ECRAdvancedMode(), 2) << "the print stopped for lack of paper";
  configure([](RegisterSettings& s) { s.printer.receiptPaper = true; });
  // With paper back, closing is refused until ContinuePrint resumes the stopped print.
  EXPECT_EQ(close("10"), result::ContinuePrintExpected);
  ASSERT_EQ(run("ContinuePrint"), 0);
  const auto closed = call("CloseCheck", asAdmin());
  ASSERT_EQ(closed.result, 0);
  // The receipt takes the number right after the shift's opening document, so none of the refused
  // closes used a number, and its header prints only once.
  EXPECT_EQ(valueOf<std::int32_t>(closed, PropertyId::DocumentNumber), openingDocument + 1);
  EXPECT_EQ(tape().count(u"КАССОВЫЙ ЧЕК"), 1);
  EXPECT_EQ(cashRegister(registers::CashInHand), money("10"));
}

}  // namespace

TEST_F(SalesTest, ReceiptsGoOnTheJournalWhereTheModelHasOne) {
  struct Case {
    const char* profile;
    bool journal;
  };
  for (const Case& model : {Case{"standard", true}, Case{"compact", false}}) {
    // The profile is set before the shift opens. The journal length taken first means only the
    // text printed during this pass is searched.
    configure([&](RegisterSettings& settings) { settings.profile = model.profile; });
    const qsizetype journalBefore = tape(PaperTape::Station::Journal).size();
    openShift();
    ASSERT_EQ(item("Sale", "12.34"), 0);
    ASSERT_EQ(close("20"), 0);
    EXPECT_EQ(tape(PaperTape::Station::Journal).mid(journalBefore).contains(u"КАССОВЫЙ ЧЕК"),
              model.journal)
        << model.profile;
    // The report runs before the next profile's openShift.
    ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  }
}
