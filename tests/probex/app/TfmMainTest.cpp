/*
 * Exercises the main window end to end through the shared fixture: the group list and its pages,
 * the restored group and tab, the stored window size and position, and the password box tied to
 * the driver's Password property. The fixture's profile stores settings before start(), its
 * recorder presets driver properties and journals writes and calls, and its log lists page hooks
 * such as Initialize, UpdatePage and UpdateObject in the order they ran. Several tests take the
 * driver with DriverBusyGate::Holder to check that the window leaves the driver alone while a
 * worker holds it and reports the busy message instead. Damaged stored values, an uncreatable
 * driver and an unwritable settings file are checked to be reported without stopping the window.
 */
#include "DriverBusyGate.h"
#include "FeroxError.h"
#include "MainWindowFixture.h"
#include "ProgramVersion.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>

#include <functional>

namespace {

// Settings key under which the password box's text is stored at exit; it is the box's object path
// from the main form down.
const QString PasswordKey = QStringLiteral("fmMain.pnlMain.pnlInfo.edtPassword");

class TfmMainTest : public MainWindowFixture {};

TEST_F(TfmMainTest, FirstRunShowsTheFirstGroupOnItsFirstTabAtItsSizeCentred) {
  TfmMain& main = start();
  ASSERT_TRUE(showActive(main));
  EXPECT_EQ(groupList()->count(), 2) << "a group without pages is not listed";
  EXPECT_EQ(groupList()->item(0)->text(), "  01. Состояние");
  EXPECT_EQ(groupList()->item(1)->text(), "  03. Чеки (ФФД 1.0)");
  EXPECT_EQ(groupList()->currentRow(), 0);
  EXPECT_TRUE(group(1)->isVisible());
  EXPECT_FALSE(group(3)->isVisible());
  EXPECT_EQ(group(1)->tabs()->currentIndex(), 0);
  EXPECT_EQ(group(1)->tabs()->tabText(1), "Полное состояние");
  for (const char* name : {"fmStatus", "fmFullStatus", "fmReceipt"})
    EXPECT_EQ(page(name)->cbMode->currentIndex(), 0) << name;
  // At least the design size, as large as the largest page wants, within the screen.
  EXPECT_EQ(main.size(), main.firstRunSize(main.screen()->availableGeometry()));
  const QSize client = find(QStringLiteral("pnlMain"))->size();
  EXPECT_TRUE(client.width() >= 745 && client.height() >= 510)
      << client.width() << "×" << client.height();
  const QPoint screenCentre = main.screen()->availableGeometry().center();
  // A Manhattan distance of at most 2 pixels lets halving odd sizes round either way.
  EXPECT_LE((main.frameGeometry().center() - screenCentre).manhattanLength(), 2);
  // Every page is initialized once at start, but only the shown page, fmStatus on group 01's first
  // tab, gets UpdatePage.
  EXPECT_EQ(log, QStringList({"Initialize fmStatus", "Initialize fmFullStatus",
                              "Initialize fmReceipt", "UpdatePage fmStatus"}));
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmMainTest, AStoredGroupOutsideTheListOrOfTheWrongTypeShowsTheFirstGroup) {
  struct Case {
    QVariant pageIndex;
    int row;
  };
  // The stored index is the group's place among the twelve: 2 is group 03, listed second;
  // group 02 has no pages and is not listed.
  const Case cases[] = {{2, 1}, {12, 0}, {1, 0}, {-1, 0}, {"два", 0}, {"99999999999", 0}};
  // 12 is past the last of the twelve places, 1 is group 02 which is not listed, -1 is negative,
  // "два" is no number and 99999999999 is above 2147483647, so each of these falls back to row 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageIndex.toString().toStdString());
    profile.store(QStringLiteral("PageIndex"), c.pageIndex);
    start();
    EXPECT_EQ(groupList()->currentRow(), c.row);
    // Row 0 shows group 01 and row 1 group 03; isVisibleTo judges against the window, whether or
    // not it is on screen.
    EXPECT_EQ(group(c.row == 0 ? 1 : 3)->isVisibleTo(window.get()), true);
    stop();
  }
}

