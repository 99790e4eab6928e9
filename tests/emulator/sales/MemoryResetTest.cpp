/*
 * Tests the two memory resets, general clearing by ResetSummary and initialisation by InitEEPROM,
 * on a register that work() first fills with a shift's documents, a ware and a table setting.
 * Totals gathers every counter clearing must zero from several queries, so one comparison checks
 * them all against afterWork or cleared. In these tests both resets succeed only after
 * resetStorage has taken the debug storage back to life state 1; the tests then check what is
 * wiped and what is kept, such as the table setting, the ware, the serials and the clock.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "SalesRegisters.h"

namespace {

using P = PropertyId;

// The fiscal storage table on the standard model, and its field with the storage's serial.
constexpr std::int32_t FiscalStorageTable = 18;
constexpr std::int32_t StorageSerialField = 4;

// A register with a shift behind it: cash in hand, a sale, its non-resettable total,
// a report with clearing kept in the buffer, a ware and a table setting of its own.
class MemoryResetTest : public SalesTest {
 public:
  void work() {
    openShift();
    ASSERT_EQ(run("CashIncome", {{P::Summ1, money("1000")}}), 0);
    // After 1000 in and a 300 cash sale the cash in hand is 1300; the Z-report kept in the buffer
    // closes the shift, which gives the one closed shift of afterWork.
    ASSERT_EQ(item("Sale", "300"), 0);
    ASSERT_EQ(close("300"), 0);
    ASSERT_EQ(run("PrintZReportInBuffer"), 0);
    ASSERT_EQ(run("UpdateWare", {{P::WareCode, std::int32_t(7)},
                                 {P::StringForPrinting, QStringLiteral("Хлеб")},
                                 {P::Price, money("45")},
                                 {P::Department, std::int32_t(1)},
                                 {P::Tax1, std::int32_t(0)}}),
              0);
    // Table 1 field 1 is set to 5, away from its default of 1, so later checks can tell a kept
    // setting from a restored one.
    ASSERT_EQ(writeField(1, 1, 5), 0);
  }

  // FNResetState: the debug storage back to its first phase, with no documents.
  void resetStorage() {
    // Request type 0 brings the storage back to life state 1, the state both resets are accepted
    // in.
    ASSERT_EQ(run("FNResetState", {{P::RequestType, std::int32_t(0)}}), 0);
    ASSERT_EQ(lifeState(), 1);
  }

  std::int32_t writeField(std::int32_t table, std::int32_t field, std::int32_t value) {
    return run("WriteTable", {{P::TableNumber, table},
                              {P::RowNumber, std::int32_t(1)},
                              {P::FieldNumber, field},
                              {P::ValueOfFieldInteger, value}});
  }
  DriverValue field(std::int32_t table, std::int32_t number) {
    EXPECT_EQ(
        run("ReadTable",
            {{P::TableNumber, table}, {P::RowNumber, std::int32_t(1)}, {P::FieldNumber, number}}),
        0);
    // A non-zero field type is read as a string, otherwise as an integer, matching the DriverValue
    // the tests compare with.
    if (caller.FieldType()) return caller.ValueOfFieldString();
    return caller.ValueOfFieldInteger();
  }

  int lifeState() {
    EXPECT_EQ(run("FNGetStatus"), 0);
    return caller.FNLifeState();
  }
  int lastClosedShift() {
    EXPECT_EQ(run("GetECRStatus"), 0);
    return caller.SessionNumber();
  }

  // What general clearing takes back to zero, as the register answers it.
  struct Totals {
    // Each member comes from a different query; the defaulted operator== lets one EXPECT_EQ
    // compare them all and PrintTo names each in the failure message.
    Currency cashInHand, nonClearable, incomes;
    std::int32_t documents, closedShifts, allReceipts;
    int lastShift;
    bool operator==(const Totals&) const = default;
    friend void PrintTo(const Totals& t, std::ostream* out) {
      *out << "cash " << t.cashInHand.toString().toStdString() << ", non-resettable "
           << t.nonClearable.toString().toStdString() << ", income "
           << t.incomes.toString().toStdString() << ", documents " << t.documents
           << ", shifts closed " << t.closedShifts << ", receipts " << t.allReceipts
           << ", last shift " << t.lastShift;
    }
  };
  Totals totals() {
    using namespace registers;
    // FNGetNonClearableSumm is read and its Summ1 saved before the register queries, which go
    // through the same caller.
    EXPECT_EQ(run("FNGetNonClearableSumm"), 0);
    const Currency incomes = caller.Summ1();
    return {cashRegister(CashInHand),
            cashRegister(NonClearable),
            incomes,
            operationRegister(DocumentsLow),
            operationRegister(ClosedShiftsLow),
            operationRegister(AllReceiptsLow),
            lastClosedShift()};
  }
  // The opening, the cash in, the receipt and the report with clearing: four documents.
  const Totals afterWork{money("1300"), money("300"), money("300"), 4, 1, 1, 1};
  // All zero: sums, counts and the last shift number.
  const Totals cleared{};
};

TEST_F(MemoryResetTest, GeneralClearingZeroesEveryTotalOnceTheStorageHoldsNoDocuments) {
  work();
  // A refused clearing must leave every total as work() left it.
  ASSERT_EQ(totals(), afterWork);
  EXPECT_EQ(run("ResetSummary"), result::FNWrongState) << "the storage is registered";
  EXPECT_EQ(totals(), afterWork) << "a refusal changes nothing";

  resetStorage();
  // Once the storage holds no documents the clearing goes through, zeroes every total and drops
  // the buffered Z-report, and the zeros survive a restart.
  ASSERT_EQ(run("ResetSummary"), 0);
  EXPECT_EQ(totals(), cleared);
  EXPECT_EQ(run("PrintZReportFromBuffer"), result::ReportBufferEmpty) << "the buffer is dropped";
  restart();
  EXPECT_EQ(totals(), cleared) << "committed before the answer";

  // Settings and the ware store are not totals: they stay.
  EXPECT_EQ(field(1, 1), DriverValue(std::int32_t(5)));
  EXPECT_EQ(run("ReadWare", {{P::WareCode, std::int32_t(7)}}), 0);
  EXPECT_EQ(caller.StringForPrinting(), u"Хлеб");
  EXPECT_EQ(mode(), 4);
}

TEST_F(MemoryResetTest, InitialisingTheMemoryBringsBackTheFactoryStateButKeepsTheStorage) {
  work();
  // Exchange settings and the service password are moved off their factory values so
  // initialisation can be seen restoring them.
  ASSERT_EQ(run("SetExchangeParam", {{P::PortNumber, std::int32_t(0)},
                                     {P::BaudRate, std::int32_t(1)},
                                     {P::Timeout, std::int32_t(500)},
                                     {P::TCPPort, std::int32_t(8000)}}),
            0);
  ASSERT_EQ(result("SetSCPassword",
                   {{P::SCPassword, std::int32_t(111111)}, {P::NewSCPassword, std::int32_t(4242)}}),
            0);
  // The storage's serial, the register's serial and the date are saved first, to show after
  // initialisation that they are kept.
  resetStorage();
  ASSERT_EQ(run("FNGetSerial"), 0);
  const QString storage = caller.SerialNumber();
  ASSERT_EQ(run("ReadSerialNumber"), 0);
  const QString serialNumber = caller.SerialNumber();
  ASSERT_EQ(run("GetECRStatus"), 0);
  const QDate date = caller.Date().date();

  // Besides zeroing the totals, initialisation restores tables, exchange settings (baud 6, timeout
  // 150) and the service password, and drops the ware and the document to repeat.
  ASSERT_EQ(run("InitEEPROM"), 0);
  EXPECT_EQ(totals(), cleared);
  EXPECT_EQ(field(1, 1), DriverValue(std::int32_t(1))) << "tables at their defaults";
  ASSERT_EQ(run("GetExchangeParam", {{P::PortNumber, std::int32_t(0)}}), 0);
  EXPECT_EQ(caller.BaudRate(), 6);
  EXPECT_EQ(caller.Timeout(), 150);
  EXPECT_EQ(result("SetSCPassword",
                   {{P::SCPassword, std::int32_t(4242)}, {P::NewSCPassword, std::int32_t(111111)}}),
            result::WrongPassword)
      << "the service password is the factory's again";
  EXPECT_EQ(run("ReadWare", {{P::WareCode, std::int32_t(7)}}), result::NoSuchWare);
  EXPECT_EQ(run("RepeatDocument"), result::NoDocumentToRepeat);

  ASSERT_EQ(run("ReadSerialNumber"), 0);
  EXPECT_EQ(caller.SerialNumber(), serialNumber);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_EQ(caller.Date().date(), date) << "the clock is not in that memory";
  EXPECT_EQ(lifeState(), 1);
  ASSERT_EQ(run("FNGetSerial"), 0);
  EXPECT_EQ(caller.SerialNumber(), storage);
  EXPECT_EQ(field(FiscalStorageTable, StorageSerialField), DriverValue(storage));
}

TEST_F(MemoryResetTest, BothResetsAreRefusedInAShiftAReceiptOrOnAFiscalizedStorage) {
  work();
  // The cases run in order on one register, each building on the state the previous one left:
  // fiscal mode after work(), then a shift, then a receipt, then the receipt cancelled, the shift
  // closed and fiscal mode closed to life state 7.
  struct Case {
    const char* state;
    std::function<void()> enter;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"fiscal mode", [] {}, result::FNWrongState},
      {"open shift", [this] { openShift(); }, result::WrongMode},
      {"open receipt", [this] { ASSERT_EQ(item("Sale", "10"), 0); }, result::WrongMode},
      {"closed fiscal mode",
       [this] {
         ASSERT_EQ(run("CancelCheck"), 0);
         ASSERT_EQ(run("PrintReportWithCleaning"), 0);
         ASSERT_EQ(run("FNCloseFiscalMode"), 0);
         ASSERT_EQ(lifeState(), 7);
       },
       result::FNWrongState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.enter();
    // Totals and the last document number are taken before the attempts, so the refusals can be
    // shown to change nothing and remove no document.
    const Totals before = totals();
    ASSERT_EQ(run("FNGetStatus"), 0);
    const std::int32_t lastDocument = caller.DocumentNumber();
    for (const char* method : {"ResetSummary", "InitEEPROM"}) {
      EXPECT_EQ(run(method), c.expected) << method;
      EXPECT_EQ(result(method, {{P::Password, std::int32_t(29)}}), result::WrongPassword)
          << "the system administrator's command";
    }
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(field(1, 1), DriverValue(std::int32_t(5)));
    // Every document from 1 to the last must still be found in the storage.
    for (std::int32_t number = 1; number <= lastDocument; ++number)
      EXPECT_EQ(run("FNFindDocument", {{P::DocumentNumber, number}}), 0) << "document " << number;
  }
}

}  // namespace
