/*
 * Builds the "Данные" page: a document number field, a tag-number box, action buttons and a
 * hexadecimal memo, with a list of documents below them. The list is filled by a reading on the
 * page worker. updateDocuments starts it through startReading, and readDocuments stores each
 * document it finds in FDocuments and emits ReadEvent, which a queued connection turns into
 * progress text. The worker's finished signal, also queued, lets readingEnded rebuild the list
 * from FDocuments. Selecting a row copies its number into the field and reads that document; the
 * other actions call the driver from the interface thread, showing a document as text, printing
 * it, reading its raw records into the memo as hex, or sending the memo's hex back.
 */
#include "TfmFNData.h"

#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "FieldReaders.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "TDriver.h"
#include "TextFiles.h"
#include "TfmSelectFNDocumentRange.h"
#include "TlvHexInput.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString ListCaption = QStringLiteral("Документы ФН:");

// Reads the properties the driver holds after FNFindDocument found the document: the date comes
// from Date's date part and the time from Time's time part, and the sum is taken only for types
// that documentHasSum accepts, otherwise left as an empty Currency.
TDocumentRec documentOf(TDriver& driver, std::uint32_t number) {
  const int type = driver.DocumentType();
  return {.DocNumber = number,
          .DocDate = QDateTime(driver.Date().date(), driver.Time().time()),
          .DocType = type,
          .DocOperation = driver.OperationType(),
          .DocSum = documentHasSum(type) ? driver.Summ1() : Currency(),
          .DocSession = driver.SessionNumber(),
          .DocFS = driver.FiscalSignAsString(),
          .HasOFDTicket = driver.OFDTicketReceived()};
}

// The bytes as the memo shows them: two upper-case digits and a blank for each.
QString hexWithBlanks(const QByteArray& bytes) {
  QString text;
  // The unsigned cast keeps a byte above 0x7F from printing as a negative number. For the bytes
  // 0x0A and 0xFF the text is "0A FF ", so it always ends with a blank.
  for (const char byte : bytes)
    text += QStringLiteral("%1 ").arg(std::uint8_t(byte), 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

}  // namespace

TfmFNData::TfmFNData(QWidget* parent) : TPage(parent), FWorker(QStringLiteral("Данные")) {
  PageForm form(*this);
  edtDocumentNumber =
      form.add(Field::unsigned32(QStringLiteral("edtDocumentNumber"), QStringLiteral("№Док.:"),
                                 PropertyId::DocumentNumber)
                   .text(QStringLiteral("0")));
  chbShowTag =
      form.add(Field::check(QStringLiteral("chbShowTag"), QStringLiteral("Показ. номера тегов"),
                            PropertyId::ShowTagNumber)
                   .checked());
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnReadDocument"),
                          QStringLiteral("Прочитать фиск. документ"),
                          {&TFerox::FNGetDocumentAsString}, [this] { readDocument(); }));
  form.add(Button::action(
      QStringLiteral("btnReadLastDocument"), QStringLiteral("Прочитать последний документ"),
      {&TFerox::FNGetStatus, &TFerox::FNGetDocumentAsString}, [this] { readLastDocument(); }));
  form.add(Button::action(QStringLiteral("btnPrintDocument"),
                          QStringLiteral("Прочитать и распечатать ФД"), {&TFerox::FNPrintDocument},
                          [this] { printDocument(); }));
  form.add(Button::action(
      QStringLiteral("btnPrintLastDocument"), QStringLiteral("Распечатать последний документ"),
      {&TFerox::FNGetStatus, &TFerox::FNPrintDocument}, [this] { printLastDocument(); }));
  form.add(Button::action(QStringLiteral("btnRequestDocumentTLV"),
                          QStringLiteral("Запросить фиск. документ в TLV "),
                          {&TFerox::FNRequestFiscalDocumentTLV}, [this] { requestDocumentTlv(); }));
  form.add(Button::action(QStringLiteral("btnReadDocumentTLV"),
                          QStringLiteral("Прочитать весь фиск. док. в TLV"),
                          {&TFerox::FNReadFiscalDocumentTLV}, [this] { readDocumentTlv(); }));
  form.add(Button::action(QStringLiteral("btnSendTLV"), QStringLiteral("Передать данные TLV"),
                          {&TFerox::FNSendTLV}, [this] { sendTlv(&TFerox::FNSendTLV); }));
  form.add(Button::action(
      QStringLiteral("btnSendTLVOperation"), QStringLiteral("ПередатьTLV прив. к операции"),
      {&TFerox::FNSendTLVOperation}, [this] { sendTlv(&TFerox::FNSendTLVOperation); }));
  // A local button that calls no driver method, so a failure while writing the file is passed to
  // ErrorReporter::guard.
  form.add(Button::local(QStringLiteral("btnSaveToFile"), QStringLiteral("Сохранить в файл..."), {},
                         [this] { ErrorReporter::guard(this, [this] { saveToFile(); }); }));
  form.column();
  Memo = form.add(
      Field::memo(QStringLiteral("Memo"), QStringLiteral("Данные TLV (HEX):")).fixedPitch());
  form.band();
  form.buttonColumns(0);
  btnUpdateDocuments = form.add(
      Button::local(QStringLiteral("btnUpdateDocuments"), QStringLiteral("Обновить список"),
                    driverMethodName(&TFerox::FNFindDocument), [this] { updateDocuments(); }));

  lblDocuments = new QLabel(ListCaption);
  lblDocuments->setObjectName(QStringLiteral("lblDocuments"));
  lvDocuments = new QTreeWidget;
  lvDocuments->setObjectName(QStringLiteral("lvDocuments"));
  lvDocuments->setRootIsDecorated(false);
  lvDocuments->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvDocuments->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Дата"), QStringLiteral("Тип"),
                                QStringLiteral("Сумма"), QStringLiteral("ФП")});
  lvDocuments->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  lblDocuments->setBuddy(lvDocuments);
  // The caption and the list are appended under the form, in the page's box layout.
  auto* pageLayout = qobject_cast<QBoxLayout*>(layout());
  pageLayout->addWidget(lblDocuments);
  // The list shares the spare height with the memo above, so that its header and a few
  // documents always show.
  pageLayout->addWidget(lvDocuments, 1);
  // ReadEvent is emitted on the worker's thread, so the queued connection makes showProgress run
  // on the page's thread.
  connect(lvDocuments, &QTreeWidget::itemSelectionChanged, this, &TfmFNData::documentSelected);
  connect(this, &TfmFNData::ReadEvent, this, &TfmFNData::showProgress, Qt::QueuedConnection);
  // finished carries the worker's failure text, empty when none; queued, so readingEnded runs on
  // the page's thread.
  connect(&FWorker, &PageWorker::finished, this, &TfmFNData::readingEnded, Qt::QueuedConnection);
}

