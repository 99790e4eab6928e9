#include "AppTestSupport.h"
#include "ControlsInView.h"
#include "PageRegistry.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"
#include "TfmMain.h"
#include "TfmTabbedPage.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

// Every page of every group, in the window a fresh profile opens on a 1366×768 laptop:
// each enabled control in view whole, without scrolling, and its caption not cut.
namespace {

class LaptopScreen : public ::testing::Test {
 protected:
  RecordingDriverScope scope;
  TemporaryProfile profile;
  ErrorCapture errors;
  InformationCapture notices;
};

TEST_F(LaptopScreen, EveryEnabledControlOfEveryPageIsInViewWithoutScrolling) {
  TfmMain window(probexPages(), profile.paths());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The test runs on what a 1366×768 screen leaves free beside a 40 px panel
  // (laptop-screen.json).
  const QRect screen = window.screen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1366, 728)) << "run by ctest, on the laptop's screen";
  EXPECT_TRUE(screen.contains(window.frameGeometry()));
  auto* groups = window.findChild<QListWidget*>(QStringLiteral("lbPages"));
  QStringList faults;
  for (int row = 0; row < groups->count(); ++row) {
    groups->setCurrentRow(row);
    TfmTabbedPage* group = nullptr;
    for (TfmTabbedPage* candidate : window.findChildren<TfmTabbedPage*>())
      if (candidate->isVisible()) group = candidate;
    ASSERT_NE(group, nullptr) << row;
    QTabWidget* shown = group->tabs();
    // The group's tabs, in their rows above the sheets.
    for (const QString& wrong :
         controlsOutOfView(*group->findChild<QWidget*>(QStringLiteral("tabRows")), window))
      faults << QStringLiteral("%1: tab %2").arg(groups->item(row)->text().trimmed(), wrong);
    for (int tab = 0; tab < shown->count(); ++tab) {
      shown->setCurrentIndex(tab);
      QApplication::processEvents();
      const QString place =
          QStringLiteral("%1 / %2: ").arg(groups->item(row)->text().trimmed(), shown->tabText(tab));
      for (const QString& wrong : controlsOutOfView(*shown->widget(tab), window))
        faults << place + wrong;
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                << faults.join(u'\n').toStdString();
}

}  // namespace