TEST_F(TfmMainTest, AStoredTabBeyondTheGroupLeavesTheFirstTabAndOnlyTheShownPageIsRefreshed) {
  struct Case {
    QVariant tabIndex;
    int tab;
    QString refreshed;
  };
  // Group 01 has two tabs, so 1 is restored while 2 is past its last tab and -1 and a non-number
  // fall back to 0; the filtered log checks that the one page shown, and no other, gets
  // UpdatePage.
  const Case cases[] = {{1, 1, "UpdatePage fmFullStatus"},
                        {2, 0, "UpdatePage fmStatus"},
                        {-1, 0, "UpdatePage fmStatus"},
                        {"первая", 0, "UpdatePage fmStatus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabIndex.toString().toStdString());
    profile.store(QStringLiteral("PageIndex"), 0);
    profile.store(QStringLiteral("TabIndex"), c.tabIndex);
    start();
    EXPECT_EQ(group(1)->tabs()->currentIndex(), c.tab);
    EXPECT_EQ(log.filter(QStringLiteral("Update")), QStringList{c.refreshed});
    stop();
    // Cleared per case so each case's filter sees only its own start.
    log.clear();
  }
}

TEST_F(TfmMainTest, FieldsGroupTabAndWindowComeBackAtTheNextStart) {
  start();
  page(QStringLiteral("fmReceipt"))->edtText->setText(QStringLiteral("Молоко"));
  page(QStringLiteral("fmReceipt"))->cbMode->setCurrentIndex(1);
  groupList()->setCurrentRow(1);
  window->setGeometry(40, 50, 700, 500);
  stop();

  // Read after stop(), the stored values show what exit wrote: the field under its full object
  // path, the group by its place among the twelve, and the size under the MPWidth and MPHeigth
  // keys.
  const auto stored = profile.settings();
  EXPECT_EQ(
      stored->value("fmMain.pnlMain.spMain.pnlPages.fmGroup03.pcPages.tsReceipt.fmReceipt.edtText"),
      "Молоко");
  EXPECT_EQ(stored->value("PageIndex").toInt(), 2) << "group 03's place among the twelve";
  EXPECT_EQ(stored->value("TabIndex").toInt(), 0);
  EXPECT_EQ(stored->value("MPWidth").toInt(), 700);
  EXPECT_EQ(stored->value("MPHeigth").toInt(), 500);

  start();
  EXPECT_EQ(page(QStringLiteral("fmReceipt"))->edtText->text(), "Молоко");
  EXPECT_EQ(page(QStringLiteral("fmReceipt"))->cbMode->currentIndex(), 1);
  EXPECT_EQ(groupList()->currentRow(), 1);
  EXPECT_EQ(window->size(), QSize(700, 500));
  EXPECT_EQ(window->pos(), QPoint(40, 50));
}

TEST_F(TfmMainTest, ThePasswordStoredAtExitIsTheDriversPasswordAtTheNextStart) {
  start();
  auto* password = find<QLineEdit>(QStringLiteral("edtPassword"));
  EXPECT_EQ(password->text(), "0");
  password->clear();
  // The box drops non-digits, so of "3x0.-" only 3 and 0 get in, and each accepted key writes the
  // password to the driver: Password=3, then Password=30.
  QTest::keyClicks(password, QStringLiteral("3x0.-"));
  EXPECT_EQ(password->text(), "30") << "only digits are typed into the box";
  EXPECT_EQ(recorder().writes().filter(QStringLiteral("Password")),
            QStringList({"Password=3", "Password=30"}));
  stop();
  EXPECT_EQ(profile.settings()->value(PasswordKey), "30");

  start();
  // At the next start the stored password is written to the driver before it is shown in the box.
  EXPECT_TRUE(recorder().writes().contains("Password=30"));
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtPassword"))->text(), "30");
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmMainTest, LeavingThePasswordBoxShowsWhatTheDriverHolds) {
  recorder().preset("Password", 30);
  TfmMain& main = start();
  ASSERT_TRUE(showActive(main));
  auto* password = find<QLineEdit>(QStringLiteral("edtPassword"));
  // Clearing the box while it has focus writes nothing; moving focus away puts back the driver's
  // 30 rather than writing 0.
  password->setFocus();
  password->clear();
  EXPECT_FALSE(recorder().writes().contains("Password=0"));
  page(QStringLiteral("fmStatus"))->edtText->setFocus();
  EXPECT_EQ(password->text(), "30");
  EXPECT_TRUE(errors.messages.isEmpty()) << "an emptied box is not an error";
}

TEST_F(TfmMainTest, ThePasswordBoxWaitsForAWorkerThatKeepsTheDriver) {
  recorder().preset("Password", 30);
  TfmMain& main = start();
  ASSERT_TRUE(showActive(main));
  auto* password = find<QLineEdit>(QStringLiteral("edtPassword"));
  // Cleared so that only writes made while and after the holder lives are counted.
  recorder().clearJournal();
  {
    // While the holder lives, a typed key is not written, the box goes back to the driver's 30 and
    // the busy message naming the holder is reported once.
    const DriverBusyGate::Holder worker(QStringLiteral("Тест"));
    QTest::keyClicks(password, QStringLiteral("1"));
    EXPECT_TRUE(recorder().writes().filter(QStringLiteral("Password")).isEmpty())
        << "nothing reaches the driver while the worker has it";
    EXPECT_EQ(password->text(), "30") << "the box shows what the driver holds";
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages.first(), DriverBusyGate::busyMessage(QStringLiteral("Тест")));
  }
  // After the holder is gone, typing 1 after 30 writes Password=301, so the refused key left no
  // trace.
  QTest::keyClicks(password, QStringLiteral("1"));
  EXPECT_EQ(recorder().writes().filter(QStringLiteral("Password")), QStringList{"Password=301"});
}

