/*
 * Drives the wizard's device-discovery pages through WizardWindow and checks what they show, which
 * page follows and what reaches the driver. The driver is the recorder inside WizardWindow. preset
 * gives it the values that pages read, on(...) scripts its calls, and its journal lists property
 * writes and method calls in order. Choices a page hands on land in Controller(). The serial
 * search page is checked against the devices its search reports. The TCP page is checked against
 * UDP announcements the test sends to a port of its own.
 */
#include "TCPDeviceSearch.h"
#include "WizardTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;


TEST(TfmConnectDeviceTest, AnOldDriverIsNamedAndKeepsTheWizardOnThePage) {
  // 593 is one build below the lowest supported build and 594 is that build itself, so the pair
  // sits on either side of the bound named in the warning text.
  const std::pair<int, bool> builds[] = {{593, false}, {594, true}};
  for (const auto& [build, supported] : builds) {
    SCOPED_TRACE(build);
    WizardWindow wizard;
    wizard.clickNext();
    // The build is preset only after the wizard has left the first page, so the test sees the
    // check the page makes when it is shown again.
    wizard.recorder.preset("DriverBuild", build);
    wizard.clickHome();  // the first page again, with the driver as now
    auto& info = wizard.child<QLabel>("lblInfo");
    // The warning label and the Next button are opposites: the label shows only for the old build,
    // and Next is enabled only for the supported one.
    EXPECT_EQ(info.isVisible(), !supported);
    EXPECT_EQ(wizard.button("btnNext").isEnabled(), supported);
    if (!supported) {
      EXPECT_EQ(info.text(),
                QStringLiteral("Внимание! Установленная версия драйвера ФР меньше минимальной\r\n"
                               "Для корректной работы необходима версия не ниже 4.13.0.594"));
    }
  }
}

TEST(TfmSelectPortTypeTest, ThePasswordGoesToTheDriverAndTheChoiceLeadsOn) {
  // Row 0 of the port-type list leads to the serial search and row 1 to the TCP parameters page.
  const std::pair<int, P> choices[] = {{0, P::TfmSearchDevice}, {1, P::TfmTCPParams}};
  for (const auto& [row, next] : choices) {
    SCOPED_TRACE(row);
    WizardWindow wizard;
    // The stored password is preset as a number, and the page must show it as the text "30".
    wizard.recorder.preset("SysAdminPassword", 30);
    wizard.walkTo(P::TfmSelectPortType);
    auto& password = wizard.child<QLineEdit>("edtSysAdminPassword");
    EXPECT_EQ(password.text(), QStringLiteral("30"));
    password.setText(QStringLiteral("12345"));
    wizard.child<QListWidget>("listBox").setCurrentRow(row);
    // Clearing the journal leaves only what Next itself did. Its first two entries must write the
    // typed password under both property names, the system-admin one first.
    wizard.recorder.clearJournal();
    wizard.clickNext();
    EXPECT_EQ(wizard.currentPage()->GetPageClass(), next);
    const QStringList written = wizard.recorder.writesAndCalls();
    // An ASSERT here stops the case with a count failure before the two-entry comparison is made
    // on a shorter journal.
    ASSERT_GE(written.size(), 2);
    EXPECT_EQ(written.mid(0, 2), QStringList({"SysAdminPassword=12345", "Password=12345"}));
    // The serial row marks the connection as COM, and the TCP row clears that mark.
    EXPECT_EQ(Controller().IsComConnection, row == 0);
  }
}

// Each test starts on the search page, whose search runs without a click; found() is the list of
// devices it reports.
class TfmSearchDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { wizard.walkTo(P::TfmSearchDevice); }
  QListWidget& found() { return wizard.child<QListWidget>("lvDevices"); }
  bool waitForFound() {
    // Runs the event loop until the list has an entry or qWaitFor's default timeout of five
    // seconds runs out, and returns which of the two happened.
    return QTest::qWaitFor([this] { return found().count() > 0; });
  }
  WizardWindow wizard;
};

TEST_F(TfmSearchDeviceTest, ListsWhatTheProbesFoundAndGoesOnOnlyWithOneChosen) {
  ASSERT_TRUE(waitForFound());
  // An entry reads name, port, rate and serial number, the same text FoundAtOnce builds for port
  // 7.
  EXPECT_EQ(found().item(0)->text(), QStringLiteral("ККТ-Ф, COM7, 115200, ЗН: 0001"));
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return wizard.child<QLabel>("lblStatus").text() == "Поиск завершен"; }));
  // An entry in the list does not enable Next by itself; a row must be chosen first.
  EXPECT_FALSE(wizard.button("btnNext").isEnabled());
  found().setCurrentRow(0);
  EXPECT_TRUE(wizard.button("btnNext").isEnabled());
  wizard.clickNext();
  EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmSelectWorkType);
  // Next copies the chosen register's name and serial into Controller.
  EXPECT_EQ(Controller().KKTName, QStringLiteral("ККТ-Ф"));
  EXPECT_EQ(Controller().KKTSN, QStringLiteral("0001"));
}

