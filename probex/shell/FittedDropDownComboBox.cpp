/*
 * Widens the list's popup view to the widest entry's text width in the widget's font, plus 10
 * pixels, just before it opens.
 */
#include "FittedDropDownComboBox.h"

#include <QAbstractItemView>

#include <algorithm>

int FittedDropDownComboBox::dropDownWidth() const {
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
  return widest + 10;
}

void FittedDropDownComboBox::showPopup() {
  view()->setMinimumWidth(dropDownWidth());
  LabelledComboBox::showPopup();
}
