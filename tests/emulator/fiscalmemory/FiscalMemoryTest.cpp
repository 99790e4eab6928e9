/*
 * Drives the model that uses fiscal memory: the serial number entered once, fiscalization under
 * the inspector's password, the wrong-password block, shift totals and range reports, the
 * interruptible full report, and the point position. Each test starts in that model, and
 * restartModel() restarts on the same state and selects the model again. Inspector commands are
 * sent through asInspector(), which puts the password first in the inputs. After fiscalize() the
 * inspector's password becomes NewTaxPassword, so later inspector calls use it.
 */
#include "ResultCodes.h"
#include "SalesFixture.h"

namespace {

using P = PropertyId;

constexpr std::int32_t DefaultTaxPassword = 0;
constexpr std::int32_t NewTaxPassword = 4321;

// The model before the fiscal storage, its serial number not yet entered.
class FiscalMemoryTest : public SalesTest {
 public:
  // Every test starts in the fiscal memory model, with no serial number entered.
  FiscalMemoryTest() { chooseModel(); }

  void chooseModel() {
    configure([](RegisterSettings& s) { s.profile = QStringLiteral("fiscalmemory"); });
  }
  // The program restarted on the same state; the model is chosen again, as register.ini
  // would choose it.
  void restartModel() {
    restart();
    chooseModel();
  }

  std::int32_t asInspector(const char* method, std::int32_t password,
                           wire::Properties inputs = {}) {
    // The password is inserted at the front of the inputs, ahead of any the caller gave.
    inputs.insert(inputs.begin(), {P::Password, password});
    return result(method, inputs);
  }
  std::int32_t setSerial(const char* serial) {
    return result("SetSerialNumber", {{P::SerialNumber, QString::fromLatin1(serial)}});
  }
  // Defaults to the factory inspector's password and a valid RNM and INN. Every fiscalization
  // replaces the password with NewTaxPassword.
  std::int32_t fiscalize(std::int32_t password = DefaultTaxPassword, const char* rnm = "1234567890",
                         const char* inn = "7701234567") {
    return asInspector("Fiscalization", password,
                       {{P::NewPasswordTI, NewTaxPassword},
                        {P::RNM, QString::fromLatin1(rnm)},
                        {P::INN, QString::fromLatin1(inn)}});
  }
  // A shift with one sale, closed by the report with clearing.
  void shiftWithSale(const char* price) {
    // The report with clearing closes the shift; the tests below read what that closing writes to
    // the fiscal memory.
    openShift();
    ASSERT_EQ(item("Sale", price), 0);
    ASSERT_EQ(close(price), 0);
    ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  }
  void registered() {
    ASSERT_EQ(setSerial("4700000000123456"), 0);
    ASSERT_EQ(fiscalize(), 0);
  }
};

TEST_F(FiscalMemoryTest, TheSerialNumberIsEnteredOnceAndSurvivesARestart) {
  ASSERT_EQ(run("ReadSerialNumber"), 0);
  EXPECT_EQ(caller.SerialNumber(), QString()) << "the factory leaves it to the engineer";
  // Fiscalization needs the serial number, so it is refused before one is entered.
  EXPECT_EQ(fiscalize(), result::SerialNumberNotSet);
  // A serial with letters and one of 17 digits are refused; the 16-digit one is accepted.
  EXPECT_EQ(setSerial("47ab"), result::InvalidParameters);
  EXPECT_EQ(setSerial("12345678901234567"), result::InvalidParameters);
  ASSERT_EQ(setSerial("4700000000123456"), 0);
  restartModel();
  ASSERT_EQ(run("ReadSerialNumber"), 0);
  EXPECT_EQ(caller.SerialNumber(), "4700000000123456");
  // Once set, the serial cannot be changed, and the refused attempt leaves it unchanged.
  EXPECT_EQ(setSerial("4700000000999999"), result::SerialNumberAlreadySet);
  ASSERT_EQ(run("ReadSerialNumber"), 0);
  EXPECT_EQ(caller.SerialNumber(), "4700000000123456");
}

TEST_F(FiscalMemoryTest, OnlyTheFiscalMemoryModelCarriesTheInspectorsCommands) {
  // Under the standard profile, the inspector's commands are not supported and model parameter 40
  // reads false; the fiscal memory profile turns it true.
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("standard"); });
  EXPECT_EQ(fiscalize(), result::NotSupported);
  EXPECT_EQ(asInspector("GetRangeDatesAndSessions", 0), result::NotSupported);
  ASSERT_EQ(result("ReadModelParamValue", {{P::ModelParamNumber, 40}}), 0);
  EXPECT_EQ(caller.ModelParamValue(), DriverValue(false));
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("fiscalmemory"); });
  ASSERT_EQ(result("ReadModelParamValue", {{P::ModelParamNumber, 40}}), 0);
  EXPECT_EQ(caller.ModelParamValue(), DriverValue(true));
}

