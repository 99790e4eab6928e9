/*
 * Tests registration of the fiscal storage. It covers the demonstration registration a new
 * register starts with, a fresh storage waiting in the first phase, and the registration report
 * with what it writes to table 18. It also checks that refusals leave the phase and numbering
 * untouched, that the automatic mode needs an automat number, how re-registrations are kept by
 * number, storage replacement, closing the fiscal mode, resetting a debug storage only, cancelling
 * an open document and the cash-core version choice. Most tests call methods through FiscalTest,
 * where result gives the method's code and caller exposes its outputs. Two tests build a
 * VirtualRegister directly on a temporary folder to see what a settings file, or its absence,
 * produces.
 */
#include "FiscalFixture.h"
#include "RegistrationNumber.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>

namespace {

using P = PropertyId;

// Admin inputs addressing a field of table 18 row 1, the storage table; used directly for reads.
wire::Properties storageTableField(int field) {
  return asAdmin({{P::TableNumber, std::int32_t(18)},
                  {P::RowNumber, std::int32_t(1)},
                  {P::FieldNumber, std::int32_t(field)}});
}

// Appends the value as a 32-bit integer to the field address so that WriteTable stores it.
wire::Properties writeStorageTableNumber(int field, std::int64_t value) {
  wire::Properties inputs = storageTableField(field);
  inputs.push_back({P::ValueOfFieldInteger, std::int32_t(value)});
  return inputs;
}

// A register built with no preparation already reports life state 3 and a registration whose RNM
// checks against its INN and serial.
TEST_F(FiscalTest, ANewRegisterComesWithADemonstrationRegistration) {
  EXPECT_EQ(lifeState(), 3);
  EXPECT_EQ(caller.FNSoftType(), 0);
  ASSERT_EQ(result("FNGetFiscalizationResult", asAdmin()), 0);
  EXPECT_EQ(caller.INN(), u"5001234561");
  EXPECT_TRUE(CheckRNM(caller.KKTRegistrationNumber(), caller.INN(), registerSerial()));
  ASSERT_EQ(result("FNGetFiscalizationResult", asAdmin()), 0);
  EXPECT_EQ(caller.TaxType(), 1);
  EXPECT_EQ(caller.DocumentNumber(), 1);
  EXPECT_EQ(caller.RegistrationReasonCode(), 0);
  ASSERT_EQ(result("FNGetOSUSupportStatus", asAdmin()), 0);
  EXPECT_EQ(caller.FNOSUSupportStatus(), 255) << "no extended conditions of use";
}

// Table 1, field 25: the first receipt opens the shift by itself.
std::int32_t opensShiftByItself(VirtualRegister& device) {
  PropertyBag properties;
  properties.setPassword(30);
  properties.setTableNumber(1);
  properties.setRowNumber(1);
  properties.setFieldNumber(25);
  EXPECT_EQ(device.callMethod("ReadTable", properties, {}, 2), 0);
  return properties.ValueOfFieldInteger();
}

// The settings file is written before the register is built, so the register reads Fresh=true at
// construction.
TEST(FiscalStorageSettings, FreshStartsInTheFirstPhase) {
  QTemporaryDir folder;
  QFile ini(QDir(folder.path()).filePath(QStringLiteral("register.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[FiscalStorage]\nFresh=true\n");
  ini.close();
  const auto device = std::make_shared<VirtualRegister>(folder.path());
  PropertyBag properties;
  properties.setPassword(30);
  ASSERT_EQ(device->callMethod("FNGetStatus", properties, {}, 2), 0);
  EXPECT_EQ(properties.FNLifeState(), 1);
  EXPECT_EQ(properties.DocumentNumber(), 0);
  EXPECT_EQ(opensShiftByItself(*device), 0) << "a register set up for registration waits for OpenSession";
}

// A first sale goes through on the register a user meets first: the demonstration
// register opens the shift with its first receipt.
TEST(FiscalStorageSettings, TheDemonstrationRegisterOpensTheShiftWithItsFirstReceipt) {
  // No settings file at all yields the demonstration register, whose table 1 field 25 reads 1.
  QTemporaryDir folder;
  const auto device = std::make_shared<VirtualRegister>(folder.path());
  EXPECT_EQ(opensShiftByItself(*device), 1);
}

TEST_F(FiscalTest, RegistrationIsStoredReadBackAndWrittenToTheStorageTable) {
  resetStorage();
  // Field 21 is written before registering and comes back as WorkModeEx 3.
  ASSERT_EQ(result("WriteTable", writeStorageTableNumber(21, 3)), 0);
  // Registers with a 12-digit INN, tax type 5 and work mode 0x22, all read back below.
  ASSERT_EQ(
      result("FNBuildRegistrationReport", registration(QStringLiteral("123456789047"), 5, 0x22)),
      0);
  const std::int32_t number = caller.DocumentNumber();
  const std::int32_t sign = caller.FiscalSign();
  EXPECT_EQ(number, 1);
  // The text form is the sign read as unsigned, so a negative int32 sign still appears as a
  // positive decimal number.
  EXPECT_EQ(caller.FiscalSignAsString(), QString::number(std::uint32_t(sign)));
  // The expected RNM is built from the same INN and the register's own serial.
  const QString rnm = GenerateRNM(QStringLiteral("7"), QStringLiteral("123456789047"),
                                  registerSerial(), RnmPadding::KeepLonger);

  ASSERT_EQ(result("FNGetFiscalizationResult", asAdmin()), 0);
  EXPECT_EQ(caller.INN(), u"123456789047");
  EXPECT_EQ(caller.KKTRegistrationNumber(), rnm);
  EXPECT_EQ(caller.TaxType(), 5);
  EXPECT_EQ(caller.WorkMode(), 0x22);
  EXPECT_EQ(caller.WorkModeEx(), 3);
  EXPECT_EQ(caller.DocumentNumber(), number);
  EXPECT_EQ(caller.FiscalSign(), sign);
  EXPECT_EQ(lifeState(), 3);

  ASSERT_EQ(result("FNGetSerial", asAdmin()), 0);
  const QString storageSerial = caller.SerialNumber();
  const std::pair<int, QString> texts[] = {
      {2, QStringLiteral("123456789047")}, {3, rnm}, {4, storageSerial}};
  // Fields 2, 3 and 4 of table 18 hold the INN, the RNM and the storage serial.
  for (const auto& [field, text] : texts) {
    ASSERT_EQ(result("ReadTable", storageTableField(field)), 0);
    EXPECT_EQ(caller.ValueOfFieldString(), text) << field;
  }
  ASSERT_EQ(result("ReadTable", storageTableField(23)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 5) << "the tax systems";
  ASSERT_EQ(result("ReadTable", storageTableField(1)), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), registerSerial()) << "the register's serial number";
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  EXPECT_EQ(caller.INN(), u"123456789047");
}

TEST_F(FiscalTest, RefusalsInTheFirstPhaseChangeNothing) {
  resetStorage();
  const QString serial = registerSerial();
  const QString otherRnm = GenerateRNM(QStringLiteral("7"), QString::fromUtf16(Inn),
                                       QStringLiteral("0044000000000001"), RnmPadding::KeepLonger);
  struct Case {
    const char* method;
    wire::Properties inputs;
    std::int32_t code;
  };
  // Two INNs are refused as invalid, an RNM made for another serial is refused, and tax values 0
  // and 64 are refused as parameters. Calls that need a registered storage or an open report fail
  // with a wrong state, report type 5 is refused and password 1 is rejected.
  const Case cases[] = {
      {"FNBuildRegistrationReport", registration(QStringLiteral("1234567895")), result::InvalidInn},
      {"FNBuildRegistrationReport", registration(QStringLiteral("12345678904")),
       result::InvalidInn},
      {"FNBuildRegistrationReport", registrationWithRnm(QString::fromUtf16(Inn), otherRnm),
       result::InvalidRegistrationNumber},
      {"FNBuildRegistrationReport", registration(QString::fromUtf16(Inn), 0),
       result::InvalidParameters},
      {"FNBuildRegistrationReport", registration(QString::fromUtf16(Inn), 64),
       result::InvalidParameters},
      {"FNBuildReregistrationReport", registration(), result::FNWrongState},
      {"FNBeginRegistrationReport", asAdmin({{P::ReportTypeInt, std::int32_t(1)}}),
       result::FNWrongState},
      {"FNBeginRegistrationReport", asAdmin({{P::ReportTypeInt, std::int32_t(5)}}),
       result::InvalidParameters},
      {"FNBeginCloseFiscalMode", asAdmin(), result::FNWrongState},
      {"FNCloseFiscalMode", asAdmin(), result::FNWrongState},
      {"FNBuildCalculationStateReport", asAdmin(), result::FNWrongState},
      {"FNSendTag",
       asAdmin({{P::TagNumber, std::int32_t(1203)},
                {P::TagType, std::int32_t(7)},
                {P::TagValueStr, QStringLiteral("1")}}),
       result::FNWrongState},
      {"FNGetFiscalizationResult", asAdmin(), result::FNNoData},
      {"FNBuildRegistrationReport", asAdmin({{P::Password, std::int32_t(1)}}),
       result::WrongPassword},
  };
  // After every refusal the storage must still be in phase 1 with no document and none open.
  for (const Case& c : cases) {
    EXPECT_EQ(result(c.method, c.inputs), c.code) << c.method;
    EXPECT_EQ(lifeState(), 1) << c.method;
    EXPECT_EQ(caller.DocumentNumber(), 0) << c.method;
    EXPECT_EQ(caller.FNCurrentDocument(), 0) << c.method;
  }
  // No refusal changes the register's serial.
  EXPECT_EQ(registerSerial(), serial);
}

// An automat's register names the automat in its registration (1036): without the number
// in its table the automatic mode is refused and nothing is issued, in a re-registration too.
TEST_F(FiscalTest, TheAutomaticModeIsRegisteredOnlyWithTheAutomatNumber) {
  // Bit 0x04 of the work mode is the automatic mode.
  constexpr int AutomaticMode = 0x04;
  const auto writeAutomatNumber = [this](const QString& text) {
    ASSERT_EQ(result("WriteTable", asAdmin({{P::TableNumber, std::int32_t(24)},
                                            {P::RowNumber, std::int32_t(1)},
                                            {P::FieldNumber, std::int32_t(1)},
                                            {P::ValueOfFieldString, text}})),
              0);
  };
  resetStorage();
  struct Case {
    QString number;
    bool registered;
  };
  // An empty number and one of spaces are both refused; only A-17 registers, and it comes last
  // because a success ends the first phase.
  const Case cases[] = {
      {QString(), false}, {QStringLiteral("   "), false}, {QStringLiteral("A-17"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number.toStdString());
    writeAutomatNumber(c.number);
    const wire::MethodAnswer answer =
        call("FNBuildRegistrationReport", registration(QString::fromUtf16(Inn), 1, AutomaticMode));
    if (!c.registered) {
      // The refusal's description must name the missing automat number.
      EXPECT_EQ(answer.result, result::FNBadParameters);
      EXPECT_TRUE(valueOf<QString>(answer, P::ResultCodeDescription)
                      .contains(QStringLiteral("нет номера автомата")));
    }
    EXPECT_EQ(lifeState(), c.registered ? 3 : 1);
    EXPECT_EQ(lastDocumentNumber(), c.registered ? 1u : 0u);
  }

  // With the number cleared, a re-registration that keeps the automatic mode is refused and issues
  // nothing, while one with work mode 0 goes through.
  writeAutomatNumber(QString());
  auto reregistration = registration(QString::fromUtf16(Inn), 1, AutomaticMode);
  reregistration.push_back({P::RegistrationReasonCode, std::int32_t(3)});
  EXPECT_EQ(result("FNBuildReregistrationReport", reregistration), result::FNBadParameters);
  EXPECT_EQ(lastDocumentNumber(), 1u);
  auto leavingTheAutomat = registration(QString::fromUtf16(Inn), 1, 0);
  leavingTheAutomat.push_back({P::RegistrationReasonCode, std::int32_t(3)});
  EXPECT_EQ(result("FNBuildReregistrationReport", leavingTheAutomat), 0)
      << "outside the automatic mode the number is not needed";
}

TEST_F(FiscalTest, RefusalsInFiscalMode) {
  registerStorage();
  struct Case {
    const char* method;
    wire::Properties inputs;
    std::int32_t code;
  };
  // Registering again or beginning a registration report is refused in fiscal mode; reason 1,
  // which the replacement test ties to a replaced storage, and reset type 5 are refused as
  // parameters.
  const Case cases[] = {
      {"FNBuildRegistrationReport", registration(), result::FNWrongState},
      {"FNBeginRegistrationReport", asAdmin({{P::ReportTypeInt, std::int32_t(0)}}),
       result::FNWrongState},
      {"FNBuildReregistrationReport",
       [&] {
         auto inputs = registration();
         inputs.push_back({P::RegistrationReasonCode, std::int32_t(1)});
         return inputs;
       }(),
       result::FNBadParameters},
      {"FNResetState", asAdmin({{P::RequestType, std::int32_t(5)}}), result::FNBadParameters},
  };
  // Each refusal must leave life state 3 and the registration as document 1.
  for (const Case& c : cases) {
    EXPECT_EQ(result(c.method, c.inputs), c.code) << c.method;
    EXPECT_EQ(lifeState(), 3) << c.method;
    EXPECT_EQ(caller.DocumentNumber(), 1) << c.method;
  }
}

TEST_F(FiscalTest, ReregistrationKeepsEveryRegistrationByNumber) {
  registerStorage();
  // Field 22 holds the extended reasons (8 here); the re-registration reads it as
  // RegistrationReasonCodeEx and then clears it.
  ASSERT_EQ(result("WriteTable", writeStorageTableNumber(22, 1 << 3)), 0);
  auto inputs = registration(QString::fromUtf16(Inn), 2);
  inputs.push_back({P::RegistrationReasonCode, std::int32_t(3)});
  ASSERT_EQ(result("FNBuildReregistrationReport", inputs), 0);
  EXPECT_EQ(caller.DocumentNumber(), 2);

  ASSERT_EQ(result("FNGetFiscalizationResult", asAdmin()), 0);
  EXPECT_EQ(caller.RegistrationReasonCode(), 3);
  EXPECT_EQ(caller.RegistrationReasonCodeEx(), 1 << 3);
  EXPECT_EQ(caller.TaxType(), 2);
  ASSERT_EQ(result("ReadTable", storageTableField(22)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 0) << "the reasons stated are used up";
  // Registration number 1 still returns the first registration: document 1, tax 1, reason 0.
  ASSERT_EQ(result("FNGetFiscalizationResultByNumber",
                   asAdmin({{P::RegistrationNumber, std::int32_t(1)}})),
            0);
  EXPECT_EQ(caller.DocumentNumber(), 1);
  EXPECT_EQ(caller.TaxType(), 1);
  EXPECT_EQ(caller.RegistrationReasonCode(), 0);
  // Only two registrations exist, so number 3 has no data.
  EXPECT_EQ(result("FNGetFiscalizationResultByNumber",
                   asAdmin({{P::RegistrationNumber, std::int32_t(3)}})),
            result::FNNoData);
  ASSERT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, std::int32_t(2)}})), 0);
  EXPECT_EQ(caller.DocumentType(), 11);
  ASSERT_EQ(result("FNGetExpirationTime", asAdmin()), 0);
  EXPECT_EQ(caller.RegistrationNumber(), 2);
  // After two registrations, ten free registrations remain.
  EXPECT_EQ(caller.FreeRegistration(), 10);
  const QDate expires = caller.Date().date();
  EXPECT_GT(expires, deviceNow().date().addMonths(14));
}

