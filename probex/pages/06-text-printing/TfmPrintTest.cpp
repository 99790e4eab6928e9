/*
 * Runs three printer tests from one page. The lock test repeats rounds of lock port, a rule line
 * and ten numbered lines, cut and unlock, counting rounds and failures into the figure labels
 * until it is stopped, the window goes away, or a failure meets the stop-on-error box. The speed
 * test prints the chosen number of lines and shows lines per second after each; the font test
 * prints a name line and a digit line for each font the driver reports. FStep supplies the stop
 * buttons and event pumping, and it is stopped when the page hides or is destroyed.
 */
#include "TfmPrintTest.h"

#include "DriverErrors.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace {

// Pause before the next round when LockPort returns nonzero.
constexpr int LockRetryMs = 100;
// Pause after each printed round, with events still running, before the lock is tried again.
constexpr int AfterRoundMs = 500;
constexpr int LinesPerRound = 10;
// Digit count used when the driver reports a char width of zero.
constexpr int SampleWidth = 40;
// 110 digits, so a font sample line is never longer than that, even if the width works out larger.
const QString Digits = QStringLiteral("0123456789").repeated(11);

}  // namespace

TfmPrintTest::TfmPrintTest(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band(QStringLiteral("Печать с блокировкой порта"), QStringLiteral("gbLockTest"));
  lblRepCount = form.add(
      Field::display(QStringLiteral("lblRepCount"), QStringLiteral("Количество повторов:")));
  lblErrCount =
      form.add(Field::display(QStringLiteral("lblErrCount"), QStringLiteral("Количество ошибок:")));
  lblTxSpeed =
      form.add(Field::display(QStringLiteral("lblTxSpeed"), QStringLiteral("Скорость, команд/c:")));
  lblErrRate =
      form.add(Field::display(QStringLiteral("lblErrRate"), QStringLiteral("Процент ошибок:")));
  lblTimeLeft = form.add(
      Field::display(QStringLiteral("lblTimeLeft"), QStringLiteral("Время теста, секунд:")));
  lblCommandTime = form.add(
      Field::display(QStringLiteral("lblCommandTime"), QStringLiteral("Время команды, мс.:")));
  chbStopOnError = form.add(
      Field::check(QStringLiteral("chbStopOnError"), QStringLiteral("Остановка при ошибке")));
  form.buttonColumns(0);
  btnStart = form.add(Button::local(QStringLiteral("btnStart"), QStringLiteral("Начать"),
                                    QStringLiteral("LockPort, PrintString, UnlockPort"),
                                    [this] { lockTest(); }));
  btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"), QStringLiteral("Прервать"));
  form.band(QStringLiteral("Скорость печати и шрифты"), QStringLiteral("gbSpeed"));
  sePrintCount =
      form.add(Field::spin(QStringLiteral("sePrintCount"), QStringLiteral("Количество строк:"))
                   .range(1, 100000)
                   .value(1));
  lblSpeedPrinting = form.add(Field::display(QStringLiteral("lblSpeedPrinting"),
                                             QStringLiteral("Скорость печати, строк/сек:")));
  form.buttonColumns(0);
  form.add(Button::local(QStringLiteral("btnPrintSpeed"), QStringLiteral("Тест скорости печати"),
                         QStringLiteral("PrintString"), [this] { speedTest(); }));
  btnStopPrinting =
      FStep.addStopButton(form, QStringLiteral("btnStopPrinting"), QStringLiteral("Прервать"));
  form.add(Button::action(QStringLiteral("btnFontTest"), QStringLiteral("Тест печати шрифтов"),
                          {&TFerox::GetFontMetrics, &TFerox::PrintStringWithFont},
                          [this] { fontTest(); }));
  // Every figure shows 0 before any test runs.
  for (QLabel* label : {lblRepCount, lblErrCount, lblTxSpeed, lblErrRate, lblTimeLeft,
                        lblCommandTime, lblSpeedPrinting})
    label->setText(QStringLiteral("0"));
}

// Stops any running step, so no test loop goes on against a page that is being destroyed.
TfmPrintTest::~TfmPrintTest() { FStep.stop(); }

void TfmPrintTest::hideEvent(QHideEvent* event) {
  // Leaving the page stops a running test.
  FStep.stop();
  TPage::hideEvent(event);
}

bool TfmPrintTest::wait(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  // Polls events instead of sleeping, so the stop buttons still work during the pause.
  while (timer.elapsed() <= milliseconds)
    if (!FStep.processEvents()) return false;
  return true;
}