TEST_F(FiscalMemoryTest, FiscalizationRecordsTheInspectorsDetailsAndChangesHisPassword) {
  ASSERT_EQ(setSerial("4700000000123456"), 0);
  // A shift closed before the registration is not recorded, which is why the range query below
  // finds no data.
  shiftWithSale("10");  // before the registration: nothing goes into the fiscal memory
  markTape();
  ASSERT_EQ(fiscalize(), 0);
  EXPECT_EQ(caller.RegistrationNumber(), 1);
  EXPECT_EQ(caller.FreeRegistration(), 15);
  EXPECT_EQ(caller.SessionNumber(), 1);
  // The entered password is still the default one that was used for fiscalization; the new one
  // applies to later calls.
  EXPECT_EQ(caller.EnteredTaxPassword(), DefaultTaxPassword);
  EXPECT_TRUE(newTape().contains("ФИСКАЛИЗАЦИЯ"));
  EXPECT_TRUE(newTape().contains("1234567890"));

  EXPECT_EQ(asInspector("GetRangeDatesAndSessions", NewTaxPassword), result::FiscalMemoryNoData);
  ASSERT_EQ(asInspector("GetFiscalizationParameters", NewTaxPassword, {{P::RegistrationNumber, 1}}),
            0);
  EXPECT_EQ(caller.RNM(), "1234567890");
  EXPECT_EQ(caller.INN(), "7701234567");
  EXPECT_EQ(caller.NewPasswordTI(), NewTaxPassword);
  EXPECT_EQ(caller.SessionNumber(), 1);
  // Only one registration has been made, so registration 2 has no data.
  EXPECT_EQ(asInspector("GetFiscalizationParameters", NewTaxPassword, {{P::RegistrationNumber, 2}}),
            result::FiscalMemoryNoData);
  ASSERT_EQ(asInspector("ReadEKLZActivizationParams", NewTaxPassword, {{P::RegistrationNumber, 1}}),
            0);
  EXPECT_EQ(caller.EKLZNumber(), "0012345601");
}

TEST_F(FiscalMemoryTest, FiscalizationChecksItsInputs) {
  ASSERT_EQ(setSerial("4700000000123456"), 0);
  struct Case {
    const char* rnm;
    const char* inn;
  };
  // Refused: an empty RNM, an RNM of 11 digits, an RNM with a letter, an INN of 13 digits, and an
  // empty INN.
  for (const Case c : {Case{"", "7701234567"}, Case{"12345678901", "7701234567"},
                       Case{"12a", "7701234567"}, Case{"1", "1234567890123"}, Case{"1", ""}}) {
    EXPECT_EQ(fiscalize(DefaultTaxPassword, c.rnm, c.inn), result::InvalidParameters)
        << c.rnm << " / " << c.inn;
  }
  openShift();
  EXPECT_EQ(fiscalize(), result::WrongMode) << "only with the shift closed";
}

TEST_F(FiscalMemoryTest, AWrongInspectorsPasswordBlocksTheRegisterUntilTheRightOne) {
  registered();
  // After fiscalization the default password is the wrong one. Entering it blocks ordinary
  // commands such as OpenSession, while status queries still answer.
  EXPECT_EQ(asInspector("GetRangeDatesAndSessions", DefaultTaxPassword), result::WrongPassword);
  EXPECT_EQ(run("OpenSession"), result::BlockedByTaxPassword);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_TRUE(caller.IsBlockedByWrongTaxPassword());
  restartModel();
  // The block is part of the saved state, so a restart does not clear it; only the right password
  // does.
  EXPECT_EQ(run("OpenSession"), result::BlockedByTaxPassword) << "the block is kept";
  EXPECT_EQ(asInspector("GetRangeDatesAndSessions", NewTaxPassword), result::FiscalMemoryNoData);
  EXPECT_EQ(caller.EnteredTaxPassword(), NewTaxPassword);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_FALSE(caller.IsBlockedByWrongTaxPassword());
  EXPECT_EQ(run("OpenSession"), 0);
}

