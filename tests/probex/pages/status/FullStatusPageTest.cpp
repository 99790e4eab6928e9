/*
 * Drives the full-status page against the recording driver and acts from inside a cash-register
 * read, so each test sees the page while its report is still running. The fixture answers model
 * parameter 71 as true and makes GetTableStruct return 93, so no table is listed and every report
 * goes straight on to the registers. atCashRegister hooks GetCashReg so that a test action runs
 * during the read of one chosen register. At that moment the buttons, the window and the driver
 * are all in their report-running state, and the tests check that state from there.
 */
#include "ReportMemo.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "StatusTestSupport.h"
#include "TfmFullStatus.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A register whose report runs to the cash registers; the test acts while they are read.
class FullStatusPage : public StatusTest {
 protected:
  FullStatusPage() {
    answerModelParams(recorder, {{71, true}});
    recorder.on("GetTableStruct").returns({93});
  }

  QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
  QStringList memoLines() const { return page.findChild<ReportMemo*>("Memo")->lines(); }
  // Runs the action at the given cash register read.
  void atCashRegister(int number, std::function<void()> action) {
    recorder.on("GetCashReg").does([number, action](RecordingDriver& driver) {
      // The action fires only when RegisterNumber matches, and registers are read from 0 upward,
      // so number 2 acts on the third read.
      if (valueToInt(driver.value("RegisterNumber")) == number) action();
    });
  }

  ErrorCapture errors;
  RegisteredPage<TfmFullStatus> page;
};

TEST_F(FullStatusPage, OnlyTheStopButtonWorksWhileTheReportRuns) {
  EXPECT_FALSE(button("btnStop")->isEnabled()) << "nothing to stop yet";
  std::map<QString, bool> enabled;
  atCashRegister(0, [&] {
    // These states are recorded inside the read, so they show the page while the report runs; the
    // checks after the click expect the reverse once it has ended.
    for (const char* name : {"btnGetStatus", "btnSave", "btnStop"}) enabled[name] = button(name)->isEnabled();
  });
  button("btnGetStatus")->click();
  EXPECT_EQ(enabled, (std::map<QString, bool>{{"btnGetStatus", false}, {"btnSave", false},
                                              {"btnStop", true}}));
  EXPECT_TRUE(button("btnGetStatus")->isEnabled());
  EXPECT_TRUE(button("btnSave")->isEnabled());
  EXPECT_FALSE(button("btnStop")->isEnabled());
  // After a completed report the memo ends with the 52-dash closing separator, and its cursor is
  // back at the start of the text.
  EXPECT_EQ(memoLines().last(), ' ' + QString(52, '-'));
  EXPECT_EQ(page.findChild<ReportMemo*>("Memo")->textCursor().position(), 0);
}

TEST_F(FullStatusPage, TheStopButtonEndsTheReportWithItsMessage) {
  bool stopPressed = false;
  atCashRegister(2, [&] {
    // std::exchange makes the click happen once only, and the flag stays set, so the second report
    // below is not stopped and runs to its end.
    if (!std::exchange(stopPressed, true)) button("btnStop")->click();
  });
  button("btnGetStatus")->click();
  EXPECT_EQ(memoLines().last(), "<Прервано пользователем>");
  // Registers 0, 1 and 2 are read, and the stop takes effect before register 3.
  EXPECT_EQ(recorder.callCount("GetCashReg"), 3);
  EXPECT_TRUE(errors.messages.isEmpty());

  // The next report starts afresh.
  button("btnGetStatus")->click();
  EXPECT_NE(memoLines().last(), "<Прервано пользователем>");
  // The memo was cleared before the new report, so its first line is the blank first line of the
  // report header.
  EXPECT_EQ(memoLines().first(), QString());
}

TEST_F(FullStatusPage, ClosingTheWindowStopsTheReport) {
  page.show();
  // Closing the shown window in the middle of the second read ends the report just as the Stop
  // button does.
  atCashRegister(1, [&] { page.close(); });
  button("btnGetStatus")->click();
  EXPECT_EQ(memoLines().last(), "<Прервано пользователем>");
  EXPECT_EQ(recorder.callCount("GetOperationReg"), 0);
}

TEST_F(FullStatusPage, NeitherAnotherPressNorAnotherPageReachesTheDriverMeanwhile) {
  TestPage otherPage;
  atCashRegister(0, [&] {
    // emit bypasses the disabled state that click() respects, so the page's press handler really
    // runs a second time while the report is busy.
    emit button("btnGetStatus")->clicked();
    otherPage.run([] { Driver().Beep(); });
  });
  button("btnGetStatus")->click();
  // A single GetECRStatus call shows that the second press started no second report.
  EXPECT_EQ(recorder.callCount("GetECRStatus"), 1);
  EXPECT_EQ(recorder.callCount("Beep"), 0);
  // Exactly one message is captured, and it is the busy refusal; Beep never reached the driver.
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Драйвер занят")) << errors.messages[0].toStdString();

  errors.messages.clear();
  otherPage.run([] { Driver().Beep(); });
  EXPECT_EQ(recorder.callCount("Beep"), 1) << "the driver is free once the report ends";
}

TEST_F(FullStatusPage, SavesTheReportToTheChosenFile) {
  button("btnGetStatus")->click();
  QTemporaryDir folder;
  const QString fileName = folder.filePath("состояние.txt");
  FileChoices files;
  files.answer = fileName;
  button("btnSave")->click();
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file holds the memo lines as UTF-8, joined by newlines, with one newline after the last
  // line.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), memoLines().join('\n') + '\n');

  // Choosing a path inside folders that do not exist makes the save fail and show an error
  // message.
  files.answer = folder.filePath("нет/такой/папки.txt");
  button("btnSave")->click();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Не удалось сохранить файл"));

  // With no answer the save writes nothing, and no message is added to the one already captured.
  files.answer.reset();
  button("btnSave")->click();
  EXPECT_EQ(errors.messages.size(), 1) << "a cancelled dialog is no error";
}

}  // namespace
