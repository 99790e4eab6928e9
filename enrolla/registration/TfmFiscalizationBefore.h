#pragma once

#include "TParamPage.h"
#include "TSlip.h"

class QLabel;
class QPlainTextEdit;

namespace Enrolla {

// The step that registers or re-registers the register with the data gathered: it shows
// the report of what is about to be written, and "Далее >" writes it.
class TfmFiscalizationBefore : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmFiscalizationBefore(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 private:
  TSlip FSlip;
  QLabel* lblInfo = nullptr;
  QPlainTextEdit* Memo = nullptr;
};

}  // namespace Enrolla
