/*
 * Drives two long exports from the fiscal storage on a background worker. The document archive is
 * read one document at a time and then saved by the driver. The marking notifications are read
 * into a TFNNotificationArchive, written to a file, checked by reading the file back, and only
 * then confirmed to the storage one by one. startWorker runs each loop, keeps any result code that
 * stopped it and stores what to do when it ends; workerEnded, reached through a queued signal,
 * shows a failure or runs that step. Progress signals are queued too, and all buttons but Stop are
 * held disabled while a worker runs.
 */
#include "TfmFNArchive.h"

#include "DriverErrors.h"
#include "ErrorReporter.h"
#include "FNNotificationArchive.h"
#include "FeroxError.h"
#include "FnDocumentTexts.h"
#include "IntegerText.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "RegisterTables.h"
#include "StorageFields.h"
#include "TDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The largest value a signed 32-bit integer holds, used as the top of the document number fields.
constexpr int HighestDocumentNumber = 2147483647;

// The models that keep the version of the fiscal document format in their own parameters
// table rather than in the regional one.
constexpr int ModelWithVersionInField4 = 19, Type2ModelWithoutVersion = 37;

QString declinedByUser() { return PageTexts::translate(QStringLiteral("Прервано пользователем")); }

// Document numbers start at 1; the spin box cannot go below that or above the 32-bit limit.
QSpinBox* documentNumberField(PageForm& form, const QString& name, const QString& label) {
  return form.add(Field::spin(name, label).range(1, HighestDocumentNumber).value(1));
}

}  // namespace

TfmFNArchive::TfmFNArchive(QWidget* parent) : TPage(parent), FWorker(QStringLiteral("Архив ФН")) {
  PageForm form(*this);
  form.band(QStringLiteral("Выгрузка архива ФН (для ЦРПТ)"), QStringLiteral("gbArchive"));
  seFirstDocumentNumber = documentNumberField(form, QStringLiteral("seFirstDocumentNumber"),
                                              QStringLiteral("Номер первого ФД:"));
  seLastDocumentNumber = documentNumberField(form, QStringLiteral("seLastDocumentNumber"),
                                             QStringLiteral("Номер последнего ФД:"));
  chkIncludeMarkingOnly = form.add(Field::check(QStringLiteral("chkIncludeMarkingOnly"),
                                                QStringLiteral("Включать только чеки с тегом 1162"),
                                                PropertyId::MarkingOnly));
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnReadLastNumber"),
                          QStringLiteral("Прочитать номер последнего ФД"), {&TFerox::FNGetStatus},
                          [this] { readLastNumber(); }));
  btnSaveArchive = form.add(Button::action(
      QStringLiteral("btnSaveArchive"), QStringLiteral("Прочитать и сохранить архив ФН в файл..."),
      {&TFerox::FNGetStatus, &TFerox::ResetECR, &TFerox::FNBeginReadArchive,
       &TFerox::FNReadArchiveItem, &TFerox::FNSaveArchive},
      [this] { saveArchive(); }));
  btnStop = form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"), {},
                                   [this] { stopReading(); }));
  lblPercent = form.add(Field::display(QStringLiteral("lblPercent"), QStringLiteral("Прочитано:")));
  lblPercent->setText(QStringLiteral("0%"));
  pbProgress = new QProgressBar;
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setAccessibleName(QStringLiteral("Прочитано документов"));
  pbProgress->setTextVisible(false);
  // A range of zero to zero makes the bar show a busy indicator until an export sets a real range.
  pbProgress->setRange(0, 0);
  pbProgress->setValue(0);

  form.band(QStringLiteral("Отчет о реализации маркированного товара (ФФД 1.2)"),
            QStringLiteral("gbNotifications"));
  edtFirstNotification = form.add(
      Field::edit(QStringLiteral("edtFirstNotification"), QStringLiteral("Номер первого увед.:"))
          .text(QStringLiteral("1")));
  edtNotificationCount = form.add(
      Field::edit(QStringLiteral("edtNotificationCount"), QStringLiteral("Кол-во уведомлений:"))
          .text(QStringLiteral("1")));
  acceptDigitKeysOnly(*edtFirstNotification);
  acceptDigitKeysOnly(*edtNotificationCount);
  chkDownloadAll = form.add(
      Field::check(QStringLiteral("chkDownloadAll"), QStringLiteral("Выгрузить все уведомления"))
          .checked());
  form.buttonColumns(1);
  form.add(Button::action(
      QStringLiteral("btnReadNotificationCount"), QStringLiteral("Запросить кол-во уведомлений"),
      {&TFerox::FNBeginReadNotifications}, [this] { readNotificationCount(); }));
  form.add(Button::action(QStringLiteral("btnSaveNotifications"),
                          QStringLiteral("Выгрузить уведомления в файл..."),
                          {&TFerox::FNBeginReadNotifications, &TFerox::FNReadNotificationBlock,
                           &TFerox::FNConfirmNotificationRead},
                          [this] { exportNotifications(); }));
  connect(chkDownloadAll, &QCheckBox::toggled, this, &TfmFNArchive::showNotificationFields);
  // Called once so the two fields start disabled, matching the box that is checked by default.
  showNotificationFields();
  layout()->addWidget(pbProgress);
  showExporting(false);
  // The worker emits these signals from its own thread; a queued connection runs the slots on the
  // page's thread, where widgets may be touched.
  connect(this, &TfmFNArchive::documentRead, this, &TfmFNArchive::showProgress,
          Qt::QueuedConnection);
  connect(this, &TfmFNArchive::notificationStep, this, &TfmFNArchive::showNotificationStep,
          Qt::QueuedConnection);
  connect(&FWorker, &PageWorker::finished, this, &TfmFNArchive::workerEnded, Qt::QueuedConnection);
}

