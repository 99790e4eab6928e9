/*
 * Tests the print-server page against a recording driver. Each button writes its property and then
 * makes one call. Showing the page reads the port and computer name but never creates the driver,
 * deletion is refused while a worker holds the driver, and the computer chooser only fills the
 * name field. A last test runs the real driver control against a register over TCP, with a second
 * control on the same server, to check that the page's port lock holds off the other program's
 * printing until it is unlocked.
 */
#include "ComputerNameDialog.h"
#include "DeviceLevelTestSupport.h"
#include "DriverBusyGate.h"
#include "RegisterUnderTest.h"
#include "RegisteredPage.h"
#include "ResultCodes.h"
#include "TfmPrintServer.h"
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"

#include <QComboBox>

namespace {

class PrintServerPage : public DeviceLevelPageTest {
 protected:
  // Initialize runs in the constructor, before any test touches a field.
  PrintServerPage() { page.Initialize(); }
  RegisteredPage<TfmPrintServer> page;
};

TEST_F(PrintServerPage, EachButtonSetsItsPropertyBeforeItsOneCall) {
  fieldOf<QLineEdit>(page, "edtComputerName").setText(QStringLiteral("kassa-2"));
  auto& ports = fieldOf<QComboBox>(page, "cbCOMNumber");
  // The list runs from COM1 to COM256; index 255 is COM256 and is written as ComNumber=256, so the
  // property is the index plus one.
  ASSERT_EQ(ports.count(), 256);
  EXPECT_EQ(ports.itemText(0), "COM1");
  ports.setCurrentIndex(255);
  struct Case {
    const char* button;
    QStringList journal;
  };
  const Case cases[] = {
      {"btnServerConnect", {"ComputerName=kassa-2", "ServerConnect()"}},
      {"btnServerDisconnect", {"ServerDisconnect()"}},
      {"btnLockPort", {"ComNumber=256", "LockPort()"}},
      {"btnUnlockPort", {"UnlockPort()"}},
      {"btnAdminUnlockPort", {"AdminUnlockPort()"}},
      {"btnAdminUnlockPorts", {"AdminUnlockPorts()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    recorder.clearJournal();
    click(page, c.button);
    EXPECT_EQ(recorder.writesAndCalls(), c.journal);
  }
}

TEST_F(PrintServerPage, ShowingThePageTakesTheDriversPortAndComputerButNeverCreatesIt) {
  recorder.preset("ComNumber", std::int32_t(5)).preset("ComputerName", QStringLiteral("kassa-5"));
  page.UpdatePage();
  EXPECT_EQ(fieldOf<QComboBox>(page, "cbCOMNumber").currentText(), "COM5");
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtComputerName").text(), "kassa-5");
  // ComNumber 0 has no entry in the list, so the combo shows no selection (index -1).
  recorder.preset("ComNumber", std::int32_t(0));
  page.UpdatePage();
  EXPECT_EQ(fieldOf<QComboBox>(page, "cbCOMNumber").currentIndex(), -1);

  // Index 2 is COM3. After the driver is deleted, UpdatePage leaves it deleted and keeps the
  // selection, and the next button creates a driver that is sent ComNumber=3 before LockPort.
  fieldOf<QComboBox>(page, "cbCOMNumber").setCurrentIndex(2);
  click(page, "btnDeleteDriver");
  EXPECT_FALSE(DriverExists());
  page.UpdatePage();
  EXPECT_FALSE(DriverExists());
  EXPECT_EQ(fieldOf<QComboBox>(page, "cbCOMNumber").currentText(), "COM3");
  click(page, "btnLockPort");
  ASSERT_TRUE(DriverExists());
  EXPECT_EQ(scope.recorder().writesAndCalls(), (QStringList{"ComNumber=3", "LockPort()"}))
      << "a fresh driver object";
  click(page, "btnDeleteDriver");
  click(page, "btnCreateDriver");
  EXPECT_TRUE(DriverExists());
}

// The driver object stays while a worker uses it.
TEST_F(PrintServerPage, TheDriverIsNotDeletedWhileAWorkerHoldsIt) {
  {
    // While a holder named for the dump worker exists, deleting the driver is refused with the
    // gate's busy message; once the holder leaves scope, the same click deletes it.
    DriverBusyGate::Holder worker(QStringLiteral("Дамп"));
    click(page, "btnDeleteDriver");
    EXPECT_TRUE(DriverExists());
    EXPECT_EQ(errors.messages, QStringList{DriverBusyGate::busyMessage("Дамп")});
  }
  click(page, "btnDeleteDriver");
  EXPECT_FALSE(DriverExists());
}

TEST_F(PrintServerPage, TheComputerButtonFillsTheNameFromTheChooser) {
  // The hook answers in place of the chooser dialog with the current text plus -srv; the previous
  // hook is put back at the end.
  const auto previous = ComputerNameDialog::setHook(
      [](QWidget*, const QString& current) -> std::optional<QString> { return current + "-srv"; });
  fieldOf<QLineEdit>(page, "edtComputerName").setText(QStringLiteral("kassa"));
  click(page, "btnComputerName");
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtComputerName").text(), "kassa-srv");
  EXPECT_TRUE(recorder.writesAndCalls().isEmpty());
  ComputerNameDialog::setHook(previous);
}

// Two programs on their own computers print through one server: the page's program locks
// the port, the other's calls wait until it lets go.
TEST(PrintServerOnDaemon, ThePagesProgramAndAnotherShareTheServerHonouringTheLock) {
  // The other control connects to the server at the register's TCP port on COM3; the page later
  // picks index 2, which is also COM3, so both programs address the same port.
  RegisterUnderTest device(Transport::Tcp);
  const auto other = device.newControl();
  const DriverValue serverPort = other->getProperty("TCPPort");
  other->setProperty("ConnectionType", 0);
  other->setProperty("ComNumber", 3);
  other->setProperty("ComputerName", QStringLiteral("127.0.0.1"));
  ASSERT_EQ(other->callMethod("ServerConnect"), 0);

  // The recording driver is freed and the factory cleared, then installFeroxControl lets Driver()
  // build the real control for the page; the previous factory is restored after the block.
  FreeDriver();
  DriverControlFactory previous = setDriverControlFactory({});
  installFeroxControl();
  {
    ErrorCapture errors;
    RegisteredPage<TfmPrintServer> page;
    page.Initialize();
    Driver().setConnectionType(0);
    Driver().setTCPPort(valueToInt(serverPort));
    fieldOf<QLineEdit>(page, "edtComputerName").setText(QStringLiteral("127.0.0.1"));
    fieldOf<QComboBox>(page, "cbCOMNumber").setCurrentIndex(2);
    click(page, "btnServerConnect");
    EXPECT_EQ(Driver().ResultCode(), 0) << Driver().ResultCodeDescription().toStdString();
    click(page, "btnLockPort");
    EXPECT_EQ(Driver().ResultCode(), 0);
    other->setProperty("UseReceiptRibbon", true);
    other->setProperty("StringForPrinting", QStringLiteral("ЧУЖАЯ СТРОКА"));
    // While the page's program holds the lock, the other program's PrintString returns PortBusy
    // and the page's own call succeeds.
    EXPECT_EQ(other->callMethod("PrintString"), result::PortBusy);
    Driver().setStringForPrinting(QStringLiteral("СТРОКА СТРАНИЦЫ"));
    EXPECT_EQ(Driver().PrintString(), 0);
    click(page, "btnUnlockPort");
    EXPECT_EQ(other->callMethod("PrintString"), 0);
    click(page, "btnServerDisconnect");
    EXPECT_TRUE(errors.messages.isEmpty());
  }
  FreeDriver();
  setDriverControlFactory(std::move(previous));
  // The page's string comes before the other's on the tape and the other's appears once, so the
  // refused print left nothing and the retry after unlocking printed.
  const QString tape = device.tape();
  EXPECT_LT(tape.indexOf("СТРОКА СТРАНИЦЫ"), tape.indexOf("ЧУЖАЯ СТРОКА"));
  EXPECT_EQ(tape.count("ЧУЖАЯ СТРОКА"), 1);
}

}  // namespace
