#pragma once

#include "TParamPage.h"

class QLineEdit;

namespace Enrolla {

// The step for the name of the cashier who closes the fiscal storage archive: "Далее >"
// writes it into the operators' table, where the closing document takes it from.
class TfmBeforeCloseFN : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmBeforeCloseFN(QWidget* parent = nullptr);

  void Next() override;

 private:
  QLineEdit* edtCashier = nullptr;
};

}  // namespace Enrolla