TEST_F(FiscalTest, AReplacedStorageIsReregisteredForTheNewStorage) {
  registerStorage();
  ASSERT_EQ(result("FNGetSerial", asAdmin()), 0);
  const QString oldSerial = caller.SerialNumber();
  const QString newSerial = QStringLiteral("9990000000000042");
  // Naming a new serial in the settings swaps in a fresh storage in phase 1 that numbers from 1.
  configure([&](RegisterSettings& settings) { settings.fiscalStorage.replace = newSerial; });
  ASSERT_EQ(result("FNGetSerial", asAdmin()), 0);
  EXPECT_EQ(caller.SerialNumber(), newSerial);
  EXPECT_EQ(lifeState(), 1);
  EXPECT_EQ(caller.DocumentNumber(), 0) << "a new storage numbers from 1";

  auto wrongReason = registration();
  wrongReason.push_back({P::RegistrationReasonCode, std::int32_t(2)});
  // A re-registration with reason 2 is refused on the new storage.
  EXPECT_EQ(result("FNBuildReregistrationReport", wrongReason), result::FNBadParameters);

  // Beginning report type 1 opens a document that FNGetStatus reports as 18, and tag 1203 is sent
  // into it.
  ASSERT_EQ(result("FNBeginRegistrationReport", asAdmin({{P::ReportTypeInt, std::int32_t(1)}})), 0);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  EXPECT_EQ(caller.FNCurrentDocument(), 18);
  ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1203)},
                                         {P::TagType, std::int32_t(7)},
                                         {P::TagValueStr, QStringLiteral("500100732259")}})),
            0);
  // The registration that follows records reason 1, with bit 0 of the extended reasons set.
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  ASSERT_EQ(result("FNGetFiscalizationResult", asAdmin()), 0);
  EXPECT_EQ(caller.RegistrationReasonCode(), 1);
  EXPECT_EQ(caller.RegistrationReasonCodeEx() & 1, 1) << "reason 1: the storage was replaced";
  ASSERT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(0)},
                                                     {P::DocumentNumber, std::int32_t(1)},
                                                     {P::ShowTagNumber, true}})),
            0);
  // The printed document 1 must carry tag 1203 sent before the report.
  EXPECT_TRUE(caller.StringForPrinting().contains(u"[1203] ИНН кассира: 500100732259"))
      << caller.StringForPrinting().toStdString();

  // The same setting read again replaces nothing; a storage already used is not taken back.
  configure([&](RegisterSettings& settings) { settings.fiscalStorage.replace = newSerial; });
  EXPECT_EQ(lifeState(), 3);
  // Naming the old serial does not bring it back; the new storage stays.
  configure([&](RegisterSettings& settings) { settings.fiscalStorage.replace = oldSerial; });
  ASSERT_EQ(result("FNGetSerial", asAdmin()), 0);
  EXPECT_EQ(caller.SerialNumber(), newSerial);
}

