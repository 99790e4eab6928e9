/*
 * Helpers that drive the register through its commands and read the answers back from caller. Each
 * helper first checks that the command returned 0, then reads the property that this call left on
 * caller, so every getter makes its own fresh call. registerStorage resets the storage and expects
 * life state 1, then builds a registration report and expects life state 3. Registration inputs
 * carry the admin properties, and the RNM is generated from the register's serial number.
 */
#include "FiscalFixture.h"

#include "RegistrationNumber.h"

using P = PropertyId;

QString FiscalTest::registerSerial() {
  EXPECT_EQ(result("ReadSerialNumber"), 0);
  return caller.SerialNumber();
}

void FiscalTest::resetStorage() {
  ASSERT_EQ(result("FNResetState", asAdmin({{P::RequestType, std::int32_t(0)}})), 0);
  ASSERT_EQ(lifeState(), 1);
}

wire::Properties FiscalTest::registrationWithRnm(const QString& inn, const QString& rnm,
                                                 int taxType) {
  return asAdmin({{P::INN, inn},
                  {P::KKTRegistrationNumber, rnm},
                  {P::TaxType, std::int32_t(taxType)},
                  {P::WorkMode, std::int32_t(0)}});
}

wire::Properties FiscalTest::registration(const QString& inn, int taxType, int workMode) {
  // The serial is read with a ReadSerialNumber call, so generating the RNM costs one extra command
  // before registration.
  const QString rnm =
      GenerateRNM(QStringLiteral("7"), inn, registerSerial(), RnmPadding::KeepLonger);
  wire::Properties inputs = registrationWithRnm(inn, rnm, taxType);
  // The requested work mode is appended after the WorkMode 0 that registrationWithRnm already puts
  // in the inputs.
  inputs.push_back({P::WorkMode, std::int32_t(workMode)});
  return inputs;
}

void FiscalTest::registerStorage() {
  resetStorage();
  ASSERT_EQ(result("FNBuildRegistrationReport", registration()), 0);
  ASSERT_EQ(lifeState(), 3);
}

int FiscalTest::lifeState() {
  EXPECT_EQ(result("FNGetStatus", asAdmin()), 0);
  return caller.FNLifeState();
}

std::uint32_t FiscalTest::lastDocumentNumber() {
  EXPECT_EQ(result("FNGetStatus", asAdmin()), 0);
  return std::uint32_t(caller.DocumentNumber());
}

std::uint32_t FiscalTest::issueReport() {
  EXPECT_EQ(result("FNBuildCalculationStateReport", asAdmin()), 0);
  return std::uint32_t(caller.DocumentNumber());
}

void FiscalTest::setTime(const QTime& time) {
  ASSERT_EQ(result("SetTime", asAdmin({{P::Time, QDateTime(QDate(2000, 1, 1), time)}})), 0);
}

void FiscalTest::moveDays(int days) {
  // The target is counted from the device's own date rather than the host's, and a negative count
  // moves back. The new date is set at midnight.
  const QDate target = deviceNow().date().addDays(days);
  const wire::Properties date = asAdmin({{P::Date, QDateTime(target, QTime(0, 0))}});
  // SetDate and then ConfirmDate are sent with the same inputs, and both must return 0.
  ASSERT_EQ(result("SetDate", date), 0);
  ASSERT_EQ(result("ConfirmDate", date), 0);
}

QDateTime FiscalTest::deviceNow() {
  EXPECT_EQ(result("GetECRStatus", asAdmin()), 0);
  // Date and time come back as separate properties, and each one contributes only its own part to
  // a UTC value.
  return QDateTime(caller.Date().date(), caller.Time().time(), Qt::UTC);
}

void FiscalTest::setOfd(bool enabled, int delaySeconds) {
  configure([&](RegisterSettings& settings) {
    settings.fiscalStorage.ofdEnabled = enabled;
    settings.fiscalStorage.ofdDelaySeconds = delaySeconds;
  });
}
