/*
 * Runs a registration or re-registration report on the register. The reason code and, for a
 * registration, the time zone are set first. Then come the heading lines, the owner's details, the
 * automat number and the storage table settings, and last the report itself under a raised
 * timeout. The automat write and the report both pass through TDriver::Check, so a refusal stops
 * the run before the result lines are written.
 */
#include "FiscalizationReport.h"

#include "RegisterTables.h"
#include "ReportWriter.h"
#include "TDriver.h"

#include <QScopeGuard>

namespace {

// The storage takes its time over the report: a shorter wait would give up on it.
constexpr std::int32_t ReportTimeout = 10000;
constexpr std::int32_t FormatVersion105 = 2;  // above it the storage takes the change-reason set

void writeAutomatNumber(TDriver& driver, const QString& number) {
  // The automat table's number is read from the driver, not fixed, and the number is written to
  // row 1.
  driver.setTableNumber(driver.ReadIntParam(register_tables::TableNumberParam::Automat));
  driver.setRowNumber(1);
  driver.setFieldNumber(register_tables::AutomatNumber.field);
  driver.setValueOfFieldString(number);
  TDriver::Check(driver.WriteTable());
}

// The storage's own table, by the number the model gives it; re-registration too.
void writeStorageSettings(TDriver& driver, const FiscalizationReportParams& params) {
  using register_tables::ChangeReasons, register_tables::FormatVersion,
      register_tables::WorkModesEx;
  const std::int32_t table = driver.FSTableNumber();
  driver.WriteTableInt(table, 1, WorkModesEx.field, params.workModeEx);
  // The change-reason set is written only when the format version read from the register is above
  // 2.
  if (driver.ReadTableInt(FormatVersion.table, 1, FormatVersion.field) > FormatVersion105)
    driver.WriteTableInt(table, 1, ChangeReasons.field, std::int32_t(params.changeReasons));
}

std::int32_t buildWithLongTimeout(TDriver& driver, FiscalizationReportKind kind) {
  const std::int32_t timeout = driver.Timeout();
  // The timeout is only ever raised: a caller's longer timeout is kept as it is.
  if (timeout < ReportTimeout) driver.setTimeout(ReportTimeout);
  // The guard restores the caller's timeout even when the build call throws.
  const auto restore = qScopeGuard([&] { driver.setTimeout(timeout); });
  return kind == FiscalizationReportKind::Registration ? driver.FNBuildRegistrationReport()
                                                       : driver.FNBuildReregistrationReport();
}

}  // namespace

void buildFiscalizationReport(TDriver& driver, const FiscalizationReportParams& params,
                              ReportWriter& lines) {
  const bool registration = params.kind == FiscalizationReportKind::Registration;
  // Only a re-registration sets the reason code; a registration leaves the driver's current value
  // in place.
  if (!registration) driver.setRegistrationReasonCode(params.reasonCode);
  if (registration && params.timeZone) {
    using register_tables::TimeZone;
    driver.WriteTableInt(TimeZone.table, 1, TimeZone.field, *params.timeZone);
  }
  lines.heading(registration ? QStringLiteral("Сформировать отчет о регистрации ККТ")
                             : QStringLiteral("Сформировать отчет о перерегистрации"));
  lines.separator();
  driver.setINN(params.inn);
  driver.setKKTRegistrationNumber(params.kktRegistrationNumber);
  driver.setTaxType(params.taxType);
  driver.setWorkMode(params.workMode);
  if (params.automatNumber) writeAutomatNumber(driver, *params.automatNumber);
  // Models of type 2 skip the storage table settings altogether.
  if (!driver.IsModelType2()) writeStorageSettings(driver, params);
  TDriver::Check(buildWithLongTimeout(driver, params.kind));
  lines.labelled(QStringLiteral("Номер ФД"),
                 QString::number(std::uint32_t(driver.DocumentNumber())));
  lines.labelled(QStringLiteral("Фискальный признак"),
                 QString::number(std::uint32_t(driver.FiscalSign())));
}
