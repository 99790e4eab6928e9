#pragma once

#include "TPage.h"

#include <cstdint>

class QLineEdit;
class QSpinBox;

// "Регистры": one operation, cash or extended cash register by its number.
class TfmTotalizers : public TPage {
  Q_OBJECT

 public:
  explicit TfmTotalizers(QWidget* parent = nullptr);

 private:
  enum class Kind { Operation, Cash, CashEx };
  void readRegister(Kind kind);
  void showRegister(const QString& name, const QString& content);

  QSpinBox* seRegisterNumber;
  QLineEdit* edtRegName;
  QLineEdit* edtRegContent;
};
