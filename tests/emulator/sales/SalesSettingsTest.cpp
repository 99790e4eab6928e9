/*
 * Checks how single fields of table 1 shape receipts, tax registers, cash handling, the drawer and
 * the opening of shifts. Each case writes one field and runs its check on the shared fixture. The
 * loop then closes any open shift and restores the defaults with InitTable. The cases therefore
 * run in sequence on one register, and each must leave it either closed or with an open shift and
 * no open receipt.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "SalesRegisters.h"

#include <functional>

namespace {

using P = PropertyId;

struct SettingCase {
  const char* name;
  std::int32_t field;  // of table 1
  std::int32_t value;
  // Runs after the field is written; it may leave the shift open, since the loop closes it.
  std::function<void(SalesTest&)> check;
};

// A shift with 1000 in cash and a sale of 120 in tax group 1, closed in cash.
void sellInGroupOne(SalesTest& test) {
  test.openShift();
  ASSERT_EQ(test.run("CashIncome", {{P::Summ1, money("1000")}}), 0);
  ASSERT_EQ(test.item("Sale", "120", 1, 1, 1), 0);
  ASSERT_EQ(test.close("120"), 0);
}

TEST_F(SalesTest, TheCashRegisterTableShapesReceiptsAndReports) {
  const SettingCase cases[] = {
      {"cliché and advertising printed by default", 6, 1,
       [](SalesTest& t) {
         sellInGroupOne(t);
         const QString tape = t.newTape();
         // The cliché's last line must come before the receipt header, and the advertising after
         // it.
         EXPECT_LT(tape.lastIndexOf(u"ВИРТУАЛЬНАЯ ККТ"), tape.indexOf(u"КАССОВЫЙ ЧЕК"));
         EXPECT_GT(tape.indexOf(u"СПАСИБО ЗА ПОКУПКУ!"), tape.indexOf(u"КАССОВЫЙ ЧЕК"));
       }},
      {"no cliché", 6, 0,
       [](SalesTest& t) {
         sellInGroupOne(t);
         EXPECT_FALSE(t.newTape().contains(u"ВИРТУАЛЬНАЯ ККТ"));
       }},
      {"no advertising", 7, 0,
       [](SalesTest& t) {
         sellInGroupOne(t);
         EXPECT_FALSE(t.newTape().contains(u"СПАСИБО ЗА ПОКУПКУ!"));
       }},
      {"taxes not computed", 11, 0,
       [](SalesTest& t) {
         sellInGroupOne(t);
         EXPECT_EQ(t.cashRegister(registers::taxAmounts(1, ReceiptType::Sale)), Currency());
         // With taxes off, the tax amount stays zero, yet the turnover in group 1 still takes the
         // full 120.
         EXPECT_EQ(t.cashRegister(registers::taxTurnover(1, ReceiptType::Sale)), money("120"));
       }},
      {"taxes computed but not printed", 12, 0,
       [](SalesTest& t) {
         sellInGroupOne(t);
         // The tax is still computed, 120 × 22 / 122 = 21.639 rounded to 21.64, while no VAT line
         // is printed.
         EXPECT_EQ(t.cashRegister(registers::taxAmounts(1, ReceiptType::Sale)), money("21.64"));
         EXPECT_FALSE(t.newTape().contains(u"НДС 22%"));
       }},
      {"cash emptied by the closing of the shift", 3, 1,
       [](SalesTest& t) {
         sellInGroupOne(t);
         ASSERT_EQ(t.run("PrintReportWithCleaning"), 0);
         EXPECT_EQ(t.cashRegister(registers::CashInHand), Currency());
       }},
      {"cash kept over the closing of the shift", 3, 0,
       [](SalesTest& t) {
         sellInGroupOne(t);
         const Currency inHand = t.cashRegister(registers::CashInHand);
         ASSERT_EQ(t.run("PrintReportWithCleaning"), 0);
         EXPECT_EQ(t.cashRegister(registers::CashInHand), inHand);
       }},
      {"no cash control", 24, 0,
       [](SalesTest& t) {
         t.openShift();
         const Currency inHand = t.cashRegister(registers::CashInHand);
         // Taking out 100 more than the drawer holds is accepted and leaves a negative cash in
         // hand of −100.
         ASSERT_EQ(t.run("CashOutcome", {{P::Summ1, inHand + money("100")}}), 0);
         EXPECT_EQ(t.cashRegister(registers::CashInHand), money("-100"));
       }},
      {"the drawer stays shut on a cash receipt", 4, 0,
       [](SalesTest& t) {
         // Without this move of the clock, the drawer opened by earlier cases would still read as
         // open.
         t.advanceClock(60);  // the drawer earlier cases opened is shut again
         t.openShift();
         ASSERT_EQ(t.item("Sale", "10"), 0);
         ASSERT_EQ(t.close("10"), 0);
         ASSERT_EQ(t.run("GetECRStatus"), 0);
         EXPECT_FALSE(t.caller.IsDrawerOpen());
       }},
      {"the first receipt opens the shift", 25, 1,
       [](SalesTest& t) {
         // Quantity 0 is refused before any shift opening, so the mode stays 4.
         EXPECT_EQ(t.item("Sale", "10", 0), result::InvalidParameters);
         EXPECT_EQ(t.mode(), 4) << "a refused item opens nothing";
         ASSERT_EQ(t.item("Sale", "10"), 0);
         // A valid item first opens the shift, printing its opening report, and then the receipt,
         // giving mode 8.
         EXPECT_EQ(t.mode(), 8);
         EXPECT_TRUE(t.newTape().contains(u"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"));
         ASSERT_EQ(t.run("FNGetCurrentSessionParams"), 0);
         EXPECT_EQ(t.caller.FNSessionState(), 1);
         // Cancelling leaves the shift open, so the loop closes it.
         ASSERT_EQ(t.run("CancelCheck"), 0);
       }},
      {"the non-resettable sums in the reports", 10, 1,
       [](SalesTest& t) {
         sellInGroupOne(t);
         ASSERT_EQ(t.run("PrintReportWithoutCleaning"), 0);
         EXPECT_TRUE(t.newTape().contains(u"НЕОБНУЛ. СУММА ПРОДАЖ"));
       }},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks the tape so that newTape() shows only this case's printout.
    markTape();
    ASSERT_EQ(run("WriteTable", {{P::TableNumber, std::int32_t(1)},
                                 {P::RowNumber, std::int32_t(1)},
                                 {P::FieldNumber, c.field},
                                 {P::ValueOfFieldInteger, c.value}}),
              0);
    c.check(*this);
    // Mode 4 is a closed shift; an open one is closed by a Z report so the next case starts
    // closed.
    if (mode() != 4) {
      ASSERT_EQ(run("PrintReportWithCleaning"), 0);
    }
    ASSERT_EQ(run("InitTable"), 0) << "the next case starts from the defaults";
  }
}

}  // namespace