// The destructor waits for the worker, whose loops use the page's members and the driver.
TfmFNArchive::~TfmFNArchive() { FWorker.join(); }

void TfmFNArchive::readLastNumber() {
  TDriver& driver = Driver();
  Check(driver.FNGetStatus());
  // The spin box clamps the number into its range, so a storage that reports 0 shows 1.
  seLastDocumentNumber->setValue(driver.DocumentNumber());
}

// The storage is asked first (its serial names the file), then the user; the documents are
// read on the worker, and the control writes the file only once all of them are read.
void TfmFNArchive::saveArchive() {
  TDriver& driver = Driver();
  Check(driver.FNGetStatus());
  const int first = seFirstDocumentNumber->value();
  const int last = seLastDocumentNumber->value();
  const QString proposed = proposedArchiveName(driver.SerialNumber(), first, last);
  // The filter chosen, not the name typed, tells the archive's kind.
  int chosenFilter = 0;
  const auto chosen = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = {},
             .fileName = proposed,
             .filter = PageTexts::translate(
                 QStringLiteral("Отчет о считывании ФД (*.crpt);;Отчет о считывании ФД (*.txt)")),
             .defaultSuffix = {},
             .chosenFilter = &chosenFilter});
  if (!chosen) return;
  // The range is checked only after the dialog, so a reversed range is reported once a file has
  // been chosen.
  if (last < first)
    throw FeroxError(
        QStringLiteral("Номер последнего документа не может быть меньше номера первого документа"));
  const ArchiveTarget target = archiveTarget(*chosen, chosenFilter);
  FFirst = first;
  FLast = last;
  lblPercent->setText(QStringLiteral("0%"));
  // The bar's range is the count of documents minus one: for documents 5 to 9 it runs from 0 to 4.
  pbProgress->setRange(0, last - first);
  pbProgress->setValue(0);
  // The register is reset and the archive reading begun on the interface thread, before the worker
  // asks for any item.
  Check(driver.ResetECR());
  Check(driver.FNBeginReadArchive());
  // Cleared before the start, so archiveEnded shows success only for this run.
  FSaved = false;
  // The check box is read here, on the interface thread, and passed by value to the worker.
  const bool markedOnly = chkIncludeMarkingOnly->isChecked();
  startWorker(
      [this, first, last, target, markedOnly](TNotifyThread& thread) {
        readArchive(thread, first, last, target.fileName, target.archiveType, markedOnly);
      },
      [this] { archiveEnded(); });
}

// Stopped before the last document, the reading ends without a file.
void TfmFNArchive::readArchive(TNotifyThread& thread, int first, int last, const QString& fileName,
                               int archiveType, bool markedOnly) {
  TDriver& driver = Driver();
  // The counter is 64-bit so the loop can end when last is the 32-bit maximum; an int would
  // overflow on the final increment.
  for (qint64 number = first; number <= last; ++number) {
    if (thread.stopRequested()) return;
    driver.setDocumentNumber(std::int32_t(number));
    // The first failing item stops the reading; its code and text are kept for workerEnded to
    // show.
    if (const std::int32_t code = driver.FNReadArchiveItem()) {
      FFailedCode = code;
      FFailedDescription = driver.ResultCodeDescription();
      return;
    }
    emit documentRead(int(number));
  }
  // A stop pressed after the last item still skips the save.
  if (thread.stopRequested()) return;
  driver.setFileName(fileName);
  driver.setFNArchiveType(archiveType);
  driver.setMarkingOnly(markedOnly);
  if (const std::int32_t code = driver.FNSaveArchive()) {
    FFailedCode = code;
    FFailedDescription = driver.ResultCodeDescription();
    return;
  }
  FSaved = true;
}

