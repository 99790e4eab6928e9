#pragma once

#include "TPage.h"

class QSpinBox;

// "Денежный ящик": opens a cash drawer.
class TfmCashDrawer : public TPage {
  Q_OBJECT

 public:
  explicit TfmCashDrawer(QWidget* parent = nullptr);

 private:
  void openDrawer();

  QSpinBox* seDrawer;
};
