/*
 * Listens on a TCP or UDP port through CashControlListener and logs what arrives in a read-only
 * memo. openPort validates the port, resets the packet counter and opens the listener. After that,
 * each received signal goes to dataReceived, which decodes the bytes as CP866 or not, depending on
 * the checkbox. It appends the text to the memo only when display is on, but always adds its lines
 * to the counter. showText and trimMemo keep the memo near MaxMemoCharacters by dropping its
 * oldest lines. save asks for a path through FChooseSaveFile, which starts as askSaveFileName, and
 * writes the memo's lines.
 */
#include "TfmCashControl.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "ListenerText.h"
#include "PageFields.h"
#include "PageTexts.h"
#include "TextFiles.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Only limits how much can be typed; chosenPort still rejects any value outside 1..65535.
constexpr int MaxPortTextLength = 100;

// Returns the chosen path, or an empty string when the dialog is cancelled or nothing is selected;
// save takes an empty result as "do nothing". The default suffix turns a typed "log" into
// "log.txt".
QString askSaveFileName(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(PageTexts::translate(QStringLiteral("Текстовый файл (*.txt)")));
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.selectFile(QStringLiteral("CashControl.txt"));
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().first()
             : QString();
}

}  // namespace

// FListener has the page as its Qt parent, so it is deleted with the page.
TfmCashControl::TfmCashControl(QWidget* parent)
    : TPage(parent), FListener(new CashControlListener(this)), FChooseSaveFile(askSaveFileName) {
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Every arrival and every trim would otherwise stay on the undo stack for ever.
  Memo->setUndoRedoEnabled(false);
  Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo->setAccessibleName(QStringLiteral("Принятые данные"));

  rbTCP = new QRadioButton(QStringLiteral("TCP"), this);
  rbTCP->setObjectName(QStringLiteral("rbTCP"));
  rbTCP->setChecked(true);
  rbUDP = new QRadioButton(QStringLiteral("UDP"), this);
  rbUDP->setObjectName(QStringLiteral("rbUDP"));
  edtPort = newEdit(this, QStringLiteral("edtPort"), QString());
  edtPort->setText(QStringLiteral("4000"));
  edtPort->setMaxLength(MaxPortTextLength);
  chbShowData = newCheckBox(this, QStringLiteral("chbShowData"),
                            QStringLiteral("Отображать данные"), QString());
  chbShowData->setChecked(true);
  chbCP866 =
      newCheckBox(this, QStringLiteral("chbCP866"), QStringLiteral("Кодировка CP866"), QString());
  chbCP866->setChecked(true);
  auto* lblLineCountCaption = new QLabel(QStringLiteral("Количество пакетов: "), this);
  lblLineCount = new QLabel(QStringLiteral("0"), this);
  lblLineCount->setObjectName(QStringLiteral("lblLineCount"));
  lblLineCountCaption->setBuddy(lblLineCount);

  btnOpenPort = newButton(this, QStringLiteral("btnOpenPort"), QStringLiteral("Открыть порт"), {});
  btnClosePort =
      newButton(this, QStringLiteral("btnClosePort"), QStringLiteral("Закрыть порт"), {});
  // Close starts disabled; after each open or close, showPortButtons sets both buttons from the
  // listener's actual state.
  btnClosePort->setEnabled(false);
  QPushButton* btnClear =
      newButton(this, QStringLiteral("btnClear"), QStringLiteral("Очистить"), {});
  QPushButton* btnSave =
      newButton(this, QStringLiteral("btnSave"), QStringLiteral("Сохранить"), {});
  // Opening and saving are no driver actions: their failures are shown directly.
  connect(btnOpenPort, &QPushButton::clicked, this,
          [this] { ErrorReporter::guard(this, [this] { openPort(); }); });
  connect(btnClosePort, &QPushButton::clicked, this, [this] { closePort(); });
  // Clear empties only the memo; the packet counter keeps its value until the next port is opened.
  connect(btnClear, &QPushButton::clicked, Memo, &QPlainTextEdit::clear);
  connect(btnSave, &QPushButton::clicked, this,
          [this] { ErrorReporter::guard(this, [this] { save(); }); });
  // Every arrival passes through dataReceived, even when chbShowData is off, so counting never
  // depends on display.
  connect(FListener, &CashControlListener::received, this, &TfmCashControl::dataReceived);

  auto* settings = new QGridLayout;
  auto* protocols = new QHBoxLayout;
  protocols->addWidget(rbTCP);
  protocols->addWidget(rbUDP);
  protocols->addStretch();
  settings->addLayout(protocols, 0, 0, 1, 2);
  addFieldRow(*settings, QStringLiteral("Порт:"), edtPort);
  // Using rowCount() puts each widget on a fresh row below whatever addFieldRow has already
  // placed.
  settings->addWidget(chbShowData, settings->rowCount(), 0, 1, 2);
  settings->addWidget(chbCP866, settings->rowCount(), 0, 1, 2);
  auto* counter = new QHBoxLayout;
  counter->addWidget(lblLineCountCaption);
  counter->addWidget(lblLineCount);
  counter->addStretch();
  settings->addLayout(counter, settings->rowCount(), 0, 1, 2);

  auto* side = new QVBoxLayout;
  side->addLayout(settings);
  for (QPushButton* button : {btnOpenPort, btnClosePort, btnClear, btnSave})
    side->addWidget(button);
  side->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Memo, 1);
  layout->addLayout(side);
}

