#pragma once

class ReportWriter;
class TDriver;

// How the code page line of the device metrics reads: with the code page's name (the
// "Запросы" page) or its number alone (the full report).
enum class CodePageForm { WithName, NumberOnly };

// After GetDeviceMetrics: the printer's code page, description, protocol, type and model.
void addDeviceMetricsLines(ReportWriter& report, TDriver& driver, CodePageForm form);

// After GetDeviceMetrics: every model parameter in turn; a parameter that cannot be read
// ends the list with what was read so far.
void addModelParamsReport(ReportWriter& report, TDriver& driver);

// The driver's own version; no device command.
void addDriverVersionReport(ReportWriter& report, TDriver& driver);

// After GetDeviceMetrics: the register's text for each error code 00 to ff; a code it
// cannot describe ends the list.
void addErrorDescriptionsReport(ReportWriter& report, TDriver& driver);

// Reads the serial number and reports it. A failed read ends the action silently, so
// that no serial number left over from an earlier call is shown as the register's.
void addSerialNumberReport(ReportWriter& report, TDriver& driver);
