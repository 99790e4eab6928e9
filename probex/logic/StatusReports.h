#pragma once

class ReportWriter;
class TDriver;

// The two forms a status request is reported in: the long one of the "Запросы" page and
// the section of the full report, which shows numbers where the long one adds texts.
enum class StatusReportForm { Long, Full };

// What the register is, as far as the reports need to know; read from its model
// parameters.
struct StatusCapabilities {
  bool capFN = false;     // a fiscal storage instead of fiscal memory and a journal
  bool cashCore = false;  // a cash-core model
};

// After GetECRStatus: the mode, software, document and fiscal memory lines, the flags
// block and the fiscal memory flags. Lines of fiscal memory are left out for a register
// with a fiscal storage.
void addECRStatusLines(ReportWriter& report, TDriver& driver, StatusReportForm form,
                       const StatusCapabilities& caps);

// The long status report, after GetECRStatus returned 0; reads the model parameters it
// depends on (a failure to read one ends the action silently).
void addLongStatusReport(ReportWriter& report, TDriver& driver);

// After GetShortECRStatus: the mode lines and the measured values; the full report
// stops after the supply voltage and writes numbers in their plain form.
void addShortStatusLines(ReportWriter& report, TDriver& driver, StatusReportForm form);

// The short status report, after GetShortECRStatus returned 0.
void addShortStatusReport(ReportWriter& report, TDriver& driver);
