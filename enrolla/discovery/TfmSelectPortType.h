#pragma once

#include "TParamPage.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace Enrolla {

// The kind of connection to the register (a serial port or TCP) and the system
// administrator's password every later command is given.
class TfmSelectPortType : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmSelectPortType(QWidget* parent = nullptr);

  void FormShow() override;
  void Next() override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QListWidget* listBox = nullptr;
  QLabel* lbl1 = nullptr;
  QLineEdit* edtSysAdminPassword = nullptr;
};

}  // namespace Enrolla
