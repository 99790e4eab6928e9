/*
 * Tests a tabbed group of pages. Each added page gets a scrollable sheet named from the page's
 * object name and captioned by its title. A tab switch calls UpdateObject on the page left and
 * then UpdatePage on the page shown, and the group's own hooks reach only the active page. The
 * tabs are drawn as wrapping rows of buttons that a screen reader sees as page tabs. HookPage
 * records each hook call in a shared log, so tests can compare the order of calls.
 */
#include "FeroxError.h"
#include "ShellTestSupport.h"
#include "TabRowButton.h"
#include "TfmTabbedPage.h"

#include <QAccessible>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Writes every call of its hooks into a log shared by the pages of a test.
class HookPage : public TPage {
 public:
  HookPage(const QString& caption, QStringList& log) : log_(log) { setWindowTitle(caption); }
  void UpdatePage() override {
    log_ << "UpdatePage " + windowTitle();
    // Throwing from the show hook lets a test check how the group handles a refresh that fails.
    if (failOnShow) throw FeroxError(QStringLiteral("Нет связи"));
  }
  void UpdateObject() override { log_ << "UpdateObject " + windowTitle(); }

  bool failOnShow = false;

 private:
  QStringList& log_;
};

class TfmTabbedPageTest : public ::testing::Test {
 protected:
  TfmTabbedPageTest() {
    status->setObjectName(QStringLiteral("fmStatus"));
    receipt->setObjectName(QStringLiteral("fmReceipt"));
    group.addPage(status);
    group.addPage(receipt);
    // A third sheet with no page behind it. Switching to it leaves the old page but shows nothing,
    // and while it is current the group's hooks reach no page.
    group.tabs()->addTab(new QWidget, QStringLiteral("Пусто"));
  }

  // As a user does: a click on the tab in the group's rows.
  void clickTab(int index) { QTest::mouseClick(tabButtons(group).at(index), Qt::LeftButton); }
  static QList<TabRowButton*> tabButtons(const TfmTabbedPage& tabbed) {
    return tabbed.findChildren<TabRowButton*>();
  }

  // log is declared before group so that it outlives the group and the pages inside it, which hold
  // a reference to it.
  QStringList log;
  TfmTabbedPage group;
  HookPage* status = new HookPage(QStringLiteral("Запросы"), log);
  HookPage* receipt = new HookPage(QStringLiteral("Регистрация"), log);
};

TEST_F(TfmTabbedPageTest, EachPageFillsItsOwnNamedSheetUnderItsCaption) {
  QTabWidget* tabs = group.tabs();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Запросы");
  EXPECT_EQ(tabs->tabText(1), "Регистрация");
  // fmStatus becomes tsStatus, so the sheet's name comes from the page's object name and not from
  // its index.
  EXPECT_EQ(tabs->widget(0)->objectName(), "tsStatus") << "named after the page, not its place";
  EXPECT_EQ(tabs->widget(1)->objectName(), "tsReceipt");
  EXPECT_TRUE(tabs->widget(1)->isAncestorOf(receipt));
  ASSERT_TRUE(showActive(group));
  EXPECT_EQ(status->size(), qobject_cast<QScrollArea*>(tabs->widget(0))->viewport()->size())
      << "the page shown fills its sheet";
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(log.isEmpty()) << "adding and showing call no page hooks";
}

TEST_F(TfmTabbedPageTest, SwitchingTabsLeavesTheOldPageBeforeShowingTheNewOne) {
  ASSERT_TRUE(showActive(group));
  struct Step {
    int tab;
    QStringList calls;
  };
  // Tab 2 is the empty sheet, so going to it logs only the leaving call, and coming back from it
  // logs only the showing call.
  const Step steps[] = {
      {1, {"UpdateObject Запросы", "UpdatePage Регистрация"}},
      {2, {"UpdateObject Регистрация"}},
      {0, {"UpdatePage Запросы"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tab);
    log.clear();
    clickTab(step.tab);
    EXPECT_EQ(group.tabs()->currentIndex(), step.tab);
    EXPECT_EQ(log, step.calls);
  }
}

TEST_F(TfmTabbedPageTest, ShowingAndLeavingTheGroupReachOnlyTheActivePage) {
  // With tab 0 current, both group hooks go to the status page, in the order they are called.
  group.UpdatePage();
  group.UpdateObject();
  EXPECT_EQ(log, QStringList({"UpdatePage Запросы", "UpdateObject Запросы"}));
  group.tabs()->setCurrentIndex(2);
  log.clear();
  group.UpdatePage();
  group.UpdateObject();
  EXPECT_TRUE(log.isEmpty());
}

// On a narrow screen the tabs wrap into rows instead of hiding behind arrows; each is a page
// tab to a screen reader, named by its caption, selected while its sheet is shown.
TEST_F(TfmTabbedPageTest, TabsWrapIntoRowsAndEachIsAPageTab) {
  TfmTabbedPage wide;
  QStringList log2;
  const QStringList captions = {"Состояние ККТ",  "Регистрация чеков",    "Отчеты с гашением",
                                "Печать графики", "Параметры устройства", "Сервисные команды"};
  for (const QString& caption : captions) wide.addPage(new HookPage(caption, log2));
  const QList<TabRowButton*> buttons = tabButtons(wide);
  ASSERT_EQ(buttons.size(), captions.size());
  const int oneTab = buttons.front()->sizeHint().height();
  // The group is made about three tabs wide, so the six captions cannot fit in one row.
  wide.resize(buttons.front()->sizeHint().width() * 3, 400);
  ASSERT_TRUE(showActive(wide));
  auto* rows = wide.findChild<QWidget*>(QStringLiteral("tabRows"));
  ASSERT_NE(rows, nullptr);
  EXPECT_GE(rows->height(), 2 * oneTab) << "two rows or more";
  EXPECT_FALSE(wide.tabs()->tabBar()->isVisible()) << "the rows stand in for the bar";
  for (TabRowButton* button : buttons)
    EXPECT_TRUE(rows->rect().contains(button->geometry())) << button->caption().toStdString();
  QTest::mouseClick(buttons.back(), Qt::LeftButton);
  EXPECT_EQ(wide.tabs()->currentIndex(), captions.size() - 1);
  EXPECT_TRUE(buttons.back()->isChecked());
  EXPECT_FALSE(buttons.front()->isChecked());
  QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(buttons.back());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->role(), QAccessible::PageTab);
  EXPECT_EQ(tab->text(QAccessible::Name), captions.back());
  EXPECT_TRUE(tab->state().selected);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(buttons.front())->state().selected);
}

TEST_F(TfmTabbedPageTest, AFailingRefreshOnATabSwitchIsShownAndTheSwitchStands) {
  ErrorCapture errors;
  receipt->failOnShow = true;
  ASSERT_TRUE(showActive(group));
  clickTab(1);
  EXPECT_EQ(group.tabs()->currentIndex(), 1);
  EXPECT_EQ(errors.messages, QStringList({"Нет связи"}));
  receipt->failOnShow = false;
  log.clear();
  clickTab(0);
  // After the error, receipt still counts as the shown page, so leaving it calls its UpdateObject.
  EXPECT_EQ(log, QStringList({"UpdateObject Регистрация", "UpdatePage Запросы"}));
}

}  // namespace
