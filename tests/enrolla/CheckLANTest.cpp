/*
 * Tests the LAN check task and the wizard page that runs it. The task gets the address either from
 * the register's tables through the wizard's driver or, for RNDIS, from the controller. It lets
 * that driver go, then asks for status through a private control made by a factory the fixture
 * installs. The fixture scripts each private control's status codes through connectionCodes and
 * keeps its driver through KeptControl, so the journal can be read after the task frees the
 * control. CheckPageTest adds the wizard window and checks that its buttons lock during a check
 * and unlock however the check ends.
 */
#include "CheckLanWorkTask.h"
#include "FakeTables.h"
#include "NetworkTables.h"
#include "TController.h"
#include "TFerox.h"
#include "TfmCheckEthernet.h"
#include "TfmCheckRNDIS.h"
#include "WizardTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

#include <gtest/gtest.h>

using namespace Enrolla;
using namespace std::chrono_literals;

namespace {

using P = PageClass;

// A control that the task owns and frees, over a recording driver the test keeps.
class KeptControl : public IFerox {
 public:
  explicit KeptControl(std::shared_ptr<RecordingDriver> driver) : driver_(std::move(driver)) {}
  DriverValue getProperty(std::string_view name) override { return driver_->getProperty(name); }
  void setProperty(std::string_view name, const DriverValue& value) override {
    driver_->setProperty(name, value);
  }
  std::int32_t callMethod(std::string_view name) override { return driver_->callMethod(name); }

 private:
  std::shared_ptr<RecordingDriver> driver_;
};

// The check's private controls are recording drivers the test scripts; the wizard's
// driver stands over fake tables of a register at 127.0.0.1:7790 with a fixed address.
class CheckLANTest : public ::testing::Test {
 protected:
  CheckLANTest() {
    // Resets the shared controller so that an RNDIS address set by one test does not reach the
    // next.
    Controller() = TController();
    // The factory that was installed before is kept and put back by the destructor.
    previousFactory_ = TCheckLANWorkTask::SetControlFactory([this] {
      auto control = std::make_shared<RecordingDriver>();
      // Every private control answers GetECRStatus from connectionCodes, so a test must set the
      // codes before it starts the task.
      control->on("GetECRStatus").returns(connectionCodes);
      // -1 and 79 get the texts that the failure message quotes.
      control->describe(-1, QStringLiteral("Нет связи"))
          .describe(79, QStringLiteral("Неверный пароль"));
      // privateControls counts the controls made, and lastPrivate keeps the newest one, whose
      // journal privateJournal() reads.
      ++privateControls;
      lastPrivate = control;
      return std::make_unique<TFerox>(std::make_unique<KeptControl>(control));
    });
    // The recorder and tables members are already built here, since members are initialized before
    // the constructor body runs.
    setUpRegister(recorder, tables);
  }
  ~CheckLANTest() override { TCheckLANWorkTask::SetControlFactory(std::move(previousFactory_)); }

  QStringList privateJournal() const { return lastPrivate->writesAndCalls(); }

  static void setUpRegister(RecordingDriver& driver, FakeTables& register_) {
    // The private control must send password 30. In table 16, field 1 is 1, field 2 is 3, and
    // fields 3 to 6 hold the four address octets; field 4 of table 21 holds port 7790.
    driver.preset("Password", 30);
    register_.set(16, 1, 1);
    register_.set(16, 2, 3);
    for (int i = 0; i < 4; ++i) register_.set(16, 3 + i, Octets{127, 0, 0, 1}[std::size_t(i)]);
    register_.set(21, 4, 7790);
  }

  // Runs the task to its end; false when it does not end in time.
  bool run(TCheckLANWorkTask& task) {
    bool completed = false;
    // The completion callback sets the flag, which is polled for up to 20000 ms.
    task.SetOnCompleted([&completed](TWorkThread&) { completed = true; });
    task.Execute();
    return QTest::qWaitFor([&] { return completed; }, 20000);
  }

  EnrollaDriverScope scope;
  // Declaration order matters: recorder refers into scope, and tables into recorder.
  RecordingDriver& recorder = presetDriver(scope.recorder());
  FakeTables tables{recorder, networkTextFields()};
  std::vector<std::int32_t> connectionCodes{0};
  // It is atomic because the test waits on it while the task is running.
  std::atomic<int> privateControls{0};
  std::shared_ptr<RecordingDriver> lastPrivate;

