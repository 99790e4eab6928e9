/*
 * Checks the reset and reboot pages against the recording driver that StatusTest provides. Each
 * button's tooltip is the driver method it calls, and a click journals just that call with no
 * property writes. The captions and the reset page's single label are also checked.
 */
#include "ShellTestSupport.h"
#include "RegisteredPage.h"
#include "StatusTestSupport.h"
#include "TfmReboot.h"
#include "TfmResetSettings.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CommandPages = StatusTest;

TEST_F(CommandPages, EachButtonSendsItsOneCommand) {
  struct Case {
    // A factory rather than a page object, so each case builds a new page that the unique_ptr
    // deletes at the end of the iteration.
    std::function<TPage*()> create;
    const char* button;
    const char* method;
  };
  const Case cases[] = {
      {[] { return new TfmResetSettings; }, "btnResetSummary", "ResetSummary"},
      {[] { return new TfmResetSettings; }, "btnResetSettings", "ResetSettings"},
      {[] { return new TfmResetSettings; }, "btnInitEEPROM", "InitEEPROM"},
      {[] { return new TfmReboot; }, "btnRebootKKT", "RebootKKT"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TPage> page(c.create());
    recorder.clearJournal();
    auto* button = page->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_EQ(button->toolTip(), c.method);
    button->click();
    EXPECT_EQ(recorder.writesAndCalls(), QStringList{QString::fromLatin1(c.method) + "()"});
  }
}

TEST_F(CommandPages, PagesHaveTheirCaptionsAndTheEEPROMNote) {
  RegisteredPage<TfmResetSettings> reset;
  RegisteredPage<TfmReboot> reboot;
  EXPECT_EQ(reset.windowTitle(), "Обнуление");
  EXPECT_EQ(reboot.windowTitle(), "Перезагрузка");
  EXPECT_EQ(reboot.findChild<QPushButton*>("btnRebootKKT")->text(), "Перезагрузить ККТ");
  QStringList notes;
  // Collects every label on the reset page, so any added or removed label changes the list and
  // fails the check.
  for (const QLabel* label : reset.findChildren<QLabel*>()) notes << label->text();
  EXPECT_EQ(notes, QStringList{"(для Белорусского ФР)"});
}

}  // namespace
