#pragma once

#include "TPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Штрихкод 2": barcodes printed by the printer's own barcode command, and a sample of
// every type.
class TfmPrintBarcodePrinter : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintBarcodePrinter(QWidget* parent = nullptr);

 private:
  void setLayout();
  void printBarcode();
  void printAll();
  void finish();

  QLineEdit* edtBarcode;
  QComboBox* cbBarcodeType;
  QSpinBox* seBarWidth;
  QSpinBox* seLineNumber;
  QSpinBox* seFontType;
  QSpinBox* seHRIPosition;
  QCheckBox* chbCutPaper;
  QCheckBox* chbPrintMaxWidth;
};
