#pragma once

#include "TPage.h"

class QSpinBox;

// "Тестовый чек": one receipt with many sales, each followed by text lines, to load the
// register; the port is held for the whole receipt.
class TfmTestReceipt : public TPage {
  Q_OBJECT

 public:
  explicit TfmTestReceipt(QWidget* parent = nullptr);

 private:
  void printReceipt();
  void sell(int sale);

  QSpinBox* seSaleCount = nullptr;
  QSpinBox* seLineCount = nullptr;
};
