/*
 * Writes the sections of a device information report through a ReportWriter. Each section opens
 * with addHeading, then adds lines that line up by a label width of its own. The model parameter
 * and error description sections first set an index or code on the driver and then call a read
 * command. The driver's properties are read back only after that call. A non-zero result from the
 * read stops the loop and keeps the lines already written. The serial number goes through
 * TDriver::Check before any line is added.
 */
#include "DeviceInfoReports.h"

#include "PageTexts.h"
#include "ReportWriter.h"
#include "StatusTexts.h"
#include "TDriver.h"

namespace {

// The label widths of the three labelled sections, so the values of one section start in the same
// column.
constexpr int MetricsLabelWidth = 20;
constexpr int ModelParamLabelWidth = 44;
constexpr int DriverVersionLabelWidth = 14;
// The error loop runs from 0 through this code inclusive, so it covers 256 codes, each printed as
// two hex digits.
constexpr int LastErrorCode = 255;

// An empty line before the framed heading keeps each section apart from the one before it.
void addHeading(ReportWriter& report, const QString& heading) {
  report.raw(QString());
  report.separator();
  report.heading(heading);
  report.separator();
}

// Boolean parameter values read as the report's yes/no text, and any other kind of DriverValue
// goes through valueToText.
QString modelParamValueText(const DriverValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return ReportWriter::yesNoText(*flag);
  return valueToText(value);
}

}  // namespace

void addDeviceMetricsLines(ReportWriter& report, TDriver& driver, CodePageForm form) {
  addHeading(report, QStringLiteral("Параметры принтера:"));
  // The number always comes first. WithName appends the translated name after a comma, so code
  // page 866 would read "866, " and its name.
  QString codePage = QString::number(driver.UCodePage());
  if (form == CodePageForm::WithName)
    codePage += QStringLiteral(", ") + PageTexts::translate(driver.UCodePageText());
  // One lambda, so every metrics line shares MetricsLabelWidth.
  const auto line = [&](const QString& label, const QString& value) {
    report.labelled(label, value, MetricsLabelWidth);
  };
  line(QStringLiteral("Кодовая страница"), codePage);
  line(QStringLiteral("Описание устройства"), driver.UDescription());
  line(QStringLiteral("Версия протокола"), QString::number(driver.UMajorProtocolVersion()));
  line(QStringLiteral("Подверсия протокола"), QString::number(driver.UMinorProtocolVersion()));
  line(QStringLiteral("Тип устройства"), QString::number(driver.UMajorType()));
  line(QStringLiteral("Подтип устройства"), QString::number(driver.UMinorType()));
  line(QStringLiteral("Модель устройства"), QString::number(driver.UModel()));
}

void addModelParamsReport(ReportWriter& report, TDriver& driver) {
  addHeading(report, QStringLiteral("Параметры Модели:"));
  const std::int32_t count = driver.ModelParamCount();
  for (std::int32_t index = 0; index < count; ++index) {
    // The index must be set before ReadModelParam, whose number, description and value are then
    // taken from the driver. A failed read returns at once, and later parameters are not tried.
    driver.setModelParamIndex(index);
    if (driver.ReadModelParam() != 0) return;
    // The number is right-aligned in four characters: parameter 7 reads "   7. " followed by its
    // description.
    const QString label = QStringLiteral("%1. %2")
                              .arg(driver.ModelParamNumber(), 4)
                              .arg(PageTexts::translate(driver.ModelParamDescription()));
    report.labelled(label, modelParamValueText(driver.ModelParamValue()), ModelParamLabelWidth);
  }
}

void addDriverVersionReport(ReportWriter& report, TDriver& driver) {
  addHeading(report, QStringLiteral("Версия драйвера:"));
  const auto line = [&](const QString& label, const QString& value) {
    report.labelled(label, value, DriverVersionLabelWidth);
  };
  line(QStringLiteral("Версия"), QString::number(driver.DriverMajorVersion()));
  line(QStringLiteral("Подверсия"), QString::number(driver.DriverMinorVersion()));
  line(QStringLiteral("Релиз"), QString::number(driver.DriverRelease()));
  line(QStringLiteral("Сборка"), QString::number(driver.DriverBuild()));
  line(QStringLiteral("Полная версия"), driver.DriverVersion());
}

void addErrorDescriptionsReport(ReportWriter& report, TDriver& driver) {
  addHeading(report, QStringLiteral("Описания ошибок"));
  for (std::int32_t code = 0; code <= LastErrorCode; ++code) {
    // The code is set before ReadErrorDescription, which fills ErrorDescription for it.
    driver.setErrorCode(code);
    if (driver.ReadErrorDescription() != 0) return;
    // The code prints as two lower-case hex digits, so code 10 gives " 0a: " and its text.
    report.raw(QStringLiteral(" %1: %2")
                   .arg(code, 2, 16, QLatin1Char('0'))
                   .arg(PageTexts::translate(driver.ErrorDescription())));
  }
}

void addSerialNumberReport(ReportWriter& report, TDriver& driver) {
  // Check comes before the report line, so the line follows only a read that Check lets through.
  TDriver::Check(driver.ReadSerialNumber());
  report.labelled(QStringLiteral("Заводской номер"),
                  StatusTexts::serialNumberText(driver.SerialNumber()));
}
