#pragma once

#include "StoppableStep.h"
#include "TPage.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class ReportMemo;

// "Буфер": the printer's buffer of printed lines, read line by line or whole, and cleared.
class TfmPrintBuffer : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintBuffer(QWidget* parent = nullptr);

 private:
  void readLineCount();
  void readLine();
  void readBuffer();

  QSpinBox* seLineNumber;
  QComboBox* cbPrintBufferFormat;
  ReportMemo* Memo;
  QPushButton* btnStop;
  StoppableStep FStep{*this};
};
