/*
 * Builds a page for printing encoding test text. A memo is filled from code page tables, a list of
 * Armenian characters or a file, then printed line by line through MemoLinePrinter in the chosen
 * font. Before printing, the callback sends the font and turns receipt, journal and slip document
 * on and slip check off, whatever the other pages left. The font dialog changes only how the memo
 * looks on screen.
 */
#include "TfmTestEncoding.h"

#include "CodePageTexts.h"
#include "FieldBinding.h"
#include "MemoFiles.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

TfmTestEncoding::TfmTestEncoding(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  // The memo is bound to StringForPrinting and capped at 4096 characters.
  Memo = form.add(
      Field::memo(QStringLiteral("Memo"), QStringLiteral("Текст:"), PropertyId::StringForPrinting)
          .maxLength(4096));
  // No wrapping, so each line on screen is one line of the memo.
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  lblStrCount =
      form.add(Field::display(QStringLiteral("lblStrCount"), QStringLiteral("Количество строк:")));
  // Fonts 1 to 10, one more than the text page allows.
  seFontType = form.add(
      Field::spin(QStringLiteral("seFontType"), QStringLiteral("Шрифт:"), PropertyId::FontType)
          .range(1, 10)
          .value(1));
  form.column();
  form.buttonColumns(1);
  // The text runs its own action cycle once it knows it is not a second press.
  form.add(Button::local(QStringLiteral("btnPrint"), QStringLiteral("Печать"),
                         QStringLiteral("PrintStringWithFont"), [this] { printText(); }));
  FText.addStopButton(form);
  form.add(Button::local(QStringLiteral("btnLoad"), QStringLiteral("Загрузить"),
                         QStringLiteral("Загрузить текст из файла"),
                         [this] { loadMemoFromFile(*this, *Memo); }));
  form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить"),
                         QStringLiteral("Сохранить текст в файл"),
                         [this] { saveMemoToFile(*this, *Memo); }));
  form.add(Button::local(QStringLiteral("btnCodePage"), QStringLiteral("Кодовая страница"),
                         QStringLiteral("Символы Юникода с кодами от 0 до 255"), [this] {
                           // Each of these buttons replaces the whole memo text, with the lines
                           // joined by newlines.
                           Memo->setPlainText(code_page_texts::codePageTable().join(u'\n'));
                         }));
  form.add(Button::local(QStringLiteral("btnDeviceCodePage"), QStringLiteral("Кодовая страница ФР"),
                         QStringLiteral("Байты кодовой страницы ККТ ссылками &#N;"), [this] {
                           Memo->setPlainText(code_page_texts::codePageReferences().join(u'\n'));
                         }));
  form.add(Button::local(QStringLiteral("btnArmenian"), QStringLiteral("Армянский текст"),
                         QStringLiteral("Символы армянского алфавита"), [this] {
                           Memo->setPlainText(code_page_texts::armenianText().join(u'\n'));
                         }));
  form.add(Button::local(QStringLiteral("btnFont"), QStringLiteral("Шрифт (Font)"),
                         QStringLiteral("Шрифт поля текста"), [this] { chooseDisplayFont(); }));
  FText.countLines(*Memo, *lblStrCount);
}

void TfmTestEncoding::UpdatePage() { FText.showLineCount(); }

void TfmTestEncoding::chooseDisplayFont() {
  bool chosen = false;
  // A cancelled dialog leaves chosen false, and the memo keeps its current font.
  const QFont font = QFontDialog::getFont(&chosen, Memo->font(), this);
  if (chosen) Memo->setFont(font);
}

void TfmTestEncoding::printText() {
  FText.print([this] {
    field_binding::send({seFontType});
    // The ribbon and slip flags are fixed here and do not come from any field.
    Driver().setUseReceiptRibbon(true);
    Driver().setUseJournalRibbon(true);
    Driver().setUseSlipDocument(true);
    Driver().setUseSlipCheck(false);
  });
}
