/*
 * Measures exchange speed with a status-request loop on a worker thread, and times printing of a
 * fixed number of lines. startLoop resets the atomic counters, sends the options, picks one
 * request method and starts FLoop with statusLoop. FLoop calls showStatistics to turn the counters
 * into the labels. Its ended signal re-enables the two checkboxes that showRunning disabled.
 * printTimingTest runs on the calling thread and shows the elapsed milliseconds.
 */
#include "TfmConnectionTest.h"

#include "FieldBinding.h"
#include "LoopStatistics.h"
#include "PageForm.h"
#include "PageLoop.h"
#include "PageTexts.h"
#include "ResultDisplay.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Matches the 100 lines promised by the page note.
constexpr int PrintedLines = 100;
// Values passed to setStatusCommand: the short request when its box is checked, otherwise the full
// one.
constexpr std::int32_t ShortStatusCommand = 1;
constexpr std::int32_t FullStatusCommand = 2;

}  // namespace

TfmConnectionTest::TfmConnectionTest(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band({}, QStringLiteral("gbStatusLoop"));
  chbStopOnError = form.add(
      Field::check(QStringLiteral("chbStopOnError"), QStringLiteral("Остановка при ошибке")));
  chbFNConnection =
      form.add(Field::check(QStringLiteral("chbFNConnection"), QStringLiteral("Связь с ФН"),
                            PropertyId::CheckFMConnection));
  chbShortRequest = form.add(Field::check(QStringLiteral("chbShortRequest"),
                                          QStringLiteral("Использовать короткий запрос"),
                                          PropertyId::StatusCommand));
  lblRepCount = form.add(
      Field::display(QStringLiteral("lblRepCount"), QStringLiteral("Количество повторов:")));
  lblErrCount =
      form.add(Field::display(QStringLiteral("lblErrCount"), QStringLiteral("Количество ошибок:")));
  lblSpeed =
      form.add(Field::display(QStringLiteral("lblSpeed"), QStringLiteral("Скорость, команд/c:")));
  lblErrPercent =
      form.add(Field::display(QStringLiteral("lblErrPercent"), QStringLiteral("Процент ошибок:")));
  lblTestTime = form.add(
      Field::display(QStringLiteral("lblTestTime"), QStringLiteral("Время теста, секунд:")));
  lblCommandTime = form.add(
      Field::display(QStringLiteral("lblCommandTime"), QStringLiteral("Время команды, мс.:")));
  QPushButton* btnStart = form.add(
      Button::action(QStringLiteral("btnStart"), QStringLiteral("Начать"),
                     {&TFerox::FNGetStatus, &TFerox::GetShortECRStatus, &TFerox::GetDeviceMetrics},
                     [this] { startLoop(); }));
  // Its own action is empty; the button is handed to PageLoop below.
  QPushButton* btnStop =
      form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"), {}, [] {}));

  form.band(QStringLiteral("Тест соединения"), QStringLiteral("gbPrintTest"));
  form.note(QStringLiteral("Тест печатает 100 строк и выдает общее время печати."));
  form.add(Button::action(QStringLiteral("btnPrintTest"), QStringLiteral("Тест соединения"),
                          {&TFerox::PrintString, &TFerox::CutCheck},
                          [this] { printTimingTest(); }));
  edtPrintTime =
      form.add(Field::output(QStringLiteral("edtPrintTime"), QStringLiteral("Время теста, мс:")));

  // The statistics callback is the only path by which the counters reach the labels.
  FLoop = std::make_unique<PageLoop>(*this, *btnStart, *btnStop, [this] { showStatistics(); });
  connect(FLoop.get(), &PageLoop::ended, this, [this] { showRunning(false); });
}

TfmConnectionTest::~TfmConnectionTest() = default;

void TfmConnectionTest::startLoop() {
  FRepetitions = 0;
  FErrors = 0;
  FElapsedMs = 0;
  // Copied into an atomic so the worker never reads the checkbox.
  FStopOnError = chbStopOnError->isChecked();
  field_binding::send({chbFNConnection});
  Driver().setStatusCommand(chbShortRequest->isChecked() ? ShortStatusCommand : FullStatusCommand);
  // The storage connection box takes precedence over the short request. If neither is checked,
  // GetDeviceMetrics is repeated.
  const Request request = chbFNConnection->isChecked()   ? &TFerox::FNGetStatus
                          : chbShortRequest->isChecked() ? &TFerox::GetShortECRStatus
                                                         : &TFerox::GetDeviceMetrics;
  // The start tick is taken before the worker starts, so the first elapsed value already counts
  // from here.
  FStartTick = ResultDisplay::monotonicTick();
  FLoop->start([this, request](TNotifyThread& thread) { statusLoop(thread, request); });
  showRunning(true);
}

void TfmConnectionTest::statusLoop(TNotifyThread& thread, Request request) {
  TDriver& driver = Driver();
  while (!thread.stopRequested()) {
    ++FRepetitions;
    // Any non-zero result counts as one error.
    const std::int32_t result = (driver.*request)();
    if (result != 0) ++FErrors;
    // Elapsed time is refreshed every repetition, so the displayed speed follows the latest
    // request.
    FElapsedMs = ResultDisplay::monotonicTick() - FStartTick;
    // Whether or not a millisecond has passed yet: the first failure stops the loop.
    if (result != 0 && FStopOnError) return;
  }
}

void TfmConnectionTest::showRunning(bool running) {
  // Only these two boxes are locked while running.
  chbFNConnection->setEnabled(!running);
  chbStopOnError->setEnabled(!running);
}

// Each atomic is read on its own to build the figures that LoopStatistics derives its values from.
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

void TfmConnectionTest::printTimingTest() {
  TDriver& driver = Driver();
  driver.setStringForPrinting(PageTexts::translate(QStringLiteral("Строка для печати")));
  // Timing covers every PrintString call and the cut.
  const std::uint32_t start = ResultDisplay::monotonicTick();
  for (int line = 0; line < PrintedLines; ++line)
    if (driver.PrintString() != 0) break;
  driver.setCutType(true);
  driver.CutCheck();
  // Shows the elapsed milliseconds as an unsigned 32-bit difference of the two ticks.
  edtPrintTime->setText(QString::number(std::uint32_t(ResultDisplay::monotonicTick() - start)));
}
