#pragma once

#include "TParamPage.h"

class QLineEdit;

namespace Enrolla {

// The user's name, the operator, the address and place of settlements, the sender's
// e-mail and the cashier's INN.
class TfmUserParams : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmUserParams(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 private:
  void Validate();

  QLineEdit* edtUser = nullptr;
  QLineEdit* edtOperator = nullptr;
  QLineEdit* edtAddress = nullptr;
  QLineEdit* edtPaymentPlace = nullptr;
  QLineEdit* edtSenderEmail = nullptr;
  QLineEdit* edtCashierINN = nullptr;
};

}  // namespace Enrolla
