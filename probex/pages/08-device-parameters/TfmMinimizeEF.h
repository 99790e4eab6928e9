#pragma once

#include "TPage.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QLineEdit;

// "Минимизация ЭФ": the bits of the regional settings field that leave optional tags out
// of (or add them to) the electronic form of receipts, one box per bit.
class TfmMinimizeEF : public TPage {
  Q_OBJECT

 public:
  explicit TfmMinimizeEF(QWidget* parent = nullptr);

 private:
  struct BitBox {
    int bit;
    QCheckBox* box;
  };

  void read();
  void write();
  // The value as it would be written: the bits of the checked boxes.
  std::uint32_t GetValue() const;
  void SetValue(std::uint32_t value);
  void showValue(std::uint32_t value);

  std::vector<BitBox> boxes_;
  QLineEdit* edtValue = nullptr;
};
