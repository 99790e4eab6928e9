/*
 * Logs and counts whatever arrives on a TCP or UDP port the user opens; no driver calls are made.
 * The constructor builds the form, wires the buttons and connects the listener's received signal
 * to dataReceived. openPort checks the port through chosenPort, resets the count and opens the
 * listener. closePort closes it. After either, showPortButtons enables whichever button fits the
 * listener's state. Each arrival is decoded, appended to the memo if display is on, counted, and
 * the memo is then cut from the front to MaxMemoCharacters.
 */
#include "TfmCashControl.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "ListenerText.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "PageTexts.h"
#include "TextFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>

namespace {

// Caps the typed text only; chosenPort still rejects anything outside 1..65535.
constexpr int MaxPortTextLength = 100;

}  // namespace

TfmCashControl::TfmCashControl(QWidget* parent)
    : TPage(parent), FListener(new CashControlListener(this)) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Принятые данные")));
  // Every arrival and every trim would otherwise stay on the undo stack for ever.
  Memo->setUndoRedoEnabled(false);
  form.column();
  // TCP starts checked, so an open without touching the radios listens on TCP.
  rbTCP = form.add(Field::option(QStringLiteral("rbTCP"), QStringLiteral("TCP")).checked());
  rbUDP = form.add(Field::option(QStringLiteral("rbUDP"), QStringLiteral("UDP")));
  edtPort = form.add(Field::edit(QStringLiteral("edtPort"), QStringLiteral("Порт:"))
                         .text(QStringLiteral("4000"))
                         .maxLength(MaxPortTextLength));
  chbShowData = form.add(
      Field::check(QStringLiteral("chbShowData"), QStringLiteral("Отображать данные")).checked());
  chbCP866 = form.add(
      Field::check(QStringLiteral("chbCP866"), QStringLiteral("Кодировка CP866")).checked());
  lblLineCount = form.add(
      Field::display(QStringLiteral("lblLineCount"), QStringLiteral("Количество пакетов: ")));
  form.buttonColumns(1);
  // Opening and saving are no driver actions: their failures are shown directly.
  btnOpenPort = form.add(Button::local(QStringLiteral("btnOpenPort"), QStringLiteral("Открыть порт"), {},
                                       [this] { ErrorReporter::guard(this, [this] { openPort(); }); }));
  btnClosePort = form.add(Button::local(QStringLiteral("btnClosePort"), QStringLiteral("Закрыть порт"),
                                        {}, [this] { closePort(); }));
  // Nothing listens yet, so only Open starts enabled; showPortButtons takes over after the first
  // open or close.
  btnClosePort->setEnabled(false);
  // Clearing the memo leaves FLineCount alone; only openPort resets the count.
  form.add(Button::local(QStringLiteral("btnClear"), QStringLiteral("Очистить"), {},
                         [this] { Memo->clear(); }));
  form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить"), {},
                         [this] { ErrorReporter::guard(this, [this] { save(); }); }));
  connect(FListener, &CashControlListener::received, this, &TfmCashControl::dataReceived);
}

std::uint16_t TfmCashControl::chosenPort() const {
  bool number = false;
  // A non-number such as "abc" or "" fails toInt. "70000" converts but fails the range check. "
  // 4000 " is accepted after trimming, but the error message quotes the untrimmed text.
  const int port = edtPort->text().trimmed().toInt(&number);
  if (!number || port < 1 || port > 65535)
    throw FeroxError(QStringLiteral("Некорректный номер порта: \"%1\". Укажите число от 1 до 65535")
                         .arg(edtPort->text()));
  return std::uint16_t(port);
}

// chosenPort throws before anything changes, so a bad port leaves the count and the listener as
// they were, and the button's guard shows the message.
void TfmCashControl::openPort() {
  const std::uint16_t port = chosenPort();
  FLineCount = 0;
  lblLineCount->setText(QStringLiteral("0"));
  FListener->open(
      rbTCP->isChecked() ? CashControlListener::Protocol::Tcp : CashControlListener::Protocol::Udp,
      port);
  // Button state follows isListening rather than assuming the open worked.
  showPortButtons();
  btnClosePort->setFocus();
}

void TfmCashControl::closePort() {
  FListener->close();
  showPortButtons();
  btnOpenPort->setFocus();
}

void TfmCashControl::showPortButtons() {
  btnOpenPort->setEnabled(!FListener->isListening());
  btnClosePort->setEnabled(FListener->isListening());
}

void TfmCashControl::save() {
  const auto fileName = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = {},
             .fileName = QStringLiteral("CashControl.txt"),
             .filter = PageTexts::translate(QStringLiteral("Текстовый файл (*.txt)")),
             .defaultSuffix = QStringLiteral("txt")});
  // A cancelled dialog yields no name and nothing is written.
  if (!fileName) return;
  const QString text = Memo->toPlainText();
  // An empty memo would split into one empty string; it is written as no lines at all instead.
  saveTextLines(*fileName, text.isEmpty() ? QStringList() : text.split('\n'));
}

void TfmCashControl::dataReceived(const QByteArray& data) {
  const QString text = listenerText(data, chbCP866->isChecked());
  // With display off, data is still decoded and counted; it just stays out of the memo.
  if (chbShowData->isChecked()) showText(text);
  FLineCount += countLines(text);
  lblLineCount->setText(QString::number(FLineCount));
}

void TfmCashControl::showText(const QString& text) {
  QString shown = text;
  // "\r\n" is replaced first so a pair becomes one break, not two: "a\r\nb\rc" becomes "a\nb\nc".
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  Memo->appendPlainText(shown);
  trimMemo();
}

void TfmCashControl::trimMemo() {
  QTextDocument& document = *Memo->document();
  // For example, 1,000,050 characters against the 1,000,000 limit gives an excess of 50; at or
  // below the limit nothing is removed.
  const int excess = document.characterCount() - MaxMemoCharacters;
  if (excess <= 0) return;
  // Whole lines go where possible, so that the log does not start in mid-line.
  const QTextBlock cutBlock = document.findBlock(excess);
  // The cut goes to the start of the line after the one holding position excess, so usually more
  // than excess is removed. If that line is the last one, exactly excess characters go, mid-line.
  const int cutAt = cutBlock.next().isValid() ? cutBlock.next().position() : excess;
  QTextCursor cursor(&document);
  // The cursor starts at 0, so the selection runs from the document start to cutAt.
  cursor.setPosition(cutAt, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}