TEST_F(TfmSearchDeviceTest, StopAndRepeatSearchAgainFromAClearList) {
  ASSERT_TRUE(waitForFound());
  // The repeat is started only once Start is usable again, that is after the first search has
  // ended.
  ASSERT_TRUE(QTest::qWaitFor([this] { return wizard.button("btnStart").isEnabled(); }));
  QTest::mouseClick(&wizard.child<QPushButton>("btnStart"), Qt::LeftButton);
  // This is checked right after the click, before the event loop runs again, so the list must be
  // emptied at once and not when results come in.
  EXPECT_EQ(found().count(), 0) << "the list starts empty";
  EXPECT_TRUE(waitForFound());
  // Exactly one entry shows that the repeat did not add the register again beside an old entry.
  EXPECT_EQ(found().count(), 1);
}

TEST_F(TfmSearchDeviceTest, ARegisterWithOldFirmwareIsFoundButNotTaken) {
  ASSERT_TRUE(waitForFound());
  // A firmware date set after the device was found still counts, because it is read when Next is
  // pressed. This date is refused, and the wizard stays on the search page with one error that
  // gives the date as dd.MM.yyyy hh:mm:ss.
  wizard.recorder.preset("ECRSoftDate", QDateTime(QDate(2018, 10, 23), QTime(12, 0)));
  found().setCurrentRow(0);
  wizard.clickNext();
  EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmSearchDevice);
  EXPECT_EQ(wizard.errors.messages,
            QStringList{"Прошивка ККТ устарела (23.10.2018 12:00:00).\r\n Требуется обновить "
                        "прошивку"});
}

// Puts the wizard on the TCP parameters page with the announcement listener moved to a free local
// port, so the test's datagrams reach the page without depending on a fixed port.
class TfmTCPParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A port of the test's own for the announcements, free now.
    QUdpSocket probe;
    // Binding to port 0 lets the system pick a free port, and the listener is then moved to that
    // port. The probe socket is closed so the page's own socket can bind the port.
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    // Kept so TearDown can restore the listen port for later tests.
    previousPort = TTCPDeviceSearch::ListenPort();
    TTCPDeviceSearch::SetListenPort(probe.localPort());
    probe.close();
    // The page fills its address and port fields from ComputerName and TCPPort. The serial and the
    // model name carry stray spaces that the page must trim.
    wizard.recorder.preset("ComputerName", QStringLiteral("192.168.0.9"))
        .preset("TCPPort", 7778)
        .preset("SerialNumber", QStringLiteral("0012 "));
    // The model's name comes only with the metrics, as from a register.
    wizard.recorder.on("GetDeviceMetrics").sets("UDescription", QStringLiteral(" ККТ-Ф "));
    // Row 1 of the port-type list is TCP, so this Next lands on the page under test.
    wizard.walkTo(P::TfmSelectPortType);
    wizard.child<QListWidget>("listBox").setCurrentRow(1);
    wizard.clickNext();
  }
  void TearDown() override { TTCPDeviceSearch::SetListenPort(previousPort); }

  void announce(const QByteArray& text) {
    // A fresh, unbound socket sends one datagram to the listener on localhost, and nothing waits
    // for it to arrive.
    QUdpSocket sender;
    sender.writeDatagram(text, QHostAddress::LocalHost, TTCPDeviceSearch::ListenPort());
  }
  QTreeWidget& heard() { return wizard.child<QTreeWidget>("ListView"); }
  // Columns 0, 1 and 2 hold the serial, the address and the port.
  QStringList row(int index) {
    const QTreeWidgetItem* item = heard().topLevelItem(index);
    return {item->text(0), item->text(1), item->text(2)};
  }

  quint16 previousPort = 0;
  WizardWindow wizard;
};

