#pragma once

#include "TPage.h"

#include <QByteArray>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "2D штрихкод": two-dimensional barcodes from a string, or from a file loaded into the
// device in 64-byte blocks.
class Tfm2DBarcode : public TPage {
  Q_OBJECT

 public:
  explicit Tfm2DBarcode(QWidget* parent = nullptr);

  void UpdatePage() override;

 private:
  void showParameterLabels();
  void setBarcodeParameters();
  void openFile();
  void loadData();
  void printFromFile();
  void printString();
  void cut();

  QComboBox* cbBarcodeType;
  QSpinBox* seBarcodeDataLength;
  QSpinBox* seStartBlockNumber;
  std::array<QSpinBox*, 5> seBarcodeParameters{};
  std::array<QLabel*, 5> lblBarcodeParameters{};
  QComboBox* cbBarcodeAlignment;
  QCheckBox* chbCutPaper;
  QCheckBox* chkDelayedPrint;
  QLineEdit* edtStatus;
  QLineEdit* edtBarcode;
  QByteArray fileData;
};
