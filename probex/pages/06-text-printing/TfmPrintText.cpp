/*
 * Builds the text printing page: one line that can be printed by four different driver calls,
 * buttons that open and close a non-fiscal document, and a memo whose whole text MemoLinePrinter
 * prints with a stop button and a live line count. The single-line handlers all call
 * setRibbonFlags, then send the fields their own call uses. The memo print gives MemoLinePrinter a
 * callback that sends the same flags and the font. Shared helpers load the memo from a file and
 * save it to one.
 */
#include "TfmPrintText.h"

#include "FieldBinding.h"
#include "MemoFiles.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Length cap for both the single line and the memo text.
constexpr int MaxTextLength = 4096;

// Starting memo text of fourteen lines, so there is something to print and count at once.
const QString SampleVerse = QStringLiteral(
    "«Мой дядя самых честных правил,\n"
    "Когда не в шутку занемог,\n"
    "Он уважать себя заставил\n"
    "И лучше выдумать не мог.\n"
    "Его пример другим наука;\n"
    "Но, боже мой, какая скука\n"
    "С больным сидеть и день и ночь,\n"
    "Не отходя ни шагу прочь!\n"
    "Какое низкое коварство\n"
    "Полуживого забавлять,\n"
    "Ему подушки поправлять,\n"
    "Печально подносить лекарство,\n"
    "Вздыхать и думать про себя:\n"
    "Когда же черт возьмет тебя!»");

}  // namespace

TfmPrintText::TfmPrintText(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtStringForPrinting =
      form.add(Field::edit(QStringLiteral("edtStringForPrinting"), QStringLiteral("Строка:"),
                           PropertyId::StringForPrinting)
                   .text(QStringLiteral("Строка для печати"))
                   .maxLength(MaxTextLength));
  // Fonts 1 to 9, starting at 1.
  seFontType = form.add(
      Field::spin(QStringLiteral("seFontType"), QStringLiteral("Шрифт:"), PropertyId::FontType)
          .range(1, 9)
          .value(1));
  chbUseReceiptRibbon =
      form.add(Field::check(QStringLiteral("chbUseReceiptRibbon"), QStringLiteral("Чековая лента"),
                            PropertyId::UseReceiptRibbon)
                   .checked());
  chbUseJournalRibbon =
      form.add(Field::check(QStringLiteral("chbUseJournalRibbon"),
                            QStringLiteral("Контрольная лента"), PropertyId::UseJournalRibbon)
                   .checked());
  // The slip document box starts checked here, unlike on the operations page.
  chbUseSlipDocument = form.add(Field::check(QStringLiteral("chbUseSlipDocument"),
                                             QStringLiteral("ПД"), PropertyId::UseSlipDocument)
                                    .checked());
  chbCarryStrings =
      form.add(Field::check(QStringLiteral("chbCarryStrings"), QStringLiteral("Переносить строки"),
                            PropertyId::CarryStrings));
  chbDelayedPrint =
      form.add(Field::check(QStringLiteral("chbDelayedPrint"), QStringLiteral("Отложенная печать"),
                            PropertyId::DelayedPrint));
  chkUseSlipCheck = form.add(Field::check(QStringLiteral("chkUseSlipCheck"),
                                          QStringLiteral("Слип-чек"), PropertyId::UseSlipCheck));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnPrintString"), QStringLiteral("Печать строки"),
                          {&TFerox::PrintString}, [this] { printString(); }));
  form.add(Button::action(QStringLiteral("btnPrintStringWithWrap"),
                          QStringLiteral("Печать строки c переносом"),
                          {&TFerox::PrintStringWithWrap}, [this] { printStringWithWrap(); }));
  form.add(Button::action(QStringLiteral("btnPrintWideString"), QStringLiteral("Жирная строка"),
                          {&TFerox::PrintWideString}, [this] { printWideString(); }));
  form.add(Button::action(QStringLiteral("btnPrintStringWithFont"),
                          QStringLiteral("Строка шрифтом"), {&TFerox::PrintStringWithFont},
                          [this] { printStringWithFont(); }));
  // Opening and closing the non-fiscal document call the driver directly and send no fields.
  form.add(Button::action(
      QStringLiteral("btnOpenNonfiscalDocument"), QStringLiteral("Открыть нефискальный документ"),
      {&TFerox::OpenNonfiscalDocument}, [] { Driver().OpenNonfiscalDocument(); }));
  form.add(Button::action(
      QStringLiteral("btnCloseNonFiscalDocument"), QStringLiteral("Закрыть нефискальный документ"),
      {&TFerox::CloseNonFiscalDocument}, [] { Driver().CloseNonFiscalDocument(); }));
  form.band();
  Memo = form.add(Field::memo(QStringLiteral("Memo"), QStringLiteral("Текст:"))
                      .text(SampleVerse)
                      .maxLength(MaxTextLength));
  lblStrCount =
      form.add(Field::display(QStringLiteral("lblStrCount"), QStringLiteral("Количество строк:")));
  form.column();
  form.buttonColumns(1);
  // The whole text runs its own action cycle once it knows it is not a second press.
  form.add(Button::local(QStringLiteral("btnPrint"), QStringLiteral("Печать"),
                         QStringLiteral("PrintStringWithFont"), [this] { printText(); }));
  // MemoLinePrinter adds its own stop button, right after Print in the same column.
  FText.addStopButton(form);
  form.add(Button::local(QStringLiteral("btnOpenFile"), QStringLiteral("Открыть файл"),
                         QStringLiteral("Загрузить текст из файла"), [this] { openFile(); }));
  form.add(Button::local(QStringLiteral("btnSaveFile"), QStringLiteral("Сохранить в файл"),
                         QStringLiteral("Сохранить текст в файл"), [this] { saveFile(); }));
  // Binds the memo to the count label; UpdatePage later shows the count again.
  FText.countLines(*Memo, *lblStrCount);
}

// Refreshes the memo's line count each time the page is updated.
void TfmPrintText::UpdatePage() { FText.showLineCount(); }

void TfmPrintText::setRibbonFlags() {
  // All five flags go out together, so each print uses the boxes as they are now.
  field_binding::send({chbUseReceiptRibbon, chbUseJournalRibbon, chbUseSlipDocument,
                       chbCarryStrings, chbDelayedPrint});
}

void TfmPrintText::printString() {
  setRibbonFlags();
  // The slip-check box goes out only for the plain and the wrapped line.
  field_binding::send({chkUseSlipCheck, edtStringForPrinting});
  Driver().PrintString();
}

void TfmPrintText::printStringWithWrap() {
  setRibbonFlags();
  field_binding::send({chkUseSlipCheck, edtStringForPrinting});
  Driver().PrintStringWithWrap();
}

void TfmPrintText::printWideString() {
  setRibbonFlags();
  // The wide line sends neither a font nor the slip-check flag.
  field_binding::send({edtStringForPrinting});
  Driver().PrintWideString();
}

void TfmPrintText::printStringWithFont() {
  setRibbonFlags();
  // Font type goes out for this call and for the memo print, and for no other print on the page.
  field_binding::send({edtStringForPrinting, seFontType});
  Driver().PrintStringWithFont();
}

void TfmPrintText::printText() {
  // The page's part is only the setup callback, the flags and the font; the lines themselves come
  // from the memo through MemoLinePrinter.
  FText.print([this] {
    setRibbonFlags();
    field_binding::send({seFontType});
  });
}

void TfmPrintText::openFile() { loadMemoFromFile(*this, *Memo); }

void TfmPrintText::saveFile() { saveMemoToFile(*this, *Memo); }