TEST_F(FiscalMemoryTest, ShiftTotalsAreRecordedAndReportedByRange) {
  registered();
  shiftWithSale("100");
  shiftWithSale("250.50");
  ASSERT_EQ(asInspector("GetRangeDatesAndSessions", NewTaxPassword), 0);
  EXPECT_EQ(caller.FirstSessionNumber(), 1);
  EXPECT_EQ(caller.LastSessionNumber(), 2);

  markTape();
  ASSERT_EQ(
      asInspector("FiscalReportForSessionRange", NewTaxPassword,
                  {{P::ReportType, false}, {P::FirstSessionNumber, 2}, {P::LastSessionNumber, 9}}),
      0);
  EXPECT_EQ(caller.FirstSessionNumber(), 2);
  EXPECT_EQ(caller.LastSessionNumber(), 2);
  // ReportType false asks for the short report, which here shows only the second shift's 250.50.
  EXPECT_TRUE(newTape().contains("СОКРАЩЕННЫЙ ФИСКАЛЬНЫЙ ОТЧЕТ"));
  EXPECT_TRUE(newTape().contains("250.50"));
  EXPECT_FALSE(newTape().contains("100.00"));

  ASSERT_EQ(asInspector("GetShortReportInSessionRange", NewTaxPassword,
                        {{P::FirstSessionNumber, 1}, {P::LastSessionNumber, 2}}),
            0);
  // 100 plus 250.50 is 350.50, summed over both shifts.
  EXPECT_EQ(caller.Summ1(), money("350.50"));
  EXPECT_EQ(caller.Summ3(), Currency());

  const QDateTime today = caller.LastSessionDate();
  ASSERT_EQ(asInspector("GetShortReportInDatesRange", NewTaxPassword,
                        {{P::FirstSessionDate, today}, {P::LastSessionDate, today}}),
            0);
  EXPECT_EQ(caller.Summ1(), money("350.50"));
}

TEST_F(FiscalMemoryTest, RangesThatHoldNothingOrRunBackwardsAreRefused) {
  registered();
  shiftWithSale("1");
  // Dates come from the host clock, not from deviceNow().
  const QDateTime today = QDateTime::currentDateTime();
  struct Case {
    const char* method;
    wire::Properties inputs;
    std::int32_t expected;
  };
  // A range that runs backwards gets its own code; a range in the right order that holds no shifts
  // gets FiscalMemoryNoData. Only shift 1 exists here.
  const Case cases[] = {
      {"FiscalReportForSessionRange",
       {{P::FirstSessionNumber, 3}, {P::LastSessionNumber, 2}},
       result::FirstShiftAfterLast},
      {"FiscalReportForSessionRange",
       {{P::FirstSessionNumber, 2}, {P::LastSessionNumber, 5}},
       result::FiscalMemoryNoData},
      {"GetShortReportInSessionRange",
       {{P::FirstSessionNumber, 5}, {P::LastSessionNumber, 1}},
       result::FirstShiftAfterLast},
      {"FiscalReportForDatesRange",
       {{P::FirstSessionDate, today.addDays(1)}, {P::LastSessionDate, today}},
       result::FirstDateAfterLast},
      {"GetShortReportInDatesRange",
       {{P::FirstSessionDate, today.addYears(-3)}, {P::LastSessionDate, today.addYears(-2)}},
       result::FiscalMemoryNoData},
  };
  for (const Case& c : cases)
    EXPECT_EQ(asInspector(c.method, NewTaxPassword, c.inputs), c.expected) << c.method;
}

TEST_F(FiscalMemoryTest, AFullReportPrintsAtThePrintersPaceAndCanBeInterrupted) {
  registered();
  for (const char* price : {"1", "2", "3", "4", "5"}) shiftWithSale(price);
  markTape();
  ASSERT_EQ(
      asInspector("FiscalReportForSessionRange", NewTaxPassword,
                  {{P::ReportType, true}, {P::FirstSessionNumber, 1}, {P::LastSessionNumber, 5}}),
      0);
  EXPECT_EQ(asInspector("PrintOperationalTaxReport", NewTaxPassword), result::WrongMode)
      << "the printer is busy with the report";
  ASSERT_EQ(asInspector("InterruptFullReport", NewTaxPassword), 0);
  const QString printed = newTape();
  EXPECT_TRUE(printed.contains("ОТЧЕТ ПРЕРВАН"));
  EXPECT_FALSE(printed.contains("ИТОГО")) << "the rest of the report is not printed";
  // With no report printing, there is nothing left to interrupt.
  EXPECT_EQ(asInspector("InterruptFullReport", NewTaxPassword), result::WrongMode);
  // Once the printer is free, the operational report prints.
  EXPECT_EQ(asInspector("PrintOperationalTaxReport", NewTaxPassword), 0);
  EXPECT_TRUE(newTape().contains("ОПЕРАТИВНЫЙ ОТЧЕТ НИ"));
}

TEST_F(FiscalMemoryTest, ThePointPositionIsChosenBeforeTheRegistration) {
  ASSERT_EQ(setSerial("4700000000123456"), 0);
  ASSERT_EQ(run("SetPointPosition", {{P::PointPosition, false}}), 0);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_FALSE(caller.PointPosition());
  ASSERT_EQ(run("SetPointPosition", {{P::PointPosition, true}}), 0);
  ASSERT_EQ(fiscalize(), 0);
  // After fiscalization the point position is fixed and keeps the value chosen before it.
  EXPECT_EQ(run("SetPointPosition", {{P::PointPosition, false}}), result::WrongMode);
  ASSERT_EQ(run("GetECRStatus"), 0);
  EXPECT_TRUE(caller.PointPosition());
}

}  // namespace