TEST_F(FiscalTest, ClosingTheFiscalModeEndsTheStorageWorkUntilReset) {
  registerStorage();
  // The OFD is off, so the closing document stays unconfirmed and the storage stops at state 7.
  setOfd(false, 0);
  ASSERT_EQ(result("FNBeginCloseFiscalMode", asAdmin()), 0);
  ASSERT_EQ(result("FNCloseFiscalMode", asAdmin()), 0);
  const std::int32_t closing = caller.DocumentNumber();
  EXPECT_EQ(lifeState(), 7);
  ASSERT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, closing}})), 0);
  EXPECT_EQ(caller.DocumentType(), 6);
  EXPECT_EQ(caller.INN(), QString::fromUtf16(Inn));
  // A closed storage refuses new documents, a second close and a new registration.
  EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), result::FNWrongState);
  EXPECT_EQ(result("FNCloseFiscalMode", asAdmin()), result::FNWrongState);
  EXPECT_EQ(result("FNBuildRegistrationReport", registration()), result::FNWrongState);

  // Once the OFD confirms everything, the state moves to 15.
  setOfd(true, 0);
  EXPECT_EQ(lifeState(), 15) << "every document reached the OFD";

  // Resetting clears the registration, its documents and the INN in table 18.
  resetStorage();
  EXPECT_EQ(result("FNGetFiscalizationResult", asAdmin()), result::FNNoData);
  EXPECT_EQ(result("FNFindDocument", asAdmin({{P::DocumentNumber, std::int32_t(1)}})),
            result::FNNoData);
  ASSERT_EQ(result("ReadTable", storageTableField(2)), 0);
  EXPECT_EQ(caller.ValueOfFieldString(), QString());
}

