/*
 * Reads a memory area of the register chosen in cbDevice, in one of two ways. Three buttons each
 * call the driver once, showing the block count or one block in the memo. A download instead asks
 * for the dump, takes the block count and hands the reading to a PageWorker thread. The worker
 * appends blocks to FDump and counts them in the atomic FReceived, while a 500 ms timer on the
 * interface thread copies that count into the bar and label. The worker's finished signal is
 * queued to downloadEnded, which restores the buttons and reports errors; the buffer can then be
 * viewed in TfmDump or saved.
 */
#include "TfmReadDump.h"

#include "DumpData.h"
#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"
#include "TfmDump.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int ProgressPeriodMs = 500;

std::vector<ListEntry> deviceEntries() {
  // Each caption begins with its code in hexadecimal, matching the value beside it, as 86h for
  // 134.
  return {{QStringLiteral("00h Стационарная проверка ФП"), 0},
          {QStringLiteral("01h Накопитель ФП1"), 1},
          {QStringLiteral("02h Накопитель ФП2"), 2},
          {QStringLiteral("03h Часы"), 3},
          {QStringLiteral("04h Энергонезависимая память"), 4},
          {QStringLiteral("05h Процессор ФП / Память программ ФП"), 5},
          {QStringLiteral("06h Память программ"), 6},
          {QStringLiteral("07h Оперативная память"), 7},
          {QStringLiteral("08h Образ файловой системы"), 8},
          {QStringLiteral("09h Образ uLinux"), 9},
          {QStringLiteral("0Ah Исполняемый файл ПО"), 10},
          {QStringLiteral("86h Память программ КЯ"), 134}};
}

}  // namespace

TfmReadDump::TfmReadDump(QWidget* parent) : TPage(parent), FWorker(QStringLiteral("Дамп")) {
  PageForm form(*this);
  cbDevice = form.add(Field::list(QStringLiteral("cbDevice"), QStringLiteral("Устройство:"),
                                  PropertyId::DeviceCode, deviceEntries()));
  form.band(QStringLiteral("Поблочный доступ"), QStringLiteral("gbBlocks"));
  edtBlockCount = form.add(Field::output(QStringLiteral("edtBlockCount"),
                                         QStringLiteral("Количество блоков данных:"),
                                         PropertyId::DataBlockNumber));
  edtBlockNumber =
      form.add(Field::output(QStringLiteral("edtBlockNumber"),
                             QStringLiteral("Номер блока данных:"), PropertyId::DataBlockNumber));
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnDampRequest"), QStringLiteral("Запрос дампа"),
                          {&TFerox::DampRequest}, [this] { dampRequest(); }));
  form.add(Button::action(QStringLiteral("btnGetData"), QStringLiteral("Получить данные"),
                          {&TFerox::GetData}, [this] { getData(); }));
  form.add(Button::action(QStringLiteral("btnInterruptDataStream"),
                          QStringLiteral("Прервать выдачу данных"), {&TFerox::InterruptDataStream},
                          [this] { interruptDataStream(); }));
  memData = form.add(Field::report(QStringLiteral("memData"), QStringLiteral("Блок данных:")));
  form.band(QStringLiteral("Загрузка всех блоков"), QStringLiteral("gbDownload"));
  form.buttonColumns(0);
  btnLoad = form.add(
      Button::action(QStringLiteral("btnLoad"), QStringLiteral("Закачать данные"),
                     {&TFerox::DampRequest, &TFerox::GetData, &TFerox::InterruptDataStream},
                     [this] { startDownload(); }));
  btnStop = form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"), {},
                                   [this] { stopDownload(); }));
  btnShow = form.add(Button::local(QStringLiteral("btnShow"), QStringLiteral("Посмотреть..."), {},
                                   [this] { showDump(); }));
  btnSave = form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить"), {},
                                   [this] { ErrorReporter::guard(this, [this] { saveDump(); }); }));
  lblReceived =
      form.add(Field::display(QStringLiteral("lblReceived"), QStringLiteral("Получено блоков:")));
  pbProgress = new QProgressBar;
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setAccessibleName(QStringLiteral("Получено блоков"));
  // The caption label is kept so showDownloading can hide it together with the counter and the
  // bar.
  lblReceivedCaption = form.labelOf(lblReceived);
  layout()->addWidget(pbProgress);
  // The page starts idle: the bar, the counter and its caption are hidden and "Прервать" is off.
  showDownloading(false);

  FProgressTimer.setInterval(ProgressPeriodMs);
  connect(&FProgressTimer, &QTimer::timeout, this, &TfmReadDump::showProgress);
  // Queued, so downloadEnded runs from the page's event loop rather than inside the emitting call.
  connect(&FWorker, &PageWorker::finished, this, &TfmReadDump::downloadEnded, Qt::QueuedConnection);
}

