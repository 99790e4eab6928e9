#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

class PageForm;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// "НИ 2": the protected journal's short reports by shifts or dates and the parameters of
// its activations, each after the inspector's confirmation.
class TfmTaxOfficer2 : public TPage {
  Q_OBJECT

 public:
  explicit TfmTaxOfficer2(QWidget* parent = nullptr);

 private:
  void addAction(PageForm& form, const QString& name, const QString& caption, DriverMethod method,
                 const std::function<void()>& step);
  void reportForSessions();
  void reportForDates();
  void activationParameters();
  void showReport(std::int32_t resultCode);
  void clearResults();

  QSpinBox* seFirstSessionNumber;
  QSpinBox* seLastSessionNumber;
  QDateEdit* dtpFirstSessionDate;
  QDateEdit* dtpLastSessionDate;
  QSpinBox* seRegistrationNumber;
  QLineEdit* edtSessionNumber;
  QLineEdit* edtSumm1;
  QLineEdit* edtSumm2;
  QLineEdit* edtSumm3;
  QLineEdit* edtSumm4;
  QLineEdit* edtECRDate;
  QLineEdit* edtEKLZNumber;
};
