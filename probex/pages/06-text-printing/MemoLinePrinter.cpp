/*
 * Keeps a label showing the memo's line count and prints the memo line by line as a stoppable
 * step. countLines must run before showLineCount or print, which dereference FMemo and FCount, and
 * addStopButton before print, which runs on FStopButton.
 */
#include "MemoLinePrinter.h"

#include "CodePageTexts.h"
#include "TDriver.h"

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>

void MemoLinePrinter::countLines(QPlainTextEdit& memo, QLabel& count) {
  FMemo = &memo;
  FCount = &count;
  // The label is the connection's context, so the connection ends when the label is destroyed.
  QObject::connect(&memo, &QPlainTextEdit::textChanged, &count, [this] { showLineCount(); });
  showLineCount();
}

void MemoLinePrinter::showLineCount() {
  FCount->setText(QString::number(code_page_texts::memoLines(FMemo->toPlainText()).size()));
}

QPushButton* MemoLinePrinter::addStopButton(PageForm& form) {
  FStopButton = FStep.addStopButton(form, QStringLiteral("btnStop"),
                                    QStringLiteral("Прервать печать текста"));
  return FStopButton;
}

void MemoLinePrinter::print(const std::function<void()>& setUp) {
  FStep.run(*FStopButton, [&] {
    setUp();
    for (const QString& line : code_page_texts::memoLines(FMemo->toPlainText())) {
      // A stop is checked before each line, so no line starts after the stop request.
      if (FStep.stopped()) break;
      Driver().setStringForPrinting(line);
      TDriver::Check(Driver().PrintStringWithFont());
      // Events run between lines so the stop button can be pressed; a false result ends the print.
      if (!FStep.processEvents()) break;
    }
  });
}
