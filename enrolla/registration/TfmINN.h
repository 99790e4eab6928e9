#pragma once

#include "TParamPage.h"

class QLabel;
class QLineEdit;

namespace Enrolla {

// The user's INN and the register's registration number; a re-registration without a
// new fiscal storage shows them from the register and keeps them.
class TfmINN : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmINN(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 private:
  QLineEdit* edtINN = nullptr;
  QLineEdit* edtRNM = nullptr;
  QLabel* lblInfo = nullptr;
};

}  // namespace Enrolla
