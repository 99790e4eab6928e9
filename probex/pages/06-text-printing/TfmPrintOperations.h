#pragma once

#include "TPage.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

// "Операции": paper feed, the test run, the cut, continuing a stopped print, the journal.
class TfmPrintOperations : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintOperations(QWidget* parent = nullptr);

 private:
  void feedDocument();
  void startTest();
  void cutCheck();
  void journalOperation();

  QSpinBox* seStringQuantity;
  QCheckBox* chbUseReceiptRibbon;
  QCheckBox* chbUseJournalRibbon;
  QCheckBox* chbUseSlipDocument;
  QSpinBox* sePeriod;
  QComboBox* cbCutType;
  QComboBox* cbJrnOperationType;
};