TEST_F(FiscalTest, OnlyADebugStorageCanBeReset) {
  // With debug turned off, FNResetState is not known at all and the registration stays.
  configure([](RegisterSettings& settings) { settings.fiscalStorage.debug = false; });
  EXPECT_EQ(result("FNResetState", asAdmin({{P::RequestType, std::int32_t(0)}})),
            result::FNUnknownCommand);
  EXPECT_EQ(lifeState(), 3);
  ASSERT_EQ(result("FNGetVersion", asAdmin()), 0);
  EXPECT_EQ(caller.FNSoftType(), 1);
}

TEST_F(FiscalTest, ACancelledDocumentLeavesNothingBehind) {
  resetStorage();
  ASSERT_EQ(result("FNBeginRegistrationReport", asAdmin({{P::ReportTypeInt, std::int32_t(0)}})), 0);
  ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1203)},
                                         {P::TagType, std::int32_t(7)},
                                         {P::TagValueStr, QStringLiteral("500100732259")}})),
            0);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  // The open registration report and the tag it received both show in the status.
  EXPECT_EQ(caller.FNCurrentDocument(), 1);
  EXPECT_EQ(caller.FNDocumentData(), 1);
  // Cancelling clears both, and the later registration carries no cashier INN.
  ASSERT_EQ(result("FNCancelDocument", asAdmin()), 0);
  ASSERT_EQ(result("FNGetStatus", asAdmin()), 0);
  EXPECT_EQ(caller.FNCurrentDocument(), 0);
  EXPECT_EQ(caller.FNDocumentData(), 0);
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  ASSERT_EQ(result("FNGetDocumentAsString", asAdmin({{P::RequestDocumentType, std::int32_t(1)},
                                                     {P::RegistrationNumber, std::int32_t(1)}})),
            0);
  EXPECT_FALSE(caller.StringForPrinting().contains(u"ИНН кассира"));
}

}  // namespace

