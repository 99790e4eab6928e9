#pragma once

#include "PrintFinishing.h"
#include "TPage.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Линия": a graphic line from hex data, or a black line of a chosen length.
class TfmPrintLine : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintLine(QWidget* parent = nullptr);

 private:
  void printLine();
  void printBlackLine();

  QLineEdit* edtLineData;
  QSpinBox* seLineNumber;
  QCheckBox* chbLineSwapBytes;
  print_finishing::RibbonBoxes ribbons;
  QSpinBox* seLineCount;
  QSpinBox* seByteCount;
};