// Waits for a running reading to end before the members it writes are destroyed.
TfmFNData::~TfmFNData() { FWorker.join(); }

// The same button starts a reading and stops the one running: while it runs, every
// other button is off and this one reads "Прервать".
void TfmFNData::updateDocuments() {
  // stop only asks the loop to end; the button and the list are reset later, by readingEnded, when
  // the worker's finished signal arrives.
  if (FWorker.running()) {
    FWorker.stop();
    return;
  }
  run([this] { startReading(); });
}

void TfmFNData::startReading() {
  TDriver& driver = Driver();
  // After the status request the driver's DocumentNumber is the last document, which the range
  // dialog offers as the default.
  Check(driver.FNGetStatus());
  const auto range = QuerySelectFNDocumentRange(this, driver.DocumentNumber());
  // Cancelling the dialog leaves the list and FDocuments as they were.
  if (!range) return;
  lvDocuments->clear();
  FDocuments.clear();
  // Kept for the progress caption, e.g. "Чтение 6/7".
  FLastNumber = range->last;
  const int first = range->first;
  const int last = range->last;
  // The bounds are captured by value because range is local to this call.
  FWorker.start([this, first, last](TNotifyThread& thread) { readDocuments(thread, first, last); });
  showReading(true);
}

// A document the storage does not find ends the reading; what was read stays listed.
void TfmFNData::readDocuments(TNotifyThread& thread, int first, int last) {
  TDriver& driver = Driver();
  // The stop request is checked before each document: for a range of 5 to 7 the loop reads 5, 6
  // and 7 unless it is stopped first.
  for (int number = first; number <= last && !thread.stopRequested(); ++number) {
    driver.setDocumentNumber(number);
    if (driver.FNFindDocument() != 0) return;
    FDocuments.push_back(documentOf(driver, std::uint32_t(number)));
    emit ReadEvent(QString::number(number));
  }
}

void TfmFNData::readingEnded(const QString& failure) {
  showReading(false);
  if (!failure.isEmpty()) ErrorReporter::show(this, failure);
  // The list is rebuilt even after a failure, so the documents read before it still show.
  lvDocuments->clear();
  for (const TDocumentRec& document : FDocuments)
    lvDocuments->addTopLevelItem(new QTreeWidgetItem(lvDocuments, documentRowTexts(document)));
  if (lvDocuments->topLevelItemCount() > 0)
    lvDocuments->setCurrentItem(lvDocuments->topLevelItem(0));
}

void TfmFNData::showReading(bool reading) {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button != btnUpdateDocuments) keepButtonDisabled(*button, reading);
  lvDocuments->setEnabled(!reading);
  btnUpdateDocuments->setText(reading ? QStringLiteral("Прервать")
                                      : QStringLiteral("Обновить список"));
  // Restores the caption that showProgress replaced with progress text.
  lblDocuments->setText(ListCaption);
}

