#pragma once

#include <QComboBox>

// A list that screen readers announce by its caption (its accessible name, or the label
// whose buddy it is) with the chosen entry as its value. A plain list is announced by its
// chosen entry alone, whatever name it was given, so a reader cannot tell "Тип чека" from
// "Налог" when both say "Продажа".
class LabelledComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit LabelledComboBox(QWidget* parent = nullptr);
};
