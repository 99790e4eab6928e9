#pragma once

#include <QLabel>

// A label that shows a value beside its caption. Screen readers announce it by the
// caption (its accessible name, or the label whose buddy it is) and read the value shown
// as its text. A plain label named after its caption would hide the value it shows.
class ValueLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ValueLabel(const QString& text = {}, QWidget* parent = nullptr);
};
