#pragma once

#include "TPage.h"

#include <functional>

class ReportMemo;
class ReportWriter;
class TDriver;

// "Запросы": the register's long and short status, its metrics and model parameters,
// the driver's version, the error texts and the serial number, each as a report in the
// memo; and the reset of the register's state and the driver's tables dialog.
class TfmDeviceStatus : public TPage {
  Q_OBJECT

 public:
  explicit TfmDeviceStatus(QWidget* parent = nullptr);

 private:
  using Report = std::function<void(ReportWriter&, TDriver&)>;

  // Empties the memo, builds the report and shows it at once; a failed first call
  // leaves the memo empty.
  void showReport(const Report& report);
  void showTables();

  ReportMemo* Memo;
};