void TfmFNArchive::archiveEnded() {
  if (FSaved)
    MessageBoxes::information(this, QApplication::applicationName(),
                              PageTexts::translate(QStringLiteral("Файл успешно сохранен")));
}

// A result code that stops the worker is kept for the page, which shows it once the
// worker has ended.
void TfmFNArchive::startWorker(const PageWorker::Loop& loop, std::function<void()> ended) {
  // Cleared before each start, so a code from an earlier export is never shown for this one.
  FFailedCode = 0;
  FFailedDescription.clear();
  FWorker.start([this, loop](TNotifyThread& thread) {
    try {
      loop(thread);
    } catch (const SilentAbort&) {
      // A silent abort carries no text of its own, so the driver's last result code and
      // description are kept instead.
      FFailedCode = Driver().ResultCode();
      FFailedDescription = Driver().ResultCodeDescription();
    }
  });
  // Stored after the start: finished reaches workerEnded through the event loop, so it cannot be
  // handled before this method returns.
  FWorkerEnded = std::move(ended);
  showExporting(true);
}

void TfmFNArchive::workerEnded(const QString& failure) {
  showExporting(false);
  // The ending step is taken out at once, so a later worker end never runs a stale one.
  const std::function<void()> ended = std::exchange(FWorkerEnded, {});
  // A failure reported by the worker wins over a kept code, and either one skips the ending step.
  if (!failure.isEmpty()) return ErrorReporter::show(this, failure);
  if (FFailedCode != 0)
    return ErrorReporter::show(
        this, QStringLiteral("Ошибка %1: %2").arg(FFailedCode).arg(FFailedDescription));
  // An exception thrown by the ending step, such as one raised after saving, goes to
  // ErrorReporter::guard.
  if (ended) ErrorReporter::guard(this, ended);
}

void TfmFNArchive::showProgress(int number) {
  // The bar counts documents read from FFirst, so document FFirst gives 1.
  pbProgress->setValue(number - FFirst + 1);
  lblPercent->setText(QStringLiteral("%1%").arg(rangeProgressPercent(FFirst, number, FLast)));
}

// "Прервать" only asks the worker to stop before its next document; the page stays held
// until it has.
void TfmFNArchive::stopReading() {
  FWorker.stop();
  // The button is disabled at once so it cannot be pressed twice while the worker finishes its
  // current document.
  btnStop->setEnabled(false);
}

void TfmFNArchive::showExporting(bool exporting) {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button != btnStop) keepButtonDisabled(*button, exporting);
  // Stop works the reverse of the others: it is usable only while a worker runs.
  keepButtonDisabled(*btnStop, !exporting);
}

void TfmFNArchive::readNotificationCount() {
  TDriver& driver = Driver();
  Check(driver.FNBeginReadNotifications());
  edtFirstNotification->setText(QString::number(driver.NotificationNumber()));
  edtNotificationCount->setText(QString::number(driver.NotificationCount()));
}

void TfmFNArchive::showNotificationFields() {
  // The first-number and count fields are editable only when not every notification is wanted.
  const bool chosen = !chkDownloadAll->isChecked();
  edtFirstNotification->setEnabled(chosen);
  edtNotificationCount->setEnabled(chosen);
}

std::uint8_t TfmFNArchive::formatVersion() {
  TDriver& driver = Driver();
  const int model = driver.GetModelID();
  using namespace register_tables;
  // ModelWithVersionInField4 reads CashCoreFormatVersion, type-2 models other than
  // Type2ModelWithoutVersion read CashCoreRegistrationFormat, and every other model, including
  // that one, reads FormatVersion; each read is from row 1.
  if (model == ModelWithVersionInField4)
    return std::uint8_t(
        driver.ReadTableInt(CashCoreFormatVersion.table, 1, CashCoreFormatVersion.field));
  if (driver.IsModelType2() && model != Type2ModelWithoutVersion)
    return std::uint8_t(
        driver.ReadTableInt(CashCoreRegistrationFormat.table, 1, CashCoreRegistrationFormat.field));
  return std::uint8_t(driver.ReadTableInt(FormatVersion.table, 1, FormatVersion.field));
}

