#pragma once

#include "TParamPage.h"
#include "TSlip.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Enrolla {

// The step that reads the registration back from the register and shows, prints and
// saves its report: what the fiscal storage holds, not what was typed.
class TfmFiscalizationInfo : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmFiscalizationInfo(QWidget* parent = nullptr);

  void FormShow() override;

 private:
  void ReadResult();
  void ShowReport();
  // The characters in a line of the register's first font.
  int LineWidth();
  void PrintReport();
  void SaveReport();
  void SaveX5();

  TSlip FSlip;
  QLabel* lbl1 = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnSaveX5 = nullptr;
};

}  // namespace Enrolla