TEST_F(TfmMainTest, TheAboutDialogShowsTheDriversOwnVersion) {
  recorder().preset("DriverVersion", QStringLiteral("4.13.0.594"));
  start();
  // driverVersionText is static and reads the driver's DriverVersion; while a worker holds the
  // driver it returns a fixed busy text instead.
  EXPECT_EQ(TfmMain::driverVersionText(), "4.13.0.594");
  const DriverBusyGate::Holder worker(QStringLiteral("Тест"));
  EXPECT_EQ(TfmMain::driverVersionText(), "недоступна: драйвер занят");
}

// Every way a text can be pasted into the password box.
struct PasteRoute {
  const char* name;
  std::function<void(QLineEdit&, const QString&)> paste;
};

// Each route puts the text on the clipboard or in mime data and drives the box with real key, menu
// or drag events, so the box's own checks run whichever way the text arrives.
const PasteRoute pasteRoutes[] = {
    {"Ctrl+V",
     [](QLineEdit& box, const QString& text) {
       QApplication::clipboard()->setText(text);
       QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](QLineEdit& box, const QString& text) {
       QApplication::clipboard()->setText(text);
       QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"context menu",
     [](QLineEdit& box, const QString& text) {
       QApplication::clipboard()->setText(text);
       // The menu is popped up by a context menu event at (5,5); its paste action, found by the
       // object name edit-paste, is enabled by hand before it is triggered, and the menu is closed
       // so the next case starts without a popup.
       QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                               box.mapToGlobal(QPoint(5, 5)));
       QApplication::sendEvent(&box, &event);
       QWidget* menu = QApplication::activePopupWidget();
       ASSERT_TRUE(menu);
       auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
       ASSERT_TRUE(paste);
       paste->setEnabled(true);
       paste->trigger();
       menu->close();
     }},
    {"drop",
     [](QLineEdit& box, const QString& text) {
       QMimeData data;
       data.setText(text);
       // A point near the right edge lies past the existing text, so the dropped text lands after
       // "5".
       const QPoint end(box.width() - 4, box.height() / 2);  // after the text
       // The drop follows a drag enter, the order a real drag delivers them in.
       QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       QApplication::sendEvent(&box, &enter);
       QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
       QApplication::sendEvent(&box, &drop);
     }},
};

