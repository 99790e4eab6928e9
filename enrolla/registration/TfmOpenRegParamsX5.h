#pragma once

#include "TParamPage.h"

namespace Enrolla {

// The step where the registration parameters the retail chain prepared are read from its
// file.
class TfmOpenRegParamsX5 : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmOpenRegParamsX5(QWidget* parent = nullptr);

  void Next() override;
};

}  // namespace Enrolla
