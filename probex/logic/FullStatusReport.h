#pragma once

#include <QString>

#include <functional>

class ReportWriter;
class TDriver;

// The full status report: status, short status, device metrics, every device table
// field by field, the cash registers and the operation registers. It runs on the user
// interface thread and lets pending events run between its steps, so that the user can
// stop it.
class FullStatusReport {
 public:
  struct Hooks {
    // Runs the user interface's pending events.
    std::function<void()> processEvents;
    // True once the user asked the report to stop.
    std::function<bool()> stopRequested;
  };

  // The last line of a report the user stopped.
  static QString declinedByUserText();
  // The last line of a report that a cash register read ended.
  static QString stoppedByErrorText(std::int32_t code, const QString& description);
  // The last line of a report that a failed driver call ended: the silent abort's text.
  static QString silentAbortText();

  FullStatusReport(TDriver& driver, ReportWriter& report, Hooks hooks);

  // Writes the whole report. A stop or a failed driver call ends it early, with its
  // message as the last line, and the result is false; any other failure propagates.
  bool run();

 private:
  void statusSection();
  void shortSection();
  void metricsSection();
  void tablesSection();
  // False when the sweep ends with this table: it does not exist, or a call failed.
  bool addTable(std::int32_t table);
  void cashRegistersSection();
  void operationRegistersSection();

  // Lets pending events run, ends the report when the user asked to stop, then checks
  // the driver's result code.
  void step(std::int32_t resultCode);
  void stopIfRequested();

  TDriver& FDriver;
  ReportWriter& FReport;
  Hooks FHooks;
  bool FCapFN = false;
};