TEST_F(TfmMainTest, PastingIntoThePasswordBoxIsCheckedFirstWhicheverWayItComes) {
  struct Case {
    QString pasted;
    QString message;
    QString text;
  };
  // 2000 ones are more than the box takes and give the general invalid-value message; "12ab" has
  // letters and 99999999999 does not fit an int, giving the not-an-integer message; "77" is
  // accepted after "5" to make "577", the only case that writes to the driver.
  const Case cases[] = {
      {QString(2000, QLatin1Char('1')), "Некорректное значение в поле \"Password\"", "5"},
      {"12ab", "\"12ab\" не является целым числом", "5"},
      {"99999999999", "\"99999999999\" не является целым числом", "5"},
      {"77", {}, "577"},
  };
  recorder().preset("Password", 5);
  TfmMain& main = start();
  ASSERT_TRUE(showActive(main));
  auto* password = find<QLineEdit>(QStringLiteral("edtPassword"));
  password->setFocus();
  for (const PasteRoute& route : pasteRoutes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(route.name + (": " + c.pasted.left(20).toStdString()));
      errors.messages.clear();
      // Each case starts from "5" with the cursor at its end and an empty journal, so a paste
      // appends and only its own writes are seen.
      password->setText(QStringLiteral("5"));
      password->end(false);
      recorder().clearJournal();
      route.paste(*password, c.pasted);
      EXPECT_EQ(password->text(), c.text);
      EXPECT_EQ(errors.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
      EXPECT_EQ(recorder().writes().filter("Password"),
                c.message.isEmpty() ? QStringList{"Password=577"} : QStringList());
    }
  }
}

TEST_F(TfmMainTest, DamagedStoredValuesNeverStopTheStart) {
  // Every stored value is damaged: an index 100000 digits long, a tab that is no number, a width
  // of 100000, a negative height, a top that is no number and a password of 100000 sevens.
  profile.store(QStringLiteral("PageIndex"), QString(100000, QLatin1Char('9')));
  profile.store(QStringLiteral("TabIndex"), QStringLiteral("вторая"));
  profile.store(QStringLiteral("MPWidth"), 100000);
  profile.store(QStringLiteral("MPHeigth"), -40);
  profile.store(QStringLiteral("MPTop"), QStringLiteral("верх"));
  profile.store(PasswordKey, QString(100000, QLatin1Char('7')));
  recorder().preset("Password", 30);
  TfmMain& main = start();
  EXPECT_EQ(groupList()->currentRow(), 0);
  EXPECT_EQ(group(1)->tabs()->currentIndex(), 0);
  const QRect screen = main.screen()->availableGeometry();
  EXPECT_LE(main.width(), screen.width());
  EXPECT_GE(main.height(), main.minimumSizeHint().height());
  // Only the password is reported; the others fall back silently, with group and tab at 0, width
  // within the screen and height at least the minimum hint.
  EXPECT_EQ(errors.messages,
            QStringList{"\"" + QString(100, QLatin1Char('7')) + "\" не является целым числом"})
      << "the box takes 100 characters, which are not a password";
  EXPECT_TRUE(recorder().writes().filter("Password").isEmpty());
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtPassword"))->text(), "30");
}

