#pragma once

#include "TParamPage.h"

#include <array>

class QLabel;

namespace Enrolla {

// The oldest driver whose behaviour the wizard relies on: major, minor, release, build.
using DriverVersion = std::array<int, 4>;
constexpr DriverVersion MinDriverVersion = {4, 13, 0, 594};

// Whether a driver of this version is recent enough: compared number by number from the
// left.
bool IsDriverVersionSupported(const DriverVersion& version);

// The first step of every pass, where the register is connected and switched on. It
// checks that the driver is there and recent enough before the wizard may go on.
class TfmConnectDevice : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmConnectDevice(QWidget* parent = nullptr);

  void FormShow() override;

 private:
  void ShowWarning(const QString& text);

  QLabel* lbl1 = nullptr;
  QLabel* lblInfo = nullptr;
};

}  // namespace Enrolla
