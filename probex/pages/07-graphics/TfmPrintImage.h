#pragma once

#include "PrintFinishing.h"
#include "RgbPicture.h"
#include "TPage.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Изображение": a picture made black and white on the computer, loaded into one of the
// device's graphics memories row by row or in blocks, and printed by rows.
class TfmPrintImage : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintImage(QWidget* parent = nullptr);

 private:
  void openPicture();
  void showPicture();
  void makeBlackAndWhite(RgbPicture (*convert)(const RgbPicture&));
  void loadRows();
  void loadExtended();
  void loadExtendedRows();
  void loadExtendedBlocks();
  void loadInOneCall();
  void load512();
  void draw();
  void drawEx();
  void drawScale();
  void printGraphics512();
  // Calls a load until it succeeds or the user stops: false when stopped.
  bool loadAsking(const std::function<std::int32_t()>& load);
  void setScales();
  int bufferType() const;

  QLabel* Image;
  QLabel* lblImageSize;
  QComboBox* cbGraphBufferType;
  QSpinBox* seFirstLineNumber;
  QSpinBox* seLastLineNumber;
  QLineEdit* edtVertScale;
  QLineEdit* edtHorizScale;
  print_finishing::RibbonBoxes ribbons;
  RgbPicture picture;
};
