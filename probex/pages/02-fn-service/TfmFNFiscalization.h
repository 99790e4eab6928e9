#pragma once

#include "FiscalizationReport.h"
#include "TPage.h"

#include <QList>

#include <cstdint>

class PageForm;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ReportMemo;
class ReportWriter;

// "Фискализация ФН": registers the register with its fiscal storage and re-registers it
// (buildFiscalizationReport from the page's fields), reads back the registration totals and
// registration documents the storage holds, and shows them as aligned lines. The tax
// systems and work modes are check boxes whose bit sets stand beside them.
class TfmFNFiscalization : public TPage {
  Q_OBJECT

 public:
  explicit TfmFNFiscalization(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addFields(PageForm& form);
  void addModeBoxes(PageForm& form);
  void addButtons(PageForm& form);

  void taxBoxClicked();
  void modeBoxClicked();
  void UpdateForm();
  void timeZoneChanged();
  void chooseReasons();

  // The question about the modes that need the extended conditions of use; false when
  // the user cancels.
  bool CheckAndQueryforOSU();
  void checkInn();
  std::uint32_t reasonCodeEx();
  void beginRegistration();
  void buildReport(FiscalizationReportKind kind);
  FiscalizationReportParams readReportParams(FiscalizationReportKind kind);
  void getFiscalizationResult();
  void getFiscalizationResultByNumber();
  void showTotals(const QString& ofdInn, int workModeEx);
  void requestDocument();
  void requestTag();

  static int bitsOf(const QList<QCheckBox*>& boxes, const QList<int>& bits);
  static void setBits(const QList<QCheckBox*>& boxes, const QList<int>& bits, int value);

  QComboBox* cbINNType = nullptr;
  QLineEdit* edtINN = nullptr;
  QLineEdit* edtKKTRegistrationNumber = nullptr;
  QLineEdit* edtTaxType = nullptr;
  QLineEdit* edtWorkMode = nullptr;
  QLineEdit* edtWorkModeEx = nullptr;
  QLineEdit* edtAutomatNumber = nullptr;
  QComboBox* cbReportTypeInt = nullptr;
  QComboBox* cbReasonCode = nullptr;
  QLineEdit* edtReasonCodeEx = nullptr;
  QComboBox* cbTimeZone = nullptr;
  QLabel* lblTimeZone = nullptr;
  QLineEdit* edtRegistrationNumber = nullptr;
  QLineEdit* edtTagNumber = nullptr;
  ReportMemo* Memo = nullptr;
  QList<QCheckBox*> taxBoxes;
  QList<QCheckBox*> workModeBoxes;
  QList<QCheckBox*> workModeExBoxes;
};
