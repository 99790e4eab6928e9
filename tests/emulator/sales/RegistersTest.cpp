/*
 * Reads cash, operation and extended registers by number and checks their names, their number
 * ranges, how the shift-closing report clears them, and how the document counter splits into
 * halves. Each test drives the register only through run() and the fixture's register readers. It
 * then reads the results back from the caller's properties.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "SalesRegisters.h"

namespace {

using P = PropertyId;

TEST_F(SalesTest, RegistersHaveNamesAndEndAtTheirRange) {
  // Each read stores the register's name in the caller, so every name check must come straight
  // after its own read; register 5 is named for department 1.
  ASSERT_EQ(run("GetCashReg", {{P::RegisterNumber, std::int32_t(registers::CashInHand)}}), 0);
  EXPECT_EQ(caller.NameCashReg(), u"Наличность в кассе");
  ASSERT_EQ(run("GetCashReg", {{P::RegisterNumber, std::int32_t(5)}}), 0);
  EXPECT_EQ(caller.NameCashReg(), u"Накопление покупок в отдел 1");
  ASSERT_EQ(run("GetOperationReg", {{P::RegisterNumber, std::int32_t(registers::ReceiptCount)}}),
            0);
  EXPECT_EQ(caller.NameOperationReg(), u"Количество чеков продажи за смену");
  // Extended numbers start at 4096: 4095 is refused below, while 4096 names the sales turnover at
  // the 22% VAT rate.
  ASSERT_EQ(run("GetCashRegEx", {{P::RegisterNumber, std::int32_t(4096)}}), 0);
  EXPECT_EQ(caller.NameCashRegEx(), u"Оборот продаж по ставке НДС 22%");
  // Numbers just past each range, and one negative number, are refused with InvalidParameters;
  // SCOPED_TRACE names the pair that fails.
  for (const auto& [method, number] : {std::pair{"GetCashReg", 256},
                                       {"GetCashReg", -1},
                                       {"GetOperationReg", 256},
                                       {"GetCashRegEx", 4095},
                                       {"GetCashRegEx", 4523}}) {
    SCOPED_TRACE(std::string(method) + " " + std::to_string(number));
    EXPECT_EQ(run(method, {{P::RegisterNumber, std::int32_t(number)}}), result::InvalidParameters);
  }
  // 0 and 255 are the ends of both plain ranges and must read successfully.
  for (const int number : {0, 255}) {
    EXPECT_EQ(run("GetCashReg", {{P::RegisterNumber, std::int32_t(number)}}), 0);
    EXPECT_EQ(run("GetOperationReg", {{P::RegisterNumber, std::int32_t(number)}}), 0);
  }
}

TEST_F(SalesTest, TheReportWithClearingClearsTheShiftAndKeepsTheCashAndTotals) {
  openShift();
  ASSERT_EQ(run("CashIncome", {{P::Summ1, money("1000")}}), 0);
  ASSERT_EQ(item("Sale", "300", 1, 2, 1), 0);
  ASSERT_EQ(close("300"), 0);
  ASSERT_EQ(item("ReturnSale", "100", 1, 2, 1), 0);
  ASSERT_EQ(close("100"), 0);
  // The X report only counts itself, and department 2 still holds the 300 sale afterwards.
  ASSERT_EQ(run("PrintReportWithoutCleaning"), 0);
  EXPECT_EQ(operationRegister(registers::XReportCount), 1);
  EXPECT_EQ(cashRegister(registers::departmentAmounts(2, ReceiptType::Sale)), money("300"));
  // Summ1 holds the 300 of sales and Summ2 the 100 of returns.
  ASSERT_EQ(run("FNGetNonClearableSumm"), 0);
  EXPECT_EQ(caller.Summ1(), money("300"));
  EXPECT_EQ(caller.Summ2(), money("100"));

  // Closing the shift zeroes the shift's department, receipt, income and tax registers, as well as
  // the X-report and receipt counters.
  ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  for (const int cleared :
       {registers::departmentAmounts(2, ReceiptType::Sale), registers::ReceiptAmounts,
        registers::CashIncomes, registers::taxAmounts(1, ReceiptType::Sale)})
    EXPECT_EQ(cashRegister(cleared), Currency()) << cleared;
  EXPECT_EQ(operationRegister(registers::XReportCount), 0);
  EXPECT_EQ(operationRegister(registers::ReceiptCount), 0);
  // Cash in hand survives the clearing: 1000 income + 300 sale − 100 return = 1200.
  EXPECT_EQ(cashRegister(registers::CashInHand), money("1200"));
  EXPECT_EQ(cashRegister(registers::NonClearable), money("300"));
  ASSERT_EQ(run("FNGetNonClearableSumm"), 0);
  EXPECT_EQ(caller.Summ1(), money("300"));
  EXPECT_EQ(caller.Summ2(), money("100"));
  EXPECT_EQ(caller.Summ3(), Currency());
  // The counters kept since the start grow instead: one closed shift and two receipts, the sale
  // and the return.
  EXPECT_EQ(operationRegister(registers::ClosedShiftsLow), 1);
  EXPECT_EQ(operationRegister(registers::AllReceiptsLow), 2);
}

TEST_F(SalesTest, CountersSinceTheStartOfWorkReadAsTwoHalves) {
  openShift();
  ASSERT_EQ(run("PrintReportWithoutCleaning"), 0);
  ASSERT_EQ(run("PrintReportWithoutCleaning"), 0);
  // Opening, two X reports: three documents; the high half stays 0 below 65536.
  EXPECT_EQ(operationRegister(registers::DocumentsLow), 3);
  // DocumentsLow + 1 is the high half, which can be read and named on its own.
  EXPECT_EQ(operationRegister(registers::DocumentsLow + 1), 0);
  ASSERT_EQ(
      run("GetOperationReg", {{P::RegisterNumber, std::int32_t(registers::DocumentsLow + 1)}}), 0);
  EXPECT_EQ(caller.NameOperationReg(), u"Сквозной номер документа (старшие 16 бит)");
  ASSERT_EQ(run("GetECRStatus"), 0);
  // The status reports the same count, 3, as the current document number.
  EXPECT_EQ(caller.OpenDocumentNumber(), 3);
}

TEST_F(SalesTest, ExtendedRegistersHoldTheNewerRatesAndCounts) {
  // isCountRegister turns true between 4227 and 4228.
  EXPECT_TRUE(registers::isCountRegister(4228));
  EXPECT_FALSE(registers::isCountRegister(4227));
  openShift();
  ASSERT_EQ(run("FNOperation", {{P::CheckType, std::int32_t(1)},
                                {P::Price, money("122")},
                                {P::Quantity, 1.0},
                                {P::Tax1, std::int32_t(1)},
                                {P::PaymentTypeSign, std::int32_t(4)},
                                {P::PaymentItemSign, std::int32_t(1)},
                                {P::StringForPrinting, QStringLiteral("Услуга")}}),
            0);
  ASSERT_EQ(run("FNCloseCheckEx", {{P::Summ1, money("122")}, {P::TaxType, std::int32_t(1)}}), 0);
  ASSERT_EQ(run("GetCashRegEx",
                {{P::RegisterNumber, std::int32_t(registers::vatAmounts(1, ReceiptType::Sale))}}),
            0);
  // A price of 122 at rate 1 holds 22 of VAT: 122 × 22 / 122 = 22, stored in the extended VAT
  // register for sales.
  EXPECT_EQ(caller.ContentsOfCashRegister(), money("22"));
  ASSERT_EQ(
      run("GetCashRegEx", {{P::RegisterNumber, std::int32_t(registers::ExtendedReceiptCount)}}), 0);
  // The extended receipt counter reads as a Currency, so one receipt shows as 1.
  EXPECT_EQ(caller.ContentsOfCashRegister(), money("1"));
}

}  // namespace
