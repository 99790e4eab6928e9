#pragma once

#include "StoppableStep.h"
#include "TPage.h"

class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "Реквизиты": prints numbered attributes, one or all 256 of them.
class TfmPrintAttribute : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintAttribute(QWidget* parent = nullptr);

 private:
  void printAttribute();
  void printAllAttributes();

  QSpinBox* seAttributeNumber;
  QPlainTextEdit* memAttribute;
  QPushButton* btnStop;
  StoppableStep FStep{*this};
};
