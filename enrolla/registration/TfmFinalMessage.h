#pragma once

#include "TParamPage.h"

class QLabel;

namespace Enrolla {

// The end of a pass; "Далее >" returns to the start. After the OFD setup it shows the
// servers the register now holds, read back from it.
class TfmFinalMessage : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmFinalMessage(QWidget* parent = nullptr);

  void FormShow() override;

 private:
  QLabel* lblInfo = nullptr;
};

}  // namespace Enrolla
