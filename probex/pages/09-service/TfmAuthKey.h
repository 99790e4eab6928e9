#pragma once

#include "FormDeclarations.h"
#include "TPage.h"

class QLineEdit;

// "Авторизация": writes, rewrites or resets the register's authorization key. The key is
// a secret: the field is never kept between runs and is emptied once the key is written.
class TfmAuthKey : public TPage {
  Q_OBJECT

 public:
  explicit TfmAuthKey(QWidget* parent = nullptr);

 private:
  void sendKey(DriverMethod method);

  QLineEdit* edtAuthKey = nullptr;
};