namespace {

// Admin inputs addressing table 10 row 1; reads pass 0 as the value.
wire::Properties cashCoreField(int field, std::int32_t value) {
  return asAdmin({{PropertyId::TableNumber, std::int32_t(10)},
                  {PropertyId::RowNumber, std::int32_t(1)},
                  {PropertyId::FieldNumber, std::int32_t(field)},
                  {PropertyId::ValueOfFieldInteger, value}});
}

// A cash core keeps the version a registration states in its own table (field 29, where
// 0 stands for "1.0 new") and works in it afterwards (field 4).
TEST_F(FiscalTest, ACashCoreRegistersInTheVersionOfItsOwnTable) {
  // The cashcore profile is set before any storage is reset or registered.
  configure([](RegisterSettings& settings) { settings.profile = QStringLiteral("cashcore"); });
  // Each version written to field 29 is the one the register works in afterwards, read from field
  // 4.
  const std::pair<std::int32_t, std::int32_t> versions[] = {{2, 2}, {4, 4}};
  for (const auto& [written, registered] : versions) {
    SCOPED_TRACE(written);
    // Every pass starts from a reset storage, so each registration is the first.
    resetStorage();
    ASSERT_EQ(result("WriteTable", cashCoreField(29, written)), 0);
    ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
    ASSERT_EQ(result("ReadTable", cashCoreField(4, 0)), 0);
    EXPECT_EQ(caller.ValueOfFieldInteger(), registered);
  }
}

}  // namespace