// The header's data and the selection are taken on the interface thread; the reading
// runs on the worker.
void TfmFNArchive::exportNotifications() {
  const bool all = chkDownloadAll->isChecked();
  // With all notifications chosen, the typed fields are ignored and passed as 0.
  const std::int32_t firstField = all ? 0 : parseInteger(edtFirstNotification->text());
  const std::int32_t countField = all ? 0 : parseInteger(edtNotificationCount->text());
  TDriver& driver = Driver();
  using register_tables::RegistrationNumber, register_tables::StorageSerial;
  // The serial and the registration number are trimmed of surrounding whitespace before they go
  // into the archive header.
  const QString serial = driver.ReadTableStr(StorageSerial.table, 1, StorageSerial.field).trimmed();
  const QString rnm =
      driver.ReadTableStr(RegistrationNumber.table, 1, RegistrationNumber.field).trimmed();
  const std::uint8_t version = formatVersion();
  FArchive = std::make_unique<TFNNotificationArchive>(
      QStringLiteral("Kelvara: Ferox ") + QCoreApplication::applicationVersion(), version, serial,
      rnm);
  lblPercent->setText(QStringLiteral("0%"));
  pbProgress->setValue(0);
  // Beginning the read gives the storage's first number and count, which selectNotifications
  // combines with the fields.
  Check(driver.FNBeginReadNotifications());
  const NotificationSelection selection = selectNotifications(
      all, firstField, countField, driver.NotificationNumber(), driver.NotificationCount());
  // An empty selection ends here, with no worker started and no message shown.
  if (selection.count <= 0) return;
  // Each notification takes two steps, one read and one confirmed: for 3 notifications the bar
  // runs to 6, reading emits 1 to 3 and confirming emits 4 to 6.
  FNotificationSteps = selection.count * 2;
  pbProgress->setRange(0, FNotificationSteps);
  startWorker([this, selection](TNotifyThread& thread) { readNotifications(thread, selection); },
              [this] { notificationsRead(); });
}

// Ends when the archive holds the count, or when the storage has no more to give.
void TfmFNArchive::readNotifications(TNotifyThread& thread, NotificationSelection selection) {
  TDriver& driver = Driver();
  while (FArchive->Notifications().Count() < selection.count) {
    // A stop here throws, unlike the archive reading, which returns quietly.
    if (thread.stopRequested()) throw FeroxError(declinedByUser());
    const std::optional<ReadNotification> read = readNotification(driver);
    if (!read) return;
    // Notifications outside the selection are read past without counting toward the total.
    if (!selection.keeps(read->number)) continue;
    FArchive->Add(read->number, read->data);
    emit notificationStep(FArchive->Notifications().Count());
  }
}

// The file is written and read back whole before the storage is told that any
// notification has been taken: a failed save leaves every notification in the storage.
void TfmFNArchive::notificationsRead() {
  if (FArchive->Notifications().Count() == 0) return;
  const auto chosen = MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Save,
                                                      .caption = {},
                                                      .fileName = FArchive->ProposedFileName(),
                                                      .filter = QStringLiteral("*.*"),
                                                      .defaultSuffix = QStringLiteral("crpt2")});
  if (!chosen) return;
  FArchive->SaveToFile(*chosen);
  QFile written(*chosen);
  if (!written.open(QIODevice::ReadOnly))
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось открыть файл \"%1\": %2"))
                         .arg(*chosen, written.errorString()));
  // A count parsed back that differs from the one held throws, so no confirmation starts.
  if (readNotificationArchive(written.readAll()).notifications.size() !=
      std::size_t(FArchive->Notifications().Count()))
    throw FeroxError(
        PageTexts::translate(QStringLiteral("Файл \"%1\" записан не полностью")).arg(*chosen));
  // Confirmation runs on the worker again, with one call per notification in the archive's order.
  startWorker([this](TNotifyThread& thread) { confirmNotifications(thread); },
              [this] { notificationsConfirmed(); });
}

void TfmFNArchive::confirmNotifications(TNotifyThread& thread) {
  TDriver& driver = Driver();
  const TNotifications& notifications = FArchive->Notifications();
  for (int i = 0; i < notifications.Count(); ++i) {
    if (thread.stopRequested()) throw FeroxError(declinedByUser());
    driver.setNotificationNumber(notifications.Items(i).FNumber);
    // Each confirmation sends the notification's number and its checksum.
    driver.setCheckSum(notifications.Items(i).GetCRC());
    Check(driver.FNConfirmNotificationRead());
    emit notificationStep(notifications.Count() + i + 1);
  }
}

void TfmFNArchive::notificationsConfirmed() {
  // The archive is released only after every confirmation has succeeded.
  FArchive.reset();
  MessageBoxes::information(this, QApplication::applicationName(),
                            PageTexts::translate(QStringLiteral("Файл успешно сохранен")));
}

void TfmFNArchive::showNotificationStep(int position) {
  pbProgress->setValue(position);
  lblPercent->setText(
      QStringLiteral("%1%").arg(rangeProgressPercent(1, position, FNotificationSteps)));
}
