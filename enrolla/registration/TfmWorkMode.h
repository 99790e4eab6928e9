#pragma once

#include "TParamPage.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Enrolla {

// The tax systems, work modes, extended modes and agent kinds as boxes over their bit
// sets, the automat's number, the re-registration's reasons and the time zone.
class TfmWorkMode : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmWorkMode(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

  // One box per bit; a bit without a box is null.
  using Boxes = std::array<QCheckBox*, 8>;

 private:
  void EnableControls();
  void FillBoxes();
  void FillFromRegister();
  void ChooseReasonCodes();
  void AutomaticModeClicked();
  bool AcceptOSU();
  void Validate();

  Boxes chkTax{};
  Boxes chkWorkMode{};
  Boxes chkWorkModeEx{};
  Boxes chkAgent{};
  QGroupBox* gbAgent = nullptr;
  QLineEdit* edtAutomatNumber = nullptr;
  QLabel* lblReasonCode = nullptr;
  QComboBox* cbReasonCode = nullptr;
  QLabel* lblReasonCodes = nullptr;
  QLineEdit* edtReasonCodes = nullptr;
  QPushButton* btnReasonCodes = nullptr;
  QComboBox* cbTimeZone = nullptr;
};

}  // namespace Enrolla
