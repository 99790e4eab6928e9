#pragma once

#include <QComboBox>

// A list whose drop-down is as wide as its widest entry, measured in the list's own font
// when it drops down, so that long (or translated) entries are never cut off.
class FittedDropDownComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  // The pixel width of the widest entry plus 10.
  int dropDownWidth() const;
  void showPopup() override;
};
