#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

class PageForm;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// "НИ": the tax inspector registers the fiscal memory, reads its registrations and prints
// the fiscal reports by dates or by shifts.
class TfmTaxOfficer : public TPage {
  Q_OBJECT

 public:
  explicit TfmTaxOfficer(QWidget* parent = nullptr);

 private:
  // Every action of the page: the inspector's confirmation, then the step.
  void addAction(PageForm& form, const QString& name, const QString& caption, DriverMethod method,
                 const std::function<void()>& step);
  void fiscalize();
  void fiscalizationParameters();
  void rangeDatesAndSessions();
  void reportForDates();
  void reportForSessions();
  void showRange();

  QLineEdit* edtNewPasswordTI;
  QLineEdit* edtRNM;
  QLineEdit* edtINN;
  QSpinBox* seRegistrationNumber;
  QLineEdit* edtFreeRegistration;
  QLineEdit* edtSessionNumber;
  QLineEdit* edtDate;
  QSpinBox* seFirstSessionNumber;
  QSpinBox* seLastSessionNumber;
  QDateEdit* dtpFirstSessionDate;
  QDateEdit* dtpLastSessionDate;
  QComboBox* cbReportType;
};
