/*
 * Tests the status requests page against the StatusTest recording driver, with its report memo
 * prefilled by an old line. The buttons' tooltips must name their driver methods. A report whose
 * first call fails must leave the memo empty without a message box, and a successful report must
 * replace the memo and put the caret at the start. Commands that produce no report must leave the
 * memo untouched.
 */
#include "ReportMemo.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "StatusTestSupport.h"
#include "TfmDeviceStatus.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DeviceStatusPage : public StatusTest {
 protected:
  // An ASSERT here ends only this helper, so the caller's click is skipped but the test keeps
  // running.
  void click(const char* button) {
    auto* found = page.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
  }
  QStringList memoLines() const { return page.findChild<ReportMemo*>("Memo")->lines(); }
  void fillMemo() { page.findChild<ReportMemo*>("Memo")->showLines({"старый отчет"}); }

  ErrorCapture errors;
  RegisteredPage<TfmDeviceStatus> page;
};

TEST_F(DeviceStatusPage, EachButtonNamesTheDriverMethodItCalls) {
  const std::pair<const char*, const char*> buttons[] = {
      {"btnGetECRStatus", "GetECRStatus"},
      {"btnGetShortECRStatus", "GetShortECRStatus"},
      {"btnGetDeviceMetrics", "GetDeviceMetrics"},
      {"btnResetECR", "ResetECR"},
      {"btnModelParams", "ReadModelParam"},
      {"btnDriverVersion", "DriverVersion"},
      {"btnShowTablesDlg", "ShowTablesDlg"},
      {"btnErrorDescriptions", "ReadErrorDescription"},
      {"btnReadSerialNumber", "ReadSerialNumber"},
  };
  for (const auto& [name, method] : buttons) {
    const auto* button = page.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->toolTip(), method) << name;
  }
  EXPECT_EQ(page.windowTitle(), "Запросы");
}

TEST_F(DeviceStatusPage, AReportWhoseFirstCallFailsLeavesTheMemoEmpty) {
  // The model-parameter and error-description reports start with GetDeviceMetrics, so making that
  // call fail must stop both before any other call.
  const std::pair<const char*, const char*> reports[] = {
      {"btnGetECRStatus", "GetECRStatus"},       {"btnGetShortECRStatus", "GetShortECRStatus"},
      {"btnGetDeviceMetrics", "GetDeviceMetrics"}, {"btnModelParams", "GetDeviceMetrics"},
      {"btnErrorDescriptions", "GetDeviceMetrics"}, {"btnReadSerialNumber", "ReadSerialNumber"},
  };
  for (const auto& [button, method] : reports) {
    recorder.clearJournal();
    // Only the first call fails; the result is reset to 0 afterwards so later reports that start
    // with the same method are not affected.
    recorder.on(method).returns({1});
    fillMemo();
    click(button);
    EXPECT_TRUE(memoLines().isEmpty()) << button;
    EXPECT_EQ(recorder.calls(), QStringList{QString::fromLatin1(method) + "()"}) << button;
    recorder.on(method).returns({0});
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << "a failed call shows no message box";
}

TEST_F(DeviceStatusPage, ReportsReplaceTheMemoWithTheCaretAtTheStart) {
  answerModelParams(recorder, {{71, true}});
  fillMemo();
  click("btnGetECRStatus");
  const QStringList lines = memoLines();
  ASSERT_GT(lines.size(), 20);
  EXPECT_EQ(lines[2], " Запрос состояния:");
  EXPECT_FALSE(lines.contains("старый отчет"));
  EXPECT_EQ(page.findChild<ReportMemo*>("Memo")->textCursor().position(), 0);
  EXPECT_EQ(recorder.calls().first(), "GetECRStatus()");

  recorder.clearJournal();
  click("btnDriverVersion");
  // The driver-version report makes no device call but still replaces the memo.
  EXPECT_TRUE(recorder.calls().isEmpty()) << "the driver's version is no device command";
  EXPECT_EQ(memoLines()[2], " Версия драйвера:");
}

TEST_F(DeviceStatusPage, CommandsWithoutAReportLeaveTheMemoAlone) {
  fillMemo();
  click("btnResetECR");
  EXPECT_EQ(recorder.writesAndCalls(), QStringList{"ResetECR()"});
  EXPECT_EQ(memoLines(), QStringList{"старый отчет"});

  recorder.clearJournal();
  // The tables dialog first writes ParentWnd, whose value is not checked, and then calls
  // ShowTablesDlg.
  click("btnShowTablesDlg");
  const QStringList journal = recorder.writesAndCalls();
  ASSERT_EQ(journal.size(), 2);
  EXPECT_TRUE(journal[0].startsWith("ParentWnd="));
  EXPECT_EQ(journal[1], "ShowTablesDlg()");
}

}  // namespace