TEST_F(TfmMainTest, TheCaptionNamesTheConnection) {
  recorder()
      .preset("ConnectionType", 6)
      .preset("IPAddress", QStringLiteral("192.168.0.5"))
      .preset("TCPPort", 7778);
  start();
  // With a TCP connection preset, the caption is the default one followed by address and port in
  // brackets.
  EXPECT_EQ(window->windowTitle(), defaultCaption() + " [TCP: 192.168.0.5: 7778]");
  EXPECT_TRUE(defaultCaption().startsWith("Probex 1.0.0.1 ("));
  // The default caption ends with the pointer width of the build, so the expected suffix depends
  // on sizeof(void*).
  EXPECT_TRUE(defaultCaption().endsWith(sizeof(void*) == 8 ? " (64-bit)" : " (32-bit)"));
}

TEST_F(TfmMainTest, AnActionClearsTheResultFieldsThenShowsItsResultAndRefreshesTheCaption) {
  start();
  HookedPage* status = page(QStringLiteral("fmStatus"));
  auto* result = find<QLineEdit>(QStringLiteral("edtResult"));
  auto* time = find<QLineEdit>(QStringLiteral("edtTime"));
  result->setText(QStringLiteral("старый результат"));
  QString resultWhileRunning = QStringLiteral("не запускалось");
  // The action records the result field while it runs, to show the field is cleared beforehand,
  // and changes the connection presets so the caption rebuilt after the action can be seen.
  status->action = [&] {
    resultWhileRunning = result->text();
    recorder().preset("ConnectionType", 0).preset("ComNumber", 3).preset("BaudRate", 6);
    Driver().setStringForPrinting(QStringLiteral("Проверка"));
    Driver().PrintString();
  };
  // Bytes longer than the field: it shows them from the first one.
  const QString sent = QStringLiteral("02 05 17") + QStringLiteral(" AB").repeated(60);
  recorder().preset("ECRInput", sent).preset("OperatorNumber", 30);
  QTest::mouseClick(status->btnRun, Qt::LeftButton);
  EXPECT_EQ(resultWhileRunning, "");
  EXPECT_EQ(result->text(), "(0) Ошибок нет");
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtSent"))->text(), sent);
  // Cursor position 0 shows the long text from its first byte.
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtSent"))->cursorPosition(), 0);
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtOperator"))->text(), "30");
  // The duration varies from run to run, so only its unit is checked.
  EXPECT_TRUE(time->text().endsWith(" мс"));
  // The caption now names the serial connection the action preset, so it is rebuilt after each
  // action.
  EXPECT_EQ(window->windowTitle(), defaultCaption() + " [Serial: COM3 Baudrate 115200]");
}

// A wrong value stops the action before the register is asked: the panel shows that
// refusal, with none of the previous call's bytes, and never "(0) Ошибок нет".
TEST_F(TfmMainTest, AnActionRefusedBeforeAnyCallShowsItsOwnErrorInThePanel) {
  start();
  HookedPage* status = page(QStringLiteral("fmStatus"));
  recorder().preset("ECRInput", QStringLiteral("02 05 17"));
  // A first, successful action fills edtSent, so the refused one below can be seen to clear it.
  status->action = [] { Driver().Beep(); };
  QTest::mouseClick(status->btnRun, Qt::LeftButton);
  ASSERT_EQ(find<QLineEdit>(QStringLiteral("edtSent"))->text(), "02 05 17");

  // The error is thrown before any driver call; its text becomes both the result and the reported
  // message, and the sent and received fields are emptied.
  status->action = [] { throw FeroxError(QStringLiteral("Неверное значение поля \"Цена\"")); };
  QTest::mouseClick(status->btnRun, Qt::LeftButton);
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtResult"))->text(),
            "Неверное значение поля \"Цена\"");
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtSent"))->text(), "");
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtReceived"))->text(), "");
  EXPECT_EQ(errors.messages.last(), "Неверное значение поля \"Цена\"") << "and the box says it";
}