 private:
  TCheckLANWorkTask::ControlFactory previousFactory_;
};

TEST_F(CheckLANTest, AFixedAddressIsCheckedOnAControlOfItsOwnWithThePassword) {
  TCheckLANWorkTask task;
  ASSERT_TRUE(run(task));
  EXPECT_TRUE(task.GetState().Succeeded());
  EXPECT_EQ(task.GetState().GetText(),
            QStringLiteral("Связь успешно установлена: 127.0.0.1:7790\r\nНажмите \"Далее\""));
  EXPECT_EQ(task.GetState().GetPercents(), 100);
  ASSERT_EQ(privateControls, 1);
  // The private control gets the connection settings and the password before its one status
  // request, and it is disconnected at the end.
  EXPECT_EQ(privateJournal(), QStringList({"ConnectionType=6", "ComputerName=127.0.0.1",
                                           "TCPPort=7790", "TCPConnectionTimeout=500",
                                           "Password=30", "GetECRStatus()", "Disconnect()"}));
  EXPECT_EQ(recorder.callCount("ReadTable"), 6) << "addressing, four octets, port";
  EXPECT_EQ(recorder.calls().last(), QStringLiteral("Disconnect()"))
      << "the wizard's driver is let go before the network is tried";

  // A stop that comes after the end leaves the result as it was.
  task.Execute();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !task.GetState().IsRunning(); }));
  task.Stop();
  EXPECT_TRUE(task.GetState().Succeeded());
  EXPECT_TRUE(task.GetState().GetText().startsWith(QStringLiteral("Связь успешно установлена")));
}

// Only the link's own failures (negative codes) are tried again within the connection
// time; the register's error answer fails the check at once, in the register's words.
TEST_F(CheckLANTest, OnlyAnAnswerWithoutAnErrorPassesTheCheck) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> codes;
    QString text;
    int attempts;  // the least number of status requests
  };
  const QString failure =
      QStringLiteral("Ошибка подключения к : 127.0.0.1:7790, %1 \r\nПроверьте настройки сети");
  const Case cases[] = {
      {"a wrong password", {79}, failure.arg("Неверный пароль"), 1},
      {"a register error after the link came up", {-1, 79}, failure.arg("Неверный пароль"), 2},
      {"no link within the time", {-1}, failure.arg("Нет связи"), 2},
      {"the link comes up in time",
       {-1, 0},
       QStringLiteral("Связь успешно установлена: 127.0.0.1:7790\r\nНажмите \"Далее\""),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connectionCodes = c.codes;
    TCheckLANWorkTask task;
    // A DHCP wait of 60 s and a connection time of 300 ms, so a failing link gives up quickly.
    task.SetTimeouts(60s, 300ms);
    ASSERT_TRUE(run(task));
    // Success depends only on the last code: 0 passes and anything else fails.
    EXPECT_EQ(task.GetState().Succeeded(), c.codes.back() == 0);
    EXPECT_EQ(task.GetState().GetText(), c.text);
    const int attempts = lastPrivate->callCount("GetECRStatus");
    // This is a lower bound, because -1 answers may be repeated until the 300 ms run out.
    EXPECT_GE(attempts, c.attempts);
    if (c.codes.front() > 0) {
      EXPECT_EQ(attempts, 1) << "the register's answer is final";
    }
    EXPECT_EQ(privateJournal().last(), QStringLiteral("Disconnect()"));
  }
}

TEST_F(CheckLANTest, RNDISTakesTheAddressFromTheController) {
  Controller().IsRNDIS = true;
  Controller().IP = QStringLiteral("192.168.7.1");
  Controller().TCPPort = 7779;
  TCheckLANWorkTask task;
  ASSERT_TRUE(run(task));
  EXPECT_EQ(task.GetState().GetText(),
            QStringLiteral("Связь успешно установлена: 192.168.7.1:7779\r\nНажмите \"Далее\""));
  // With RNDIS no table is read at all.
  EXPECT_EQ(recorder.callCount("ReadTable"), 0);
}

TEST_F(CheckLANTest, DhcpIsAwaitedUntilTheAddressComesOrTheTimeIsUp) {
  // Field 1 at 0 makes the task wait for DHCP, reading field 2 of table 16 over and over.
  tables.set(16, 1, 0);
  int stateReads = 0;
  recorder.on("ReadTable").does([&](RecordingDriver& d) {
    // The third read of field 2 sets it to 10, which the task accepts as an address obtained.
    if (valueToInt(d.value("FieldNumber")) == 2 && ++stateReads == 3) tables.set(16, 2, 10);
  });
  TCheckLANWorkTask task;
  ASSERT_TRUE(run(task));
  EXPECT_TRUE(task.GetState().Succeeded()) << task.GetState().GetText().toStdString();
  EXPECT_GE(stateReads, 3);

  tables.set(16, 2, 7);
  // Starting past 3 disables the hook, so field 2 stays at 7 until the 300 ms wait runs out, and
  // the 7 appears in the text.
  stateReads = 100;
  TCheckLANWorkTask never;
  never.SetTimeouts(300ms, 10s);
  ASSERT_TRUE(run(never));
  EXPECT_EQ(never.GetState().GetText(), QStringLiteral("Не удается получить IP по DHCP 7"));
  EXPECT_EQ(privateControls, 1) << "no connection is tried without an address";
}