// Waits for a running download, so the worker never writes into the members of a destroyed page.
TfmReadDump::~TfmReadDump() { FWorker.join(); }

void TfmReadDump::dampRequest() {
  field_binding::send({cbDevice});
  // A failed request clears the count, so no value from an earlier request stays on screen.
  if (Driver().DampRequest() != 0) return edtBlockCount->clear();
  field_binding::show({edtBlockCount});
}

void TfmReadDump::getData() {
  memData->startReport();
  // The memo is started before the call; a failure clears the block number and shows no block.
  if (Driver().GetData() != 0) return edtBlockNumber->clear();
  field_binding::show({edtBlockNumber});
  memData->showLines(dumpBlockLines(Driver().DataBlock()));
}

void TfmReadDump::interruptDataStream() { Driver().InterruptDataStream(); }

// A download appends its blocks to what the earlier ones left: the buffer gathers every
// download of the page's life, and "Посмотреть..." and "Сохранить" see all of it.
void TfmReadDump::startDownload() {
  field_binding::send({cbDevice});
  // A failed request starts nothing: buttons, counters and the buffer keep their state.
  if (Driver().DampRequest() != 0) return;
  const int blocks = Driver().DataBlockNumber();
  // The counters and the failure record are reset for this download, but FDump is not.
  FReceived = 0;
  FFailedCode = 0;
  FFailedDescription.clear();
  pbProgress->setRange(0, blocks);
  pbProgress->setValue(0);
  FWorker.start([this, blocks](TNotifyThread& thread) {
    // Blocks are numbered from 1, and a stop request is checked before each one. Example: with 5
    // blocks and "Прервать" pressed during the third, the third still completes, FReceived is 3
    // and the loop ends before the fourth.
    for (int block = 1; block <= blocks && !thread.stopRequested(); ++block) {
      // A non-zero result records the code and its description and ends the worker without reading
      // further blocks.
      if (const std::int32_t code = Driver().GetData()) {
        FFailedCode = code;
        FFailedDescription = Driver().ResultCodeDescription();
        return;
      }
      FDump += Driver().DataBlock();
      FReceived = block;
    }
    // Reached after the last block, after a stop request, or at once when the block count is 0.
    Driver().InterruptDataStream();
  });
  showDownloading(true);
  showProgress();
  // The direct showProgress shows 0 at once instead of waiting 500 ms for the first tick.
  FProgressTimer.start();
}

// The start button and the driver stay held until the worker has ended: "Прервать" only
// asks it to stop before its next block.
void TfmReadDump::stopDownload() {
  FWorker.stop();
  // The button goes off at once so the stop is not asked twice; the next showDownloading(true)
  // turns it on again.
  btnStop->setEnabled(false);
}

void TfmReadDump::downloadEnded(const QString& failure) {
  // The timer stops first, so no tick updates the counter once the page is idle again.
  FProgressTimer.stop();
  showDownloading(false);
  // The status panel could not read the driver while the worker held it; an action with
  // no call now shows the download's last exchange.
  run([] {});
  // Two separate reports: failure is the text passed with the finished signal, and FFailedCode is
  // the driver's result from GetData. Both can appear.
  if (!failure.isEmpty()) ErrorReporter::show(this, failure);
  if (FFailedCode != 0)
    ErrorReporter::show(
        this, QStringLiteral("Ошибка %1: %2\\n\\r").arg(FFailedCode).arg(FFailedDescription));
}

void TfmReadDump::showDump() {
  // The dialog takes the buffer by value, so it shows the bytes held at this moment. It runs
  // modally over the page's window.
  TfmDump dialog(FDump, window());
  dialog.exec();
}

void TfmReadDump::saveDump() {
  const auto fileName = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = {},
             .fileName = {},
             .filter = PageTexts::translate(QStringLiteral("Все файлы (*)")),
             .defaultSuffix = {}});
  // The leading :: calls the free saveDump from DumpData, which this member's own name would
  // otherwise hide.
  if (fileName) ::saveDump(*fileName, FDump);
}

void TfmReadDump::showProgress() {
  // Loaded once so the bar and the label show the same number even if the worker advances in
  // between.
  const int received = FReceived;
  pbProgress->setValue(received);
  lblReceived->setText(QString::number(received));
}

// While a download runs the page keeps its start and file buttons off (the buffer is the
// worker's until it ends) and "Прервать" on.
void TfmReadDump::showDownloading(bool downloading) {
  keepButtonDisabled(*btnLoad, downloading);
  keepButtonDisabled(*btnShow, downloading);
  keepButtonDisabled(*btnSave, downloading);
  keepButtonDisabled(*btnStop, !downloading);
  pbProgress->setVisible(downloading);
  lblReceived->setVisible(downloading);
  lblReceivedCaption->setVisible(downloading);
}
