#pragma once

#include "TParamPage.h"

class QComboBox;
class QLineEdit;

namespace Enrolla {

// The step where the register's parameters are saved as the retail chain's file.
class TfmKKTParamsX5 : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmKKTParamsX5(QWidget* parent = nullptr);

  void Next() override;

 private:
  QLineEdit* edtFactoryCode = nullptr;
  QLineEdit* edtAutomatNumber = nullptr;
  QComboBox* cbbModelFN = nullptr;
};

}  // namespace Enrolla
