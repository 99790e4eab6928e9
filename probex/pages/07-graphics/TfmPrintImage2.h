#pragma once

#include "PrintFinishing.h"
#include "TPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Изображение из файла": the driver loads a picture file itself; rows are then printed.
class TfmPrintImage2 : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintImage2(QWidget* parent = nullptr);

 private:
  void open();
  void loadImage();
  void draw();
  void drawEx();

  QLineEdit* edtFileName;
  QCheckBox* chbCenterImage;
  QCheckBox* chbShowProgress;
  QSpinBox* seFirstLineNumber;
  QSpinBox* seLastLineNumber;
  print_finishing::RibbonBoxes ribbons;
  QLabel* Image;
};
