#pragma once

#include "TPage.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "PDF417": a PDF417 of a whole file, printed in one call.
class TfmPDF417 : public TPage {
  Q_OBJECT

 public:
  explicit TfmPDF417(QWidget* parent = nullptr);

 private:
  void openFile();
  void print();

  QComboBox* cbColumnCount;
  QSpinBox* seRowCount;
  QComboBox* cbModuleWidth;
  QComboBox* cbSymbolHeight;
  QSpinBox* seErrorCorrectionLevel;
  QComboBox* cbBarcodeAlignment;
  QCheckBox* chbCutPaper;
  QLineEdit* edtStatus;
  QByteArray fileData;
};