TEST_F(TfmMainTest, PropertiesAreRefusedWhileAWorkerHoldsTheDriverAndRefreshThePageOtherwise) {
  start();
  recorder().clearJournal();
  log.clear();
  auto* properties = find<QPushButton>(QStringLiteral("btnProperties"));
  {
    // A click while the holder lives must report the busy message with the holder's name and never
    // call ShowProperties.
    const DriverBusyGate::Holder worker(QStringLiteral("Проверка связи"));
    QTest::mouseClick(properties, Qt::LeftButton);
  }
  EXPECT_EQ(errors.messages, QStringList{DriverBusyGate::busyMessage("Проверка связи")});
  EXPECT_EQ(recorder().callCount("ShowProperties"), 0);

  // ShowProperties is made to change the password to 29, so the box showing 29 proves the window
  // rereads the driver after the dialog; the shown page also gets UpdatePage.
  recorder().on("ShowProperties").does([](RecordingDriver& r) { r.preset("Password", 29); });
  QTest::mouseClick(properties, Qt::LeftButton);
  EXPECT_EQ(recorder().callCount("ShowProperties"), 1);
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtPassword"))->text(), "29");
  EXPECT_EQ(log, QStringList{"UpdatePage fmStatus"});
  EXPECT_TRUE(properties->isEnabled());
}

TEST_F(TfmMainTest, ChoosingAGroupLeavesTheShownPageAndShowsTheNewOne) {
  start();
  log.clear();
  groupList()->setCurrentRow(1);
  // The page being left gets UpdateObject first, then the newly shown page gets UpdatePage.
  EXPECT_EQ(log, QStringList({"UpdateObject fmStatus", "UpdatePage fmReceipt"}));
  EXPECT_TRUE(group(3)->isVisibleTo(window.get()));
  EXPECT_FALSE(group(1)->isVisibleTo(window.get()));
}

TEST_F(TfmMainTest, TheGroupListNeverGrowsBeyondTwoHundredPixelsNorSqueezesThePage) {
  TfmMain& main = start();
  ASSERT_TRUE(showActive(main));
  auto* splitter = find<QSplitter>(QStringLiteral("spMain"));
  // Asking for 400 pixels still leaves the list at 200, its maximum.
  splitter->setSizes({400, 345});
  EXPECT_EQ(groupList()->width(), 200);
  const int pageMinimum = group(1)->minimumSizeHint().width();
  // At the window's smallest width, the list's limit is either 120 or small enough that it, the
  // page's minimum width and a 20-pixel margin fit in the window.
  main.resize(main.minimumSizeHint().width(), main.height());
  const int listLimit = groupList()->maximumWidth();
  EXPECT_TRUE(listLimit == 120 || listLimit + pageMinimum + 20 <= main.width())
      << listLimit << " + " << pageMinimum << " in " << main.width();
  EXPECT_LT(listLimit, 200);
}

TEST_F(TfmMainTest, ADriverThatCannotBeCreatedIsReportedOnceAndTheWindowStillOpens) {
  // The factory returns no object, so start() cannot create a driver; the old factory is restored
  // at once for the tests that follow.
  FreeDriver();
  const auto previous = setDriverControlFactory([] { return std::unique_ptr<IFerox>(); });
  start();
  setDriverControlFactory(previous);
  // Without a driver the caption has no connection suffix, and only one error is reported.
  EXPECT_EQ(window->windowTitle(), defaultCaption());
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Ошибка создания объекта драйвера: "));
}

TEST_F(TfmMainTest, ASettingsStoreThatCannotBeWrittenIsReportedAtExit) {
  start();
  const QString file = profile.settings()->fileName();
  // A folder at the settings file's path makes the write at stop() fail, and the report names that
  // file.
  QDir().mkpath(file);  // a folder where the file should be
  stop();
  EXPECT_EQ(errors.messages,
            QStringList{QStringLiteral("Не удалось сохранить настройки в \"%1\"").arg(file)});
}

}  // namespace
