#pragma once

#include "TPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Штрихкод": barcodes the driver draws, as a graphic or as a printed line, and the
// printer's EAN-13.
class TfmPrintBarcode : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintBarcode(QWidget* parent = nullptr);

 private:
  void setBarcode();
  void printGraph();
  void printLine();
  void printEan13();
  void cut();

  QLineEdit* edtBarcode;
  QComboBox* cbBarcodeType;
  QSpinBox* seBarWidth;
  QComboBox* cbBarcodeAlignment;
  QComboBox* cbPrintBarcodeText;
  QSpinBox* seLineNumber;
  QSpinBox* seFirstLineNumber;
  QCheckBox* chbLineSwapBytes;
  QCheckBox* chbCutPaper;
  QCheckBox* chbPrintMaxWidth;
};
