/*
 * Drives the "Проверка связи" page: a status loop that repeats one driver request on a worker
 * thread, and a timing test that prints lines and cuts. startLoop resets the counters, writes
 * CheckFMConnection and StatusCommand to the driver, picks the request and starts the worker.
 * statusLoop updates the repetition, error and elapsed counters from the worker while a timer on
 * the page reads them through showStatistics. When the worker finishes, loopEnded stops the timer,
 * shows the final figures, re-enables the controls and disconnects the driver.
 */
#include "TfmConnectionTest.h"

#include "ErrorReporter.h"
#include "LoopStatistics.h"
#include "PageFields.h"
#include "PageTexts.h"
#include "PageWorker.h"
#include "ResultDisplay.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The counters refresh about three times a second while the loop runs.
constexpr int DisplayIntervalMs = 300;
constexpr int PrintedLines = 100;
// Written to the driver's StatusCommand: 1 when the short request box is checked, otherwise 2.
constexpr std::int32_t ShortStatusCommand = 1;
constexpr std::int32_t FullStatusCommand = 2;

// Each counter starts at "0" until the first showStatistics.
QLabel* newCounter(QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(QStringLiteral("0"), parent);
  label->setObjectName(objectName);
  return label;
}

}  // namespace

TfmConnectionTest::TfmConnectionTest(QWidget* parent)
    : TPage(parent), FDisplayTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("fmConnectionTest"));
  setWindowTitle(QStringLiteral("Проверка связи"));
  auto* layout = new QVBoxLayout(this);
  createLoopBox();
  createPrintBox();
  layout->addStretch();
  FDisplayTimer->setInterval(DisplayIntervalMs);
  connect(FDisplayTimer, &QTimer::timeout, this, &TfmConnectionTest::showStatistics);
  showRunning(false);
}

// statusLoop writes this page's members, so the worker is joined before they go away.
TfmConnectionTest::~TfmConnectionTest() {
  if (FWorker) FWorker->join();
}

void TfmConnectionTest::createLoopBox() {
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("gbStatusLoop"));
  auto* grid = new QGridLayout(box);
  chbStopOnError = newCheckBox(box, QStringLiteral("chbStopOnError"),
                               QStringLiteral("Остановка при ошибке"), {});
  chbFNConnection = newCheckBox(box, QStringLiteral("chbFNConnection"),
                                QStringLiteral("Связь с ФН"), QStringLiteral("CheckFMConnection"));
  chbShortRequest =
      newCheckBox(box, QStringLiteral("chbShortRequest"),
                  QStringLiteral("Использовать короткий запрос"), QStringLiteral("StatusCommand"));
  for (QCheckBox* check : {chbStopOnError, chbFNConnection, chbShortRequest})
    grid->addWidget(check, grid->count() == 0 ? 0 : grid->rowCount(), 0, 1, 2);
  lblRepCount = newCounter(box, QStringLiteral("lblRepCount"));
  lblErrCount = newCounter(box, QStringLiteral("lblErrCount"));
  lblSpeed = newCounter(box, QStringLiteral("lblSpeed"));
  lblErrPercent = newCounter(box, QStringLiteral("lblErrPercent"));
  lblTestTime = newCounter(box, QStringLiteral("lblTestTime"));
  lblCommandTime = newCounter(box, QStringLiteral("lblCommandTime"));
  addFieldRow(*grid, QStringLiteral("Количество повторов:"), lblRepCount);
  addFieldRow(*grid, QStringLiteral("Количество ошибок:"), lblErrCount);
  addFieldRow(*grid, QStringLiteral("Скорость, команд/c:"), lblSpeed);
  addFieldRow(*grid, QStringLiteral("Процент ошибок:"), lblErrPercent);
  addFieldRow(*grid, QStringLiteral("Время теста, секунд:"), lblTestTime);
  addFieldRow(*grid, QStringLiteral("Время команды, мс.:"), lblCommandTime);

  btnStart = newButton(box, QStringLiteral("btnStart"), QStringLiteral("Начать"),
                       QStringLiteral("FNGetStatus, GetShortECRStatus, GetDeviceMetrics"));
  btnStop = newButton(box, QStringLiteral("btnStop"), QStringLiteral("Прервать"), {});
  addButtonRow(*grid, {btnStart, btnStop});
  static_cast<QVBoxLayout*>(layout())->addWidget(box);

  // Starting goes through run like any driver action; stopping bypasses it.
  connect(btnStart, &QPushButton::clicked, this, [this] { run([this] { startLoop(); }); });
  // Stopping only raises the flag: it is no driver action and is never refused.
  connect(btnStop, &QPushButton::clicked, this, [this] {
    if (FWorker) FWorker->stop();
  });
}

