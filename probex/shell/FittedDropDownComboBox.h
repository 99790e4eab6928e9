#pragma once

#include "LabelledComboBox.h"

// A list whose drop-down is as wide as its widest entry, measured in the list's own font
// when it drops down, so that long (or translated) entries are never cut off.
class FittedDropDownComboBox : public LabelledComboBox {
  Q_OBJECT

 public:
  using LabelledComboBox::LabelledComboBox;

  // The pixel width of the widest entry plus 10.
  int dropDownWidth() const;
  void showPopup() override;
};