TEST_F(CheckLANTest, StopEndsTheWaitAsCancelledAndTheCompletionStillComes) {
  tables.set(16, 1, 0);
  TCheckLANWorkTask task;
  bool completed = false;
  task.SetOnCompleted([&completed](TWorkThread&) { completed = true; });
  task.Execute();
  // Waits until the task is inside the DHCP wait before stopping it.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return task.GetState().GetText() == QStringLiteral("Ожидание получения IP адреса...");
  }));
  task.Stop();
  // Stop returns only after the task has left its running state.
  EXPECT_FALSE(task.GetState().IsRunning());
  EXPECT_EQ(task.GetState().GetText(), QStringLiteral("Операция отменена"));
  EXPECT_TRUE(task.GetState().UserCancelled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }));
  EXPECT_FALSE(task.GetStarted());
}

// The connection time is spent in short attempts, so a stop does not wait it out.
TEST_F(CheckLANTest, StopDuringTheConnectionDoesNotWaitForTheConnectionTime) {
  connectionCodes = {-1};
  TCheckLANWorkTask task;
  // A 10-minute connection time that the stop must cut short.
  task.SetTimeouts(60s, 10min);
  task.Execute();
  ASSERT_TRUE(QTest::qWaitFor([&] { return privateControls == 1; }));
  // Lets the connection attempts start before the stop.
  QTest::qWait(100);
  task.Stop();
  EXPECT_FALSE(task.GetState().IsRunning());
  EXPECT_EQ(task.GetState().GetText(), QStringLiteral("Операция отменена"));
}

// The check page in the window: the buttons and the driver settings stay locked while
// the check uses the wizard's driver, and come back however it ends.
class CheckPageTest : public CheckLANTest {
 protected:
  CheckPageTest()
      : wizard({[] { return std::make_unique<ScriptedPage>(P::TfmEthernetParams); },
                [] { return std::make_unique<TfmCheckEthernet>(); }}) {
    // The wizard's own driver needs the same register setup as the fixture's driver.
    setUpRegister(wizard.recorder, pageTables);
  }

  QPushButton& pageButton(const char* name) {
    return *wizard.currentPage()->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  QString status() {
    return wizard.currentPage()->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
  }
  // locked() and unlocked() are not opposites: each needs all four buttons in the same state, so a
  // mixed state fails both.
  bool locked() {
    return !wizard.button("btnNext").isEnabled() && !wizard.button("btnPrev").isEnabled() &&
           !wizard.button("btnHome").isEnabled() && !wizard.button("btnMenu").isEnabled();
  }
  bool unlocked() {
    return wizard.button("btnNext").isEnabled() && wizard.button("btnPrev").isEnabled() &&
           wizard.button("btnHome").isEnabled() && wizard.button("btnMenu").isEnabled();
  }

  WizardWindow wizard;
  // The wizard window's own driver, over the same register.
  FakeTables pageTables{wizard.recorder, networkTextFields()};
};

TEST_F(CheckPageTest, LocksTheWizardWhileCheckingAndShowsTheResult) {
  // A code of -1 keeps the check trying, so it is still running when Stop is clicked.
  connectionCodes = {-1};
  wizard.clickNext();
  ASSERT_EQ(wizard.currentPage()->GetPageClass(), P::TfmCheckEthernet);
  EXPECT_TRUE(locked()) << "from the show on";
  ASSERT_TRUE(QTest::qWaitFor([&] { return privateControls == 1; })) << status().toStdString();
  EXPECT_TRUE(locked());
  EXPECT_FALSE(pageButton("btnStart").isEnabled());
  EXPECT_TRUE(pageButton("btnStop").isEnabled());
  QTest::mouseClick(&pageButton("btnStop"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return unlocked(); }));
  EXPECT_EQ(status(), QStringLiteral("Операция отменена"));
  EXPECT_TRUE(pageButton("btnStart").isEnabled());
  EXPECT_FALSE(pageButton("btnStop").isEnabled());

  connectionCodes = {0};
  QTest::mouseClick(&pageButton("btnStart"), Qt::LeftButton);
  EXPECT_TRUE(locked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return unlocked(); }));
  EXPECT_EQ(status(),
            QStringLiteral("Связь успешно установлена: 127.0.0.1:7790\r\nНажмите \"Далее\""));
  EXPECT_TRUE(wizard.errors.messages.isEmpty());
}

// Closing the window stops the check and waits for it before the wizard's driver goes.
TEST_F(CheckPageTest, ClosingTheWindowStopsTheCheckBeforeTheDriverIsFreed) {
  connectionCodes = {-1};
  wizard.clickNext();
  ASSERT_TRUE(QTest::qWaitFor([&] { return privateControls == 1; }));
  auto* check = static_cast<TfmCheckEthernet*>(wizard.currentPage());
  bool freed = false;
  bool taskEndedFirst = false;
  // Records whether the task had already completed at the moment the wizard's control is
  // destroyed.
  wizard.driver.onControlDestroyed([&] {
    freed = true;
    taskEndedFirst = check->GetTask().GetState().Completed();
  });
  wizard.window().close();
  wizard.destroyWindow();
  // Clears the callback so that a later destruction does not touch the test's locals.
  wizard.driver.onControlDestroyed(nullptr);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(taskEndedFirst);
}

}  // namespace