void TfmConnectionTest::createPrintBox() {
  auto* box = new QGroupBox(QStringLiteral("Тест соединения"), this);
  box->setObjectName(QStringLiteral("gbPrintTest"));
  auto* grid = new QGridLayout(box);
  auto* explanation =
      new QLabel(QStringLiteral("Тест печатает 100 строк и выдает общее время печати."), box);
  explanation->setWordWrap(true);
  grid->addWidget(explanation, 0, 0, 1, 2);
  QPushButton* btnPrintTest =
      newButton(box, QStringLiteral("btnPrintTest"), QStringLiteral("Тест соединения"),
                QStringLiteral("PrintString, CutCheck"));
  grid->addWidget(btnPrintTest, 1, 0, 1, 2, Qt::AlignLeft);
  edtPrintTime = newOutputEdit(box, QStringLiteral("edtPrintTime"), {});
  addFieldRow(*grid, QStringLiteral("Время теста, мс:"), edtPrintTime);
  static_cast<QVBoxLayout*>(layout())->addWidget(box);
  connect(btnPrintTest, &QPushButton::clicked, this,
          [this] { run([this] { printTimingTest(); }); });
}

void TfmConnectionTest::startLoop() {
  // The worker is made once and reused, so finished is connected only once and loopEnded runs once
  // per loop end.
  if (!FWorker) {
    FWorker = std::make_unique<PageWorker>(windowTitle());
    connect(FWorker.get(), &PageWorker::finished, this, &TfmConnectionTest::loopEnded);
  }
  FRepetitions = 0;
  FErrors = 0;
  FElapsedMs = 0;
  // The flag is copied before the worker starts so the loop never reads the widget; the box is
  // disabled while running.
  FStopOnError = chbStopOnError->isChecked();
  TDriver& driver = Driver();
  driver.setCheckFMConnection(chbFNConnection->isChecked());
  driver.setStatusCommand(chbShortRequest->isChecked() ? ShortStatusCommand : FullStatusCommand);
  // The FN connection check wins over the short request; with neither checked, GetDeviceMetrics is
  // polled.
  const Request request = chbFNConnection->isChecked()   ? &TFerox::FNGetStatus
                          : chbShortRequest->isChecked() ? &TFerox::GetShortECRStatus
                                                         : &TFerox::GetDeviceMetrics;
  FStartTick = ResultDisplay::monotonicTick();
  // request is captured by value, so the worker keeps the choice made at start.
  FWorker->start([this, request](TNotifyThread& thread) { statusLoop(thread, request); });
  showStatistics();
  showRunning(true);
  FDisplayTimer->start();
}

void TfmConnectionTest::statusLoop(TNotifyThread& thread, Request request) {
  TDriver& driver = Driver();
  // The repetition is counted before the call and an error after a nonzero result, so errors never
  // exceed repetitions.
  while (!thread.stopRequested()) {
    ++FRepetitions;
    const std::int32_t result = (driver.*request)();
    if (result != 0) ++FErrors;
    FElapsedMs = ResultDisplay::monotonicTick() - FStartTick;
    // Whether or not a millisecond has passed yet: the first failure stops the loop.
    if (result != 0 && FStopOnError) return;
  }
}

// failure is empty on a normal end; only a non-empty message is reported.
void TfmConnectionTest::loopEnded(const QString& failure) {
  FDisplayTimer->stop();
  showStatistics();
  showRunning(false);
  run([] { Driver().Disconnect(); });
  if (!failure.isEmpty()) ErrorReporter::show(this, failure);
}

// Start is disabled while running and Stop only while idle.
void TfmConnectionTest::showRunning(bool running) {
  keepButtonDisabled(*btnStart, running);
  keepButtonDisabled(*btnStop, !running);
  chbFNConnection->setEnabled(!running);
  chbStopOnError->setEnabled(!running);
}

LoopStatistics TfmConnectionTest::statistics() const { return {FRepetitions, FErrors, FElapsedMs}; }

void TfmConnectionTest::showStatistics() {
  const LoopStatistics figures = statistics();
  lblRepCount->setText(QString::number(figures.repetitions));
  lblErrCount->setText(QString::number(figures.errors));
  lblSpeed->setText(QString::number(figures.commandsPerSecond()));
  lblErrPercent->setText(figures.errorPercentText());
  lblTestTime->setText(QString::number(figures.testSeconds()));
  lblCommandTime->setText(QString::number(figures.meanCommandMs()));
}

// Prints up to 100 lines, stopping at the first failure, then cuts; the time shown covers the cut
// as well.
void TfmConnectionTest::printTimingTest() {
  TDriver& driver = Driver();
  driver.setStringForPrinting(PageTexts::translate(QStringLiteral("Строка для печати")));
  const std::uint32_t start = ResultDisplay::monotonicTick();
  for (int line = 0; line < PrintedLines; ++line)
    if (driver.PrintString() != 0) break;
  driver.setCutType(true);
  driver.CutCheck();
  // Unsigned subtraction keeps the elapsed time right across a tick wrap: a start of 4294967290
  // and an end of 10 give 16.
  edtPrintTime->setText(QString::number(std::uint32_t(ResultDisplay::monotonicTick() - start)));
}
