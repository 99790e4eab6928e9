/*
 * Switches the interface to English and checks that three framework refusals come out in English:
 * the busy-driver message, a failed text-file save, and a second start of a page worker's loop
 * that is already running.
 */
#include "AppTestSupport.h"
#include "DriverBusyGate.h"
#include "FeroxError.h"
#include "InterfaceLanguage.h"
#include "PageWorker.h"
#include "TNotifyThread.h"
#include "TextFiles.h"
#include "Translation.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The framework's own refusals reach the user as message boxes: in English they must be
// English too.
TEST(FrameworkTexts, RefusalsFollowTheInterfaceLanguage) {
  TemporaryProfile profile;
  Translation::use(InterfaceLanguage::English, profile.paths().catalogueFolder());
  // The guard restores Russian even when an assertion ends the test early, so later tests in the
  // process do not run in English.
  const auto russianAgain = qScopeGuard(
      [&] { Translation::use(InterfaceLanguage::Russian, profile.paths().catalogueFolder()); });

  EXPECT_EQ(DriverBusyGate::busyMessage(QStringLiteral("Test")),
            "The driver is busy: an operation is running on the page \"Test\". Wait for it to "
            "end or stop it.");

  try {
    saveTextLines(QStringLiteral("/nonexistent/folder/report.txt"), {QStringLiteral("line")});
    ADD_FAILURE() << "a file in a missing folder was saved";
  } catch (const FeroxError& error) {
    EXPECT_TRUE(error.message().startsWith("Could not save the file"))
        << error.message().toStdString();
  }

  std::atomic<bool> release{false};
  PageWorker worker(QStringLiteral("Test"));
  // The first loop spins until release is set, which keeps the worker running so that the second
  // start is refused.
  worker.start([&](TNotifyThread&) {
    while (!release) QThread::msleep(1);
  });
  try {
    worker.start([](TNotifyThread&) {});
    ADD_FAILURE() << "a second loop started";
  } catch (const FeroxError& error) {
    EXPECT_EQ(error.message(), "The test on the page \"Test\" is already running");
  }
  // Ends the first loop so that the worker can finish.
  release = true;
}

}  // namespace
