/*
 * Declares the text page. The constructor sets its field pointers, and the print handlers read
 * them; FText owns the memo's whole-text printing and its line count, which UpdatePage refreshes.
 */
#pragma once

#include "MemoLinePrinter.h"
#include "TPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "Текст": one line in several styles, a whole text line by line, a non-fiscal document.
class TfmPrintText : public TPage {
  Q_OBJECT

 public:
  explicit TfmPrintText(QWidget* parent = nullptr);

  void UpdatePage() override;

 private:
  void setRibbonFlags();
  void printString();
  void printStringWithWrap();
  void printWideString();
  void printStringWithFont();
  void printText();
  void openFile();
  void saveFile();

  QLineEdit* edtStringForPrinting;
  QSpinBox* seFontType;
  QCheckBox* chbUseReceiptRibbon;
  QCheckBox* chbUseJournalRibbon;
  QCheckBox* chbUseSlipDocument;
  QCheckBox* chbCarryStrings;
  QCheckBox* chbDelayedPrint;
  QCheckBox* chkUseSlipCheck;
  // Holds the whole text that FText prints line by line.
  QPlainTextEdit* Memo;
  QLabel* lblStrCount;
  MemoLinePrinter FText{*this};
};
