#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

#include <functional>

class PageForm;
class ReportMemo;

// "Отчеты": shift opening and closing, the X and Z reports, the report buffer and the
// settlement state report. Every button clears the result box, then calls its method.
class TfmReports : public TPage {
  Q_OBJECT

 public:
  explicit TfmReports(QWidget* parent = nullptr);

 private:
  // Each button is named after its method: btnOpenSession.
  void addReportButton(PageForm& form, const QString& caption, DriverMethod method,
                       std::function<void()> action);
  void openSession();
  void buildCalculationStateReport();

  ReportMemo* memResult = nullptr;
};
