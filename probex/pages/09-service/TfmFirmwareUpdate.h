#pragma once

#include "TPage.h"

#include <QTimer>

class QComboBox;
class QLineEdit;

// "Прошивка": starts the firmware update the driver carries out, after the warnings that
// apply, and shows its progress until it ends; it can be cancelled.
class TfmFirmwareUpdate : public TPage {
  Q_OBJECT

 public:
  explicit TfmFirmwareUpdate(QWidget* parent = nullptr);

 private:
  void chooseFile();
  void startUpdate();
  // Each warns when its check finds a reason to; false when the user cancels there.
  bool warnOfConnection();
  bool warnOfStorage();
  bool warnOfShift();
  bool confirm(const QString& text);
  void showProgress();

  QLineEdit* edtFileName = nullptr;
  QComboBox* cbUpdateMethod = nullptr;
  QLineEdit* edtFWUpdateStatus = nullptr;
  QTimer Timer;
  int FTicksBeforeStart = 0;
};