TEST_F(TfmTCPParamsTest, ListsTheRegistersThatAnnounceThemselvesOncePerSerial) {
  ASSERT_EQ(wizard.currentPage()->GetPageClass(), P::TfmTCPParams);
  EXPECT_EQ(wizard.child<QLineEdit>("edtIP").text(), QStringLiteral("192.168.0.9"));
  EXPECT_EQ(wizard.child<QLineEdit>("edtTCPPort").text(), QStringLiteral("7778"));
  announce("SN:0001;IP:192.168.1.5; port:7778");
  // A datagram that does not parse is dropped, and the repeat of serial 0001 must not add a second
  // row.
  announce("garbage");
  announce("SN:0002;IP:192.168.1.6; port:7779");
  announce("SN:0001;IP:192.168.1.5; port:7778");
  ASSERT_TRUE(QTest::qWaitFor([this] { return heard().topLevelItemCount() == 2; }));
  // The short wait gives the last datagram time to arrive after the count first reached two, so a
  // row added for it would show up here.
  QTest::qWait(50);
  EXPECT_EQ(heard().topLevelItemCount(), 2);
  EXPECT_EQ(row(0), QStringList({"0001", "192.168.1.5", "7778"}));
  // A register that moved is shown where it is now.
  announce("SN:0001;IP:192.168.1.50; port:7780");
  // A new address for a known serial updates that row in place, and it is still row 0.
  EXPECT_TRUE(QTest::qWaitFor([this] { return row(0)[1] == "192.168.1.50"; }));
  EXPECT_EQ(row(0), QStringList({"0001", "192.168.1.50", "7780"}));

  // A click takes the register's address.
  const QRect rect = heard().visualItemRect(heard().topLevelItem(1));
  // Mouse events for an item view go to its viewport; the click lands at the centre of the second
  // row's rectangle.
  QTest::mouseClick(heard().viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(wizard.child<QLineEdit>("edtIP").text(), QStringLiteral("192.168.1.6"));
  EXPECT_EQ(wizard.child<QLineEdit>("edtTCPPort").text(), QStringLiteral("7779"));

  // Leaving forgets them: a new visit starts with an empty list.
  wizard.clickPrev();
  wizard.child<QListWidget>("listBox").setCurrentRow(1);
  wizard.clickNext();
  ASSERT_EQ(wizard.currentPage()->GetPageClass(), P::TfmTCPParams);
  EXPECT_EQ(heard().topLevelItemCount(), 0);
}

TEST_F(TfmTCPParamsTest, TheConnectionIsCheckedBeforeTheWizardGoesOn) {
  // Next stays disabled until a connection check succeeds.
  EXPECT_FALSE(wizard.button("btnNext").isEnabled());
  wizard.child<QLineEdit>("edtIP").setText(QStringLiteral("10.0.0.7"));
  wizard.child<QLineEdit>("edtTCPPort").setText(QStringLiteral("7779"));
  // The two results answer the two clicks below in turn: -1 first, then 0.
  wizard.recorder.on("GetECRStatus").returns({-1, 0});
  wizard.recorder.clearJournal();
  auto& check = wizard.child<QPushButton>("btnCheckConnection");
  QTest::mouseClick(&check, Qt::LeftButton);
  EXPECT_EQ(wizard.child<QLabel>("lblInfo").text(), QStringLiteral("Нет связи с устройством"));
  EXPECT_FALSE(wizard.button("btnNext").isEnabled());
  // The check writes the connection settings taken from the fields, then asks for the status, and
  // disconnects even when the answer was a failure.
  EXPECT_EQ(wizard.recorder.writesAndCalls(),
            QStringList({"ConnectionType=6", "ProtocolType=0", "ComputerName=10.0.0.7",
                         "UseIPAddress=false", "TCPPort=7779", "TCPConnectionTimeout=2000",
                         "GetECRStatus()", "Disconnect()"}));

  QTest::mouseClick(&check, Qt::LeftButton);
  // The model name and the serial come back trimmed from " ККТ-Ф " and "0012 ".
  EXPECT_EQ(wizard.child<QLabel>("lblInfo").text(),
            QStringLiteral("Найдено устройство ККТ-Ф, Зав. номер: 0012\r\nДля продолжения нажмите "
                           "\"Далее\""));
  EXPECT_TRUE(wizard.button("btnNext").isEnabled());
  wizard.clickNext();
  EXPECT_EQ(wizard.currentPage()->GetPageClass(), P::TfmSelectWorkType);
  // Next passes the trimmed serial on to Controller.
  EXPECT_EQ(Controller().KKTSN, QStringLiteral("0012"));
}

TEST_F(TfmTCPParamsTest, AnAddressOrPortOutOfRangeIsRefusedWithAMessage) {
  // 70000 is above 65535, so the check is refused with a message and the register is never asked
  // for its status.
  wizard.child<QLineEdit>("edtTCPPort").setText(QStringLiteral("70000"));
  QTest::mouseClick(&wizard.child<QPushButton>("btnCheckConnection"), Qt::LeftButton);
  EXPECT_EQ(wizard.errors.messages, QStringList{"Порт должен быть числом от 1 до 65535"});
  EXPECT_EQ(wizard.recorder.callCount("GetECRStatus"), 0);
}

}  // namespace
