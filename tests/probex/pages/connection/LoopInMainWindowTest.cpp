#include "DriverBusyGate.h"
#include "PageRegistry.h"
#include "ProbexPaths.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"
#include "TfmMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The loop pages as the program holds them: closing the main window while a loop runs
// stops and joins the loop before the pages and the driver go.
TEST(LoopInMainWindow, ClosingTheWindowWhileALoopRunsStopsItBeforeTheDriverIsFreed) {
  for (const char* pageName : {"fmConnectionTest", "fmTest"}) {
    SCOPED_TRACE(pageName);
    RecordingDriverScope scope;
    ErrorCapture errors;
    QTemporaryDir profile;
    auto window = std::make_unique<TfmMain>(probexPages(), ProbexPaths(profile.path()));
    auto* page = window->findChild<QWidget*>(QString::fromLatin1(pageName));
    ASSERT_NE(page, nullptr);
    if (auto* count = page->findChild<QLineEdit*>("edtRepCount")) count->setText("0");
    QTest::mouseClick(page->findChild<QPushButton*>("btnStart"), Qt::LeftButton);
    ASSERT_TRUE(DriverBusyGate::heldBy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.recorder().calls().size() > 20; }, 5000));

    window->close();
    window.reset();
    EXPECT_FALSE(DriverBusyGate::heldBy());
    EXPECT_FALSE(DriverExists()) << "the driver is freed after the loop was joined";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }
}

}  // namespace
