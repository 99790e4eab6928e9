#include "TfmTestEncoding.h"

#include "CodePageTexts.h"
#include "DriverBusyGate.h"
#include "FormEvents.h"
#include "MemoFiles.h"
#include "PageForm.h"
#include "ReentryGuard.h"
#include "TDriver.h"

#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

TfmTestEncoding::TfmTestEncoding(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(
      Field::memo(QStringLiteral("Memo"), QStringLiteral("Текст:"), PropertyId::StringForPrinting)
          .maxLength(4096));
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  lblStrCount =
      form.add(Field::display(QStringLiteral("lblStrCount"), QStringLiteral("Количество строк:")));
  seFontType = form.add(
      Field::spin(QStringLiteral("seFontType"), QStringLiteral("Шрифт:"), PropertyId::FontType)
          .range(1, 10)
          .value(1));
  form.column();
  form.buttonColumns(1);
  // The text runs its own action cycle once it knows it is not a second press.
  form.add(Button::local(QStringLiteral("btnPrint"), QStringLiteral("Печать"),
                         QStringLiteral("PrintStringWithFont"), [this] { printText(); }));
  btnStop =
      form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"),
                             QStringLiteral("Прервать печать текста"), [this] { FStop = true; }));
  btnStop->setEnabled(false);
  form.add(Button::local(QStringLiteral("btnLoad"), QStringLiteral("Загрузить"),
                         QStringLiteral("Загрузить текст из файла"),
                         [this] { loadMemoFromFile(*this, *Memo); }));
  form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить"),
                         QStringLiteral("Сохранить текст в файл"),
                         [this] { saveMemoToFile(*this, *Memo); }));
  form.add(Button::local(QStringLiteral("btnCodePage"), QStringLiteral("Кодовая страница"),
                         QStringLiteral("Символы кодовой страницы ККТ"), [this] {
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
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] { showLineCount(); });
  showLineCount();
}

void TfmTestEncoding::UpdatePage() { showLineCount(); }

void TfmTestEncoding::showLineCount() {
  lblStrCount->setText(QString::number(code_page_texts::memoLines(Memo->toPlainText()).size()));
}

void TfmTestEncoding::chooseDisplayFont() {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, Memo->font(), this);
  if (chosen) Memo->setFont(font);
}

void TfmTestEncoding::printText() {
  // The text lets events run, so a second press can arrive while it prints.
  const ReentryGuard guard(FPrinting);
  if (!guard.entered()) return;
  run([this] {
    // Other pages would reach the driver between this text's lines: they wait.
    const DriverBusyGate::Holder gate(windowTitle());
    Driver().setFontType(seFontType->value());
    Driver().setUseReceiptRibbon(true);
    Driver().setUseJournalRibbon(true);
    Driver().setUseSlipDocument(true);
    Driver().setUseSlipCheck(false);
    FStop = false;
    btnStop->setEnabled(true);
    PendingEvents events = pendingEventsOf(*this);
    for (const QString& line : code_page_texts::memoLines(Memo->toPlainText())) {
      if (FStop) break;
      Driver().setStringForPrinting(line);
      Check(Driver().PrintStringWithFont());
      if (!events.process()) break;
    }
  });
  // The action's end enables every button of the page, this one too.
  btnStop->setEnabled(false);
}
