#pragma once

#include "StoppableStep.h"

#include <functional>

class PageForm;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TPage;

// A page's text memo printed line by line with the chosen font (PrintStringWithFont), as
// a step that "Прервать" stops, and the memo's line count kept in a label.
class MemoLinePrinter {
 public:
  explicit MemoLinePrinter(TPage& page) : FStep(page) {}

  // The label shows the memo's line count, now and after every change.
  void countLines(QPlainTextEdit& memo, QLabel& count);
  void showLineCount();
  // The button that stops the print.
  QPushButton* addStopButton(PageForm& form);
  // Prints the memo's lines after setUp prepared the driver; a failed line ends it.
  void print(const std::function<void()>& setUp);

 private:
  StoppableStep FStep;
  QPlainTextEdit* FMemo = nullptr;
  QLabel* FCount = nullptr;
  QPushButton* FStopButton = nullptr;
};