// The text is trimmed first, so " 80 " gives 80. Input such as "0", "70000" or "abc" throws
// FeroxError quoting the raw text, and openPort then stops before it touches the counter or the
// listener.
std::uint16_t TfmCashControl::chosenPort() const {
  bool number = false;
  const int port = edtPort->text().trimmed().toInt(&number);
  if (!number || port < 1 || port > 65535)
    throw FeroxError(QStringLiteral("Некорректный номер порта: \"%1\". Укажите число от 1 до 65535")
                         .arg(edtPort->text()));
  return std::uint16_t(port);
}

void TfmCashControl::openPort() {
  const std::uint16_t port = chosenPort();
  // The counter restarts only once the port number has been accepted.
  FLineCount = 0;
  lblLineCount->setText(QStringLiteral("0"));
  FListener->open(
      rbTCP->isChecked() ? CashControlListener::Protocol::Tcp : CashControlListener::Protocol::Udp,
      port);
  // The buttons follow isListening() rather than assuming that open succeeded.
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
  const QString fileName = FChooseSaveFile(this);
  // A cancelled dialog leaves nothing written.
  if (fileName.isEmpty()) return;
  const QString text = Memo->toPlainText();
  // An empty memo saves as an empty list, not as one empty line. Otherwise the text is split on
  // '\n', which showText makes the only line break in the memo.
  saveTextLines(fileName, text.isEmpty() ? QStringList() : text.split('\n'));
}

void TfmCashControl::dataReceived(const QByteArray& data) {
  const QString text = listenerText(data, chbCP866->isChecked());
  if (chbShowData->isChecked()) showText(text);
  // The count uses the decoded text, so it grows by the same amount whether or not the text is
  // shown.
  FLineCount += countLines(text);
  lblLineCount->setText(QString::number(FLineCount));
}

void TfmCashControl::showText(const QString& text) {
  QString shown = text;
  // CRLF is replaced first, so "a\r\nb" becomes "a\nb" and not "a\n\nb"; any lone CR left over
  // then becomes LF.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  Memo->appendPlainText(shown);
  trimMemo();
}

void TfmCashControl::trimMemo() {
  QTextDocument& document = *Memo->document();
  // characterCount includes the document's final separator. For example, if MaxMemoCharacters were
  // 1000 and the document held 1030 characters, excess would be 30.
  const int excess = document.characterCount() - MaxMemoCharacters;
  if (excess <= 0) return;
  // Whole lines go where possible, so that the log does not start in mid-line.
  const QTextBlock cutBlock = document.findBlock(excess);
  // When the block holding position excess has a following block, the cut moves to that block's
  // start. Example: with 20-character lines, block 0 spans 0..20 and block 1 spans 21..41; excess
  // 30 falls in block 1, so the cut is at 42. In the last block, exactly excess characters go.
  const int cutAt = cutBlock.next().isValid() ? cutBlock.next().position() : excess;
  QTextCursor cursor(&document);
  // A new cursor sits at position 0, so KeepAnchor selects from the document start up to cutAt.
  cursor.setPosition(cutAt, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}
