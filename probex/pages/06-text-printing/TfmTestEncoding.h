#pragma once

#include "MemoLinePrinter.h"
#include "TPage.h"

class QLabel;
class QPlainTextEdit;
class QSpinBox;

// "Кодировки": fills a text with code-page and Armenian test lines and prints it.
class TfmTestEncoding : public TPage {
  Q_OBJECT

 public:
  explicit TfmTestEncoding(QWidget* parent = nullptr);

  void UpdatePage() override;

 private:
  void printText();
  void chooseDisplayFont();

  QPlainTextEdit* Memo;
  QLabel* lblStrCount;
  QSpinBox* seFontType;
  MemoLinePrinter FText{*this};
};