// The test holds the busy gate: other pages' actions wait instead of slipping between
// its lock and its lines. Its own two buttons alone change, the start one while it runs.
void TfmPrintTest::lockTest() {
  FStep.runOutsideAction(*btnStop, [this] {
    // Counters restart for each run, so the figures describe only this run.
    FRounds = 0;
    FErrors = 0;
    keepButtonDisabled(*btnStart, true);
    // However the loop ends (stop, a failure with stop-on-error, or the window going away), the
    // driver is disconnected and Start is enabled again.
    const auto end = qScopeGuard([this] {
      Driver().Disconnect();
      keepButtonDisabled(*btnStart, false);
    });
    QElapsedTimer timer;
    timer.start();
    while (!FStep.stopped()) {
      const bool printed = lockRound();
      // A taken port counts as printed, so only failed prints raise the error count.
      if (!printed) ++FErrors;
      showLockFigures(timer.elapsed());
      // Returning here ends the loop; the guard above still runs.
      if (!FStep.processEvents()) return;
      if (!printed && chbStopOnError->isChecked()) return;
    }
  });
}

bool TfmPrintTest::lockRound() {
  ++FRounds;
  TDriver& driver = Driver();
  // Nonzero here is not counted as an error: the round only waits LockRetryMs.
  if (driver.LockPort() != 0) {
    wait(LockRetryMs);
    return true;
  }
  const qint64 process = QCoreApplication::applicationPid();
  std::int32_t result = 0;
  {
    // The unlock guard covers the printing and the cut, so the port is released even when one of
    // these calls throws.
    const auto unlock = qScopeGuard([] { Driver().UnlockPort(); });
    driver.setStringForPrinting(QString(31, QLatin1Char('-')));
    result = driver.PrintString();
    driver.WaitForPrinting();
    for (int line = 1; line <= LinesPerRound && result == 0; ++line) {
      driver.setStringForPrinting(
          QStringLiteral("%1: Строка для печати(ID:%2)").arg(line).arg(process));
      result = driver.PrintString();
      driver.WaitForPrinting();
    }
    // Cut type true, then a feed and the cut, whatever the prints returned.
    driver.setCutType(true);
    driver.FeedDocument();
    driver.CutCheck();
  }
  wait(AfterRoundMs);
  return result == 0;
}

void TfmPrintTest::showLockFigures(qint64 elapsedMs) {
  lblRepCount->setText(QString::number(FRounds));
  lblErrCount->setText(QString::number(FErrors));
  // Rates need a positive time and at least one round; the two counts above are shown even without
  // them.
  if (elapsedMs <= 0 || FRounds == 0) return;
  // Rounds per second in whole numbers: 25 rounds in 10000 ms give 2.
  lblTxSpeed->setText(QString::number(qint64(FRounds) * 1000 / elapsedMs));
  // Error percent with two decimals: 1 error in 8 rounds shows 12.50.
  lblErrRate->setText(QString::number(double(FErrors) * 100 / FRounds, 'f', 2));
  lblTimeLeft->setText(QString::number(elapsedMs / 1000));
  // Average milliseconds per round: 10000 ms over 25 rounds gives 400.
  lblCommandTime->setText(QString::number(elapsedMs / FRounds));
}

void TfmPrintTest::speedTest() {
  FStep.run(*btnStopPrinting, [this] {
    lblSpeedPrinting->clear();
    TDriver& driver = Driver();
    // Font 1 on the receipt ribbon only, so every line goes to the same place.
    driver.setFontType(1);
    driver.setUseReceiptRibbon(true);
    driver.setUseJournalRibbon(false);
    QElapsedTimer timer;
    timer.start();
    // The count is read from the spin box on each pass, so changing it mid-run moves the end.
    for (int line = 1; line <= sePrintCount->value() && !FStep.stopped(); ++line) {
      driver.setStringForPrinting(QStringLiteral("Строка  %1").arg(line));
      Check(driver.PrintString());
      const qint64 elapsed = timer.elapsed();
      // Lines per second since the start: 50 lines in 2000 ms show 25.000. Nothing is shown while
      // no millisecond has passed.
      if (elapsed > 0) lblSpeedPrinting->setText(QString::number(line * 1000.0 / elapsed, 'f', 3));
      // Throws SilentAbort to leave the loop when event pumping reports that the window is gone.
      if (!FStep.processEvents()) throw SilentAbort();
    }
  });
}

void TfmPrintTest::fontTest() {
  TDriver& driver = Driver();
  driver.setUseReceiptRibbon(true);
  driver.setUseJournalRibbon(false);
  driver.setFontType(1);
  // Metrics of font 1 are read first, and FontCount then gives how many fonts to loop over.
  Check(driver.GetFontMetrics());
  const int fonts = driver.FontCount();
  for (int font = 1; font <= fonts; ++font) {
    driver.setFontType(font);
    Check(driver.GetFontMetrics());
    // Characters per line from the metrics: a print width of 576 over a char width of 12 gives 48
    // digits. A zero char width falls back to SampleWidth 40.
    const int width =
        driver.CharWidth() > 0 ? driver.PrintWidth() / driver.CharWidth() : SampleWidth;
    for (const QString& text : {QStringLiteral("Шрифт %1").arg(font), Digits.left(width)}) {
      driver.setFontType(font);
      driver.setStringForPrinting(text);
      Check(driver.PrintStringWithFont());
    }
  }
}
