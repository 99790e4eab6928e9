#pragma once

#include "TParamPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Enrolla {

// The registration details the retail chain's file does not carry: the cashier, the
// tax service's site, the sender, the format version and the re-registration's reason.
class TfmRegParamsX5 : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmRegParamsX5(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 private:
  QLineEdit* edtCashierName = nullptr;
  QLineEdit* edtCashierPosition = nullptr;
  QLineEdit* edtCashierINN = nullptr;
  QLineEdit* edtFNSSite = nullptr;
  QLineEdit* edtSenderEmail = nullptr;
  QComboBox* cbbFFD = nullptr;
  QLabel* lblReasonCode = nullptr;
  QComboBox* cbbReasonCode = nullptr;
};

}  // namespace Enrolla