void TfmFNData::showProgress(const QString& number) {
  // Progress that arrives once the worker is no longer running is dropped, so it cannot overwrite
  // the caption that showReading has restored.
  if (FWorker.running())
    lblDocuments->setText(QStringLiteral("Чтение %1/%2").arg(number).arg(FLastNumber));
}

void TfmFNData::documentSelected() {
  const QList<QTreeWidgetItem*> selected = lvDocuments->selectedItems();
  // The list is disabled during a reading, and this check also keeps single-document reads away
  // from the driver while the worker is using it.
  if (selected.isEmpty() || FWorker.running()) return;
  // Column 0 holds the document number.
  edtDocumentNumber->setText(selected.first()->text(0));
  run([this] { readDocument(); });
}

void TfmFNData::prepareDocumentRequest() {
  // Shared by reading and printing: request type 0 and the tag-number choice are set in the driver
  // before each request.
  Driver().setRequestDocumentType(0);
  field_binding::send({chbShowTag});
}

void TfmFNData::readDocument() {
  Memo->clear();
  TDriver& driver = Driver();
  prepareDocumentRequest();
  field_binding::send({edtDocumentNumber});
  driver.FNGetDocumentAsString();
  Memo->setPlainText(driver.StringForPrinting());
}

void TfmFNData::readLastDocument() {
  TDriver& driver = Driver();
  Check(driver.FNGetStatus());
  prepareDocumentRequest();
  // The status request has put the last document's number in the driver; showing it in the field
  // lets readDocument send it back.
  field_binding::show({edtDocumentNumber});
  readDocument();
}

void TfmFNData::printDocument() {
  Memo->clear();
  TDriver& driver = Driver();
  prepareDocumentRequest();
  field_binding::send({edtDocumentNumber});
  // The memo is filled only when printing succeeded.
  if (driver.FNPrintDocument() == 0) Memo->setPlainText(driver.StringForPrinting());
}

void TfmFNData::printLastDocument() {
  Memo->clear();
  TDriver& driver = Driver();
  Check(driver.FNGetStatus());
  prepareDocumentRequest();
  // The number comes straight from the status, not from the field.
  driver.setDocumentNumber(driver.DocumentNumber());
  if (driver.FNPrintDocument() == 0) Memo->setPlainText(driver.StringForPrinting());
}

void TfmFNData::requestDocumentTlv() {
  Memo->clear();
  field_binding::send({edtDocumentNumber});
  TDriver& driver = Driver();
  Check(driver.FNRequestFiscalDocumentTLV());
  Memo->appendPlainText(QStringLiteral("%1: %2")
                            .arg(PageTexts::translate(QStringLiteral("Тип документа")))
                            .arg(driver.DocumentType()));
  Memo->appendPlainText(QStringLiteral("%1: %2")
                            .arg(PageTexts::translate(QStringLiteral("Длина док-та")))
                            .arg(driver.DataLength()));
}

// Record after record until the storage has no more (8) or gives an empty one; any other
// refusal stops the action. An 8 before any record means no document was requested: the
// memo says which button comes first rather than staying blank.
void TfmFNData::readDocumentTlv() {
  Memo->clear();
  field_binding::send({edtDocumentNumber});
  TDriver& driver = Driver();
  QString text;
  for (bool first = true;; first = false) {
    const std::int32_t code = driver.FNReadFiscalDocumentTLV();
    // Traced: 8 on the first call writes the hint and stops; two records and then 8 leave both
    // records' hex; two records and then any other nonzero code show them and then go to Check.
    if (code == 8 && first)
      text = PageTexts::translate(
          QStringLiteral("Документ не запрошен: сначала нажмите «Запросить фиск. документ в TLV»"));
    if (code == 8) break;
    if (code != 0) {
      // The memo is filled before Check, so the records already read stay visible.
      Memo->setPlainText(text);
      Check(code);
    }
    const QByteArray record = driver.TLVData();
    if (record.isEmpty()) break;
    text += hexWithBlanks(record);
  }
  Memo->setPlainText(text);
}

void TfmFNData::sendTlv(DriverMethod method) {
  const QByteArray records = tlvFromHexText(Memo->toPlainText());
  TDriver& driver = Driver();
  driver.setTLVData(records);
  // One body serves both send buttons; the button chooses which driver method is called.
  Check((driver.*method)());
}

void TfmFNData::saveToFile() {
  const auto fileName = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = {},
             .fileName = QStringLiteral("Doc%1.hex").arg(edtDocumentNumber->text()),
             .filter = PageTexts::translate(QStringLiteral("Hex files (*.hex);;Все файлы (*.*)")),
             .defaultSuffix = {}});
  // A cancelled dialog returns no name, and nothing is written.
  if (fileName) saveTextLines(*fileName, Memo->toPlainText().split(QLatin1Char('\n')));
}
