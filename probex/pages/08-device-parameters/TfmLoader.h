#pragma once

#include "TPage.h"

class QLineEdit;

// "Загрузчик": the version of the register's boot loader.
class TfmLoader : public TPage {
  Q_OBJECT

 public:
  explicit TfmLoader(QWidget* parent = nullptr);

 private:
  void readVersion();

  QLineEdit* edtLoaderVersion = nullptr;
};
