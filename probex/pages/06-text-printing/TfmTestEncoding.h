#pragma once

#include "TPage.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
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
  void showLineCount();

  QPlainTextEdit* Memo;
  QLabel* lblStrCount;
  QSpinBox* seFontType;
  QPushButton* btnStop;
  bool FStop = false;
  bool FPrinting = false;
};
