/*
 * Tests the date and time page with its computer clock replaced by a queue of scripted instants,
 * against the recording driver from StatusTest. dateWrite and timeWrite build the expected journal
 * entries: a date at midnight, and a time-only value on 1899-12-30. The tests check what the
 * pickers send and what the current-time buttons and the one-second label read from the clock.
 * They also check how "set current date and time" combines two clock readings, and that a failed
 * date command stops the sequence before SetTime.
 */
#include "ShellTestSupport.h"
#include "RegisteredPage.h"
#include "StatusTestSupport.h"
#include "TfmDateTime.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

QString dateWrite(QDate date) {
  return "Date=" + journalValueText(QDateTime(date, QTime(0, 0)));
}
QString timeWrite(QTime time) {
  return "Time=" + journalValueText(QDateTime(QDate(1899, 12, 30), time));
}

class DateTimePage : public StatusTest {
 protected:
  DateTimePage() {
    // Each clock read takes the front instant and pops it unless it is the last one. The queue
    // therefore never empties, and the final reading repeats for every later read.
    page.setClock([this] {
      const QDateTime now = instants.front();
      if (instants.size() > 1) instants.pop_front();
      return now;
    });
  }

  // The computer's clock reads these instants in turn from now on; the last one stays.
  void clockReads(std::deque<QDateTime> readings) { instants = std::move(readings); }
  void click(const char* name) { page.findChild<QPushButton*>(name)->click(); }

  ErrorCapture errors;
  // One default instant so the clock has something to return before a test calls clockReads().
  std::deque<QDateTime> instants{QDateTime(QDate(2026, 1, 1), QTime(12, 0))};
  // Declared after instants, so the queue exists before the page and before the constructor
  // installs the clock.
  RegisteredPage<TfmDateTime> page;
};

TEST_F(DateTimePage, PickersFeedTheirCommands) {
  const QDate date(2031, 5, 17);
  const QTime time(9, 15, 30);
  page.findChild<QDateEdit*>("dtpDate")->setDate(date);
  page.findChild<QTimeEdit*>("dtpTime")->setTime(time);
  const std::pair<const char*, QStringList> buttons[] = {
      {"btnSetDate", {dateWrite(date), "SetDate()"}},
      {"btnConfirmDate", {dateWrite(date), "ConfirmDate()"}},
      {"btnSetTime", {timeWrite(time), "SetTime()"}},
  };
  for (const auto& [button, journal] : buttons) {
    recorder.clearJournal();
    click(button);
    EXPECT_EQ(recorder.writesAndCalls(), journal) << button;
  }
}

TEST_F(DateTimePage, CurrentDateAndTimeComeFromTheComputerWithoutADeviceCall) {
  clockReads({QDateTime(QDate(2027, 2, 3), QTime(14, 25, 36))});
  recorder.clearJournal();
  click("btnCurrentDate");
  click("btnCurrentTime");
  EXPECT_EQ(page.findChild<QDateEdit*>("dtpDate")->date(), QDate(2027, 2, 3));
  EXPECT_EQ(page.findChild<QTimeEdit*>("dtpTime")->time(), QTime(14, 25, 36));
  EXPECT_TRUE(recorder.journal().empty());

  // The label follows the computer's clock at each tick of its one-second timer.
  auto* timer = page.findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  // Emitting timeout directly stands in for a tick of the timer; the label shows the clock's
  // reading as date, two spaces, then time.
  QMetaObject::invokeMethod(timer, "timeout");
  EXPECT_EQ(page.findChild<QLabel*>("lblDateTime")->text(), "03.02.2027  14:25:36");
}

// The page reads the clock twice. The first reading (14:25:36) gives the date used for SetDate and
// ConfirmDate, and the second (14:25:37) gives the time sent with SetTime.
TEST_F(DateTimePage, SettingTheCurrentDateAndTimeSetsConfirmsAndSetsTheTime) {
  const QDate today(2027, 2, 3);
  clockReads({QDateTime(today, QTime(14, 25, 36)), QDateTime(today, QTime(14, 25, 37))});
  click("btnSetCurrentDateTime");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({dateWrite(today), "SetDate()", dateWrite(today), "ConfirmDate()",
                         timeWrite(QTime(14, 25, 37)), "SetTime()"}));
}

// The first reading is 23:59:59.900 on 31 December and the second is 00:00:00.300 the next day.
// The expected time is 23:59:59, the first reading without its milliseconds, so the next day's
// time is never paired with the earlier date.
TEST_F(DateTimePage, APressJustBeforeMidnightNeverSetsThePressedDayWithTheNextDaysTime) {
  const QDate lastDay(2026, 12, 31);
  clockReads({QDateTime(lastDay, QTime(23, 59, 59, 900)),
              QDateTime(lastDay.addDays(1), QTime(0, 0, 0, 300))});
  click("btnSetCurrentDateTime");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({dateWrite(lastDay), "SetDate()", dateWrite(lastDay), "ConfirmDate()",
                         timeWrite(QTime(23, 59, 59)), "SetTime()"}));
}

// SetDate is made to fail first, then ConfirmDate with SetDate succeeding again; in either case
// the last call is the failing one and SetTime never follows.
TEST_F(DateTimePage, AFailingDateCommandLeavesTheTimeAlone) {
  for (const char* failing : {"SetDate", "ConfirmDate"}) {
    recorder.clearJournal();
    recorder.on(failing).returns({1});
    click("btnSetCurrentDateTime");
    EXPECT_EQ(recorder.calls().last(), QString::fromLatin1(failing) + "()");
    EXPECT_EQ(recorder.callCount("SetTime"), 0) << failing;
    // Putting the result back to 0 lets the next case get past SetDate to ConfirmDate.
    recorder.on(failing).returns({0});
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

}  // namespace
