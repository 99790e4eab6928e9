#pragma once

#include "TParamPage.h"

namespace Enrolla {

// The step that prints the report on the current state of settlements: "Далее >" has
// the fiscal storage build it and returns to the choice of work.
class TfmCalculationStateReport : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmCalculationStateReport(QWidget* parent = nullptr);

  void Next() override;
};

}  // namespace Enrolla
