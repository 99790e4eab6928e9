#include "TfmFNArchive.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "FnDocumentTexts.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "StorageFields.h"
#include "TDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int HighestDocumentNumber = 2147483647;

QSpinBox* documentNumberField(PageForm& form, const QString& name, const QString& label) {
  return form.add(Field::spin(name, label).range(1, HighestDocumentNumber).value(1));
}

}  // namespace

TfmFNArchive::TfmFNArchive(QWidget* parent) : TPage(parent), FWorker(QStringLiteral("Архив ФН")) {
  PageForm form(*this);
  form.band(QStringLiteral("Выгрузка архива ФН (для ЦРПТ)"), QStringLiteral("gbArchive"));
  seFirstDocumentNumber =
      documentNumberField(form, QStringLiteral("seFirstDocumentNumber"), QStringLiteral("Номер первого ФД:"));
  seLastDocumentNumber =
      documentNumberField(form, QStringLiteral("seLastDocumentNumber"), QStringLiteral("Номер последнего ФД:"));
  chkIncludeMarkingOnly = form.add(Field::check(QStringLiteral("chkIncludeMarkingOnly"),
                                                QStringLiteral("Включать только чеки с тегом 1162"),
                                                PropertyId::MarkingOnly));
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnReadLastNumber"), QStringLiteral("Прочитать номер последнего ФД"),
                          {&TFerox::FNGetStatus}, [this] { readLastNumber(); }));
  btnSaveArchive = form.add(Button::action(
      QStringLiteral("btnSaveArchive"), QStringLiteral("Прочитать и сохранить архив ФН в файл..."),
      {&TFerox::FNGetStatus, &TFerox::ResetECR, &TFerox::FNBeginReadArchive, &TFerox::FNReadArchiveItem,
       &TFerox::FNSaveArchive},
      [this] { saveArchive(); }));
  btnStop = form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"), {},
                                   [this] { stopReading(); }));
  lblPercent = form.add(Field::display(QStringLiteral("lblPercent"), QStringLiteral("Прочитано:")));
  lblPercent->setText(QStringLiteral("0%"));
  pbProgress = new QProgressBar;
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setAccessibleName(QStringLiteral("Прочитано документов"));
  pbProgress->setTextVisible(false);
  pbProgress->setRange(0, 0);
  pbProgress->setValue(0);

  form.band(QStringLiteral("Отчет о реализации маркированного товара (ФФД 1.2)"),
            QStringLiteral("gbNotifications"));
  edtFirstNotification = form.add(Field::edit(QStringLiteral("edtFirstNotification"),
                                              QStringLiteral("Номер первого увед.:"))
                                      .text(QStringLiteral("1")));
  edtNotificationCount = form.add(Field::edit(QStringLiteral("edtNotificationCount"),
                                              QStringLiteral("Кол-во уведомлений:"))
                                      .text(QStringLiteral("1")));
  acceptDigitKeysOnly(*edtFirstNotification);
  acceptDigitKeysOnly(*edtNotificationCount);
  chkDownloadAll =
      form.add(Field::check(QStringLiteral("chkDownloadAll"), QStringLiteral("Выгрузить все уведомления")).checked());
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnReadNotificationCount"), QStringLiteral("Запросить кол-во уведомлений"),
                          {&TFerox::FNBeginReadNotifications}, [this] { readNotificationCount(); }));
  connect(chkDownloadAll, &QCheckBox::toggled, this, &TfmFNArchive::showNotificationFields);
  showNotificationFields();
  layout()->addWidget(pbProgress);
  showExporting(false);
  connect(this, &TfmFNArchive::documentRead, this, &TfmFNArchive::showProgress, Qt::QueuedConnection);
  connect(&FWorker, &PageWorker::finished, this, &TfmFNArchive::archiveEnded, Qt::QueuedConnection);
}

TfmFNArchive::~TfmFNArchive() { FWorker.join(); }

void TfmFNArchive::readLastNumber() {
  TDriver& driver = Driver();
  Check(driver.FNGetStatus());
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
  const auto chosen = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = {},
             .fileName = proposed,
             .filter = PageTexts::translate(
                 QStringLiteral("Отчет о считывании ФД (*.crpt);;Отчет о считывании ФД (*.txt)")),
             .defaultSuffix = {}});
  if (!chosen) return;
  if (last < first)
    throw FeroxError(QStringLiteral("Номер последнего документа не может быть меньше номера первого документа"));
  const ArchiveTarget target = archiveTarget(*chosen);
  FFirst = first;
  FLast = last;
  lblPercent->setText(QStringLiteral("0%"));
  pbProgress->setRange(0, last - first);
  pbProgress->setValue(0);
  Check(driver.ResetECR());
  Check(driver.FNBeginReadArchive());
  FFailedCode = 0;
  FFailedDescription.clear();
  FSaved = false;
  const bool markedOnly = chkIncludeMarkingOnly->isChecked();
  FWorker.start([this, first, last, target, markedOnly](TNotifyThread& thread) {
    readArchive(thread, first, last, target.fileName, target.archiveType, markedOnly);
  });
  showExporting(true);
}

// Stopped before the last document, the reading ends without a file.
void TfmFNArchive::readArchive(TNotifyThread& thread, int first, int last, const QString& fileName,
                               int archiveType, bool markedOnly) {
  TDriver& driver = Driver();
  for (qint64 number = first; number <= last; ++number) {
    if (thread.stopRequested()) return;
    driver.setDocumentNumber(std::int32_t(number));
    if (const std::int32_t code = driver.FNReadArchiveItem()) {
      FFailedCode = code;
      FFailedDescription = driver.ResultCodeDescription();
      return;
    }
    emit documentRead(int(number));
  }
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

void TfmFNArchive::archiveEnded(const QString& failure) {
  showExporting(false);
  if (!failure.isEmpty()) ErrorReporter::show(this, failure);
  if (FFailedCode != 0)
    ErrorReporter::show(this, QStringLiteral("Ошибка %1: %2").arg(FFailedCode).arg(FFailedDescription));
  if (FSaved)
    MessageBoxes::information(this, QApplication::applicationName(),
                              PageTexts::translate(QStringLiteral("Файл успешно сохранен")));
}

void TfmFNArchive::showProgress(int number) {
  pbProgress->setValue(number - FFirst + 1);
  lblPercent->setText(QStringLiteral("%1%").arg(rangeProgressPercent(FFirst, number, FLast)));
}

// "Прервать" only asks the worker to stop before its next document; the page stays held
// until it has.
void TfmFNArchive::stopReading() {
  FWorker.stop();
  btnStop->setEnabled(false);
}

void TfmFNArchive::showExporting(bool exporting) {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button != btnStop) keepButtonDisabled(*button, exporting);
  keepButtonDisabled(*btnStop, !exporting);
}

void TfmFNArchive::readNotificationCount() {
  TDriver& driver = Driver();
  Check(driver.FNBeginReadNotifications());
  edtFirstNotification->setText(QString::number(driver.NotificationNumber()));
  edtNotificationCount->setText(QString::number(driver.NotificationCount()));
}

void TfmFNArchive::showNotificationFields() {
  const bool chosen = !chkDownloadAll->isChecked();
  edtFirstNotification->setEnabled(chosen);
  edtNotificationCount->setEnabled(chosen);
}
