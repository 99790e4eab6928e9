#pragma once

#include "TParamPage.h"
#include "X5File.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Enrolla {

// The step that closes the fiscal storage archive, each time it is shown. A refused close
// is shown on the page in red and is no error: "Далее >" still returns to the choice of
// work. In X5 mode a successful close can be saved as the chain's closing file.
class TfmCloseFN : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmCloseFN(QWidget* parent = nullptr);

  void FormShow() override;

 private:
  void FillX5Params();
  void ShowX5Controls(bool visible);
  void SaveX5();

  TX5CloseFNRec FX5Params;
  QLabel* lblStatus = nullptr;
  QLabel* lblX5FactoryCode = nullptr;
  QLineEdit* edtX5FactoryCode = nullptr;
  QPushButton* btnSaveX5 = nullptr;
};

}  // namespace Enrolla
