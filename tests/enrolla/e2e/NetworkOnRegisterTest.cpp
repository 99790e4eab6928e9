/*
 * End-to-end tests of the wizard's OFD network setup on an emulated register on COM5 at 115200.
 * The fixture walks to the work type list, chooses its last entry, fills the OFD page and reaches
 * the network type page. It then hooks information message boxes: each text is recorded and, while
 * restartWhenAsked is set, the register is rebooted through a separate control. Table values are
 * read back through a fresh control on the same line, opened and disconnected for each read. Tests
 * cover a static Ethernet address and its check, a register answering the check with an error, an
 * invalid address, and the Wi-Fi and RNDIS pages.
 */
#include "FeroxBaudrate.h"
#include "MessageBoxes.h"
#include "TFerox.h"
#include "WizardOnRegister.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Enrolla;
using namespace std::chrono_literals;

namespace {

using P = PageClass;

constexpr int ComNumber = 5;
constexpr int LineSpeed = 115200;
// Allowed both for the search that finds the register and for later page walks.
constexpr auto NetworkSearchTime = 30s;

quint16 freePort() {
  // Port 0 lets the system choose a free TCP port; it is released when probe goes out of scope on
  // return.
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

// A control of the test's own on the register's line, as the user's other program.
std::unique_ptr<TFerox> lineControl() {
  // Connection type 0 with the register's COM number and line rate, the rate given as the driver's
  // code for 115200.
  auto control = std::make_unique<TFerox>();
  control->setConnectionType(0);
  control->setComNumber(ComNumber);
  control->setBaudRate(TFeroxBaudrate::BaudrateToCode(LineSpeed));
  control->setPassword(30);
  return control;
}

// A field of row 1 as the register holds it: its number, and its text.
std::pair<std::int32_t, QString> readValue(int table, int field) {
  // A new control for each read, disconnected afterwards so the line is not held open between
  // reads.
  const auto control = lineControl();
  control->setTableNumber(table);
  control->setRowNumber(1);
  control->setFieldNumber(field);
  EXPECT_EQ(control->ReadTable(), 0) << table << "." << field;
  // Both forms are taken from the same read and the caller picks one; the text is trimmed.
  const std::pair value{control->ValueOfFieldInteger(), control->ValueOfFieldString().trimmed()};
  control->Disconnect();
  return value;
}

std::int32_t readField(int table, int field) { return readValue(table, field).first; }
QString readText(int table, int field) { return readValue(table, field).second; }

// The wizard on a register on COM5, at the network type page of the OFD setup; the user
// restarts the register whenever the wizard asks.
class NetworkOnRegister : public ::testing::Test {
 protected:
  void SetUp() override {
    wizard.addRegister(ComNumber, LineSpeed);
    wizard.open();
    wizard.walkTo(P::TfmSelectWorkType, NetworkSearchTime);
    auto& workTypes = child<QListWidget>("listBox");
    // The network setup must be the last work type, since it is chosen by the last row.
    ASSERT_EQ(workTypes.item(workTypes.count() - 1)->text(),
              QStringLiteral("Настройка связи с ОФД"));
    workTypes.setCurrentRow(workTypes.count() - 1);
    wizard.walkTo(P::TfmOFDParams, NetworkSearchTime);
    wizard.fillOFDPage();
    wizard.walkTo(P::TfmSelectNetType, NetworkSearchTime);
    // The hook is set only after the walk, so boxes shown during setup are not recorded; the hook
    // it replaces is kept for TearDown.
    previousInformation_ =
        MessageBoxes::setInformationHook([this](QWidget*, const QString&, const QString& text) {
          information << text;
          // With restartWhenAsked cleared the box is only recorded, and the register is left
          // running.
          if (!restartWhenAsked) return;
          const auto control = lineControl();
          // The reboot the wizard asks for, done as the user would, through a control of its own.
          EXPECT_EQ(control->RebootKKT(), 0);
          control->Disconnect();
        });
  }
  void TearDown() override { MessageBoxes::setInformationHook(std::move(previousInformation_)); }

  template <class Widget>
  Widget& child(const char* name) {
    return *wizard.page().findChild<Widget*>(QString::fromLatin1(name));
  }
  void type(const char* field, const QString& text) { child<QLineEdit>(field).setText(text); }
  // Rows used by the tests: 0 Ethernet, 1 Wi-Fi, 2 RNDIS.
  void chooseNetType(int row) {
    ASSERT_EQ(wizard.page().GetPageClass(), P::TfmSelectNetType);
    child<QListWidget>("listBox").setCurrentRow(row);
    wizard.clickNext();
  }
  // Writes a static address on 127.0.0.1 with this port, which the check then tries.
  void writeStaticAddress(quint16 port) {
    child<QCheckBox>("chkDHCP").setChecked(false);
    type("ipStatic", "127.0.0.1");
    type("ipMask", "255.0.0.0");
    type("ipGateway", "127.0.0.1");
    type("edtTCPPort", QString::number(port));
    wizard.clickNext();
  }
  void back() {
    QTest::mouseClick(wizard.window().findChild<QPushButton*>(QStringLiteral("btnPrev")),
                      Qt::LeftButton);
  }
  QString errors() { return wizard.errors.messages.join(u'\n'); }
  // The check counts as ended when Next is enabled again, within 30 s; a timeout returns false.
  bool checkEnded() {
    return QTest::qWaitFor(
        [this] {
          return wizard.window().findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled();
        },
        30000);
  }

  WizardOnRegister wizard;
  QStringList information;
  bool restartWhenAsked = true;

 private:
  MessageBoxes::InformationHook previousInformation_;
};

TEST_F(NetworkOnRegister, AStaticAddressAndNewPortAreCheckedOnTheRestartedRegister) {
  chooseNetType(0);
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmEthernetParams) << errors().toStdString();
  EXPECT_EQ(child<QLineEdit>("ipStatic").text(), QStringLiteral("127.0.0.1"))
      << "where the daemon listens";
  // A free port, so the register can take it after the restart and the check can reach it.
  const quint16 port = freePort();
  writeStaticAddress(port);
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmCheckEthernet) << errors().toStdString();
  // Exactly one information box: the restart request that made the new settings apply.
  EXPECT_EQ(information.size(), 1);
  ASSERT_TRUE(checkEnded());
  EXPECT_EQ(
      child<QLabel>("lblStatus").text(),
      QStringLiteral("Связь успешно установлена: 127.0.0.1:%1\r\nНажмите \"Далее\"").arg(port));
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmOFDExchangeState);
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmFinalMessage);
  // Table 21, field 4 holds the new port; table 16, field 1 reads 1 after the static address and 0
  // while still on DHCP.
  EXPECT_EQ(readField(21, 4), port);
  EXPECT_EQ(readField(16, 1), 1);
  // The servers of the OFD page are in the register, and the last page says so.
  EXPECT_EQ(readText(19, 1), QStringLiteral("ofd.example"));
  EXPECT_EQ(readField(19, 2), 7777);
  EXPECT_EQ(readText(19, 5), QStringLiteral("km.example"));
  EXPECT_EQ(readField(19, 6), 8888);
  EXPECT_EQ(child<QLabel>("lblInfo").text(),
            QStringLiteral("Связь с ОФД настроена. В ККТ записано:\r\nСервер ОФД: "
                           "ofd.example:7777\r\nСервер КМ: km.example:8888\r\n\r\nВсе шаги "
                           "выполнены. \r\nНажмите \"Далее\" для возврата в начало"));
  EXPECT_TRUE(wizard.errors.messages.isEmpty()) << errors().toStdString();
}

// A register that answers on the network but refuses the status request fails the check
// in its own words; the user may still go on.
TEST_F(NetworkOnRegister, ARegisterAnsweringWithAnErrorFailsTheCheck) {
  chooseNetType(0);
  const quint16 port = freePort();
  writeStaticAddress(port);
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmCheckEthernet) << errors().toStdString();
  ASSERT_TRUE(checkEnded());
  ASSERT_TRUE(child<QLabel>("lblStatus").text().startsWith(QStringLiteral("Связь успешно")));

  // The file must not exist yet so that the fault entry is the only thing in it.
  QFile ini(QDir(wizard.stateDir(ComNumber)).filePath(QStringLiteral("register.ini")));
  ASSERT_FALSE(ini.exists());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The register on the network answers GetECRStatus with result 79, which the status text shows
  // as a wrong password.
  ini.write("[Faults]\nMethod=GetECRStatus\nResult=79\n");
  ini.close();
  // btnStart runs the check again against the faulted register.
  QTest::mouseClick(&child<QPushButton>("btnStart"), Qt::LeftButton);
  ASSERT_TRUE(checkEnded());
  EXPECT_EQ(child<QLabel>("lblStatus").text(),
            QStringLiteral("Ошибка подключения к : 127.0.0.1:%1, Неверный пароль \r\nПроверьте "
                           "настройки сети")
                .arg(port));
  // The fault is removed, and Next still leads on despite the failed check.
  ASSERT_TRUE(ini.remove());
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmOFDExchangeState) << errors().toStdString();
}

TEST_F(NetworkOnRegister, AWrongAddressIsRefusedBeforeAnythingIsWritten) {
  chooseNetType(0);
  // The port before the attempt, which must still be there afterwards.
  const std::int32_t port = readField(21, 4);
  child<QCheckBox>("chkDHCP").setChecked(false);
  // 300 is no valid octet, so the page refuses it with one error naming the address.
  type("ipStatic", "127.0.0.300");
  type("edtTCPPort", "7791");
  wizard.clickNext();
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmEthernetParams);
  ASSERT_EQ(wizard.errors.messages.size(), 1);
  EXPECT_TRUE(wizard.errors.messages[0].contains(QStringLiteral("127.0.0.300")));
  // No information box means no restart was asked for, and the table fields read back unchanged.
  EXPECT_TRUE(information.isEmpty());
  EXPECT_EQ(readField(16, 1), 0) << "still on DHCP";
  EXPECT_EQ(readField(21, 4), port);
  EXPECT_EQ(readField(21, 3), 0);
}

TEST_F(NetworkOnRegister, TheWiFiAndRNDISPagesWriteWhatTheyReadBack) {
  // Wi-Fi is first written without a restart, so only the request is recorded.
  restartWhenAsked = false;
  chooseNetType(1);
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmWiFiParams) << errors().toStdString();
  const std::pair<const char*, const char*> wifi[] = {
      {"edtWiFiSSID", "Магазин-1"}, {"edtWiFiPass", "пароль-12345"}, {"ipMask", "255.255.255.0"},
      {"ipGateway", "192.168.1.1"}, {"ipDNS", "192.168.1.2"},        {"edtTCPPort", "7782"}};
  child<QCheckBox>("chkDHCP").setChecked(false);
  for (const auto& [field, text] : wifi) type(field, QString::fromUtf8(text));
  wizard.clickNext();
  // No check page follows Wi-Fi: the wizard stays on the Wi-Fi page after writing.
  EXPECT_EQ(wizard.page().GetPageClass(), P::TfmWiFiParams) << "no check follows Wi-Fi";
  ASSERT_EQ(information.size(), 1) << errors().toStdString();
  // The fields are cleared before going back, so what shows after returning can only come from the
  // register.
  for (const auto& [field, text] : wifi) type(field, QString());
  back();
  chooseNetType(1);
  for (const auto& [field, text] : wifi)
    EXPECT_EQ(child<QLineEdit>(field).text(), QString::fromUtf8(text)) << field;
  EXPECT_FALSE(child<QCheckBox>("chkDHCP").isChecked());
  // Table 21, field 6 set to 1 after the Wi-Fi write.
  EXPECT_EQ(readField(21, 6), 1);

  // Restarts resume for RNDIS, whose check needs the register listening on the new port.
  restartWhenAsked = true;
  back();
  chooseNetType(2);
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmRNDISParams) << errors().toStdString();
  const quint16 port = freePort();
  const std::pair<const char*, QString> rndis[] = {{"ipStatic", QStringLiteral("127.0.0.1")},
                                                   {"ipMask", QStringLiteral("255.255.255.0")},
                                                   {"ipGateway", QStringLiteral("127.0.0.2")},
                                                   {"edtTCPPort", QString::number(port)}};
  for (const auto& [field, text] : rndis) type(field, text);
  wizard.clickNext();
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmCheckRNDIS) << errors().toStdString();
  ASSERT_TRUE(checkEnded());
  EXPECT_TRUE(child<QLabel>("lblStatus")
                  .text()
                  .startsWith(QStringLiteral("Связь успешно установлена: 127.0.0.1:%1").arg(port)));
  // Going back from the check keeps the RNDIS fields as typed; table 21, field 9 and table 16,
  // field 1 both read 1.
  back();
  ASSERT_EQ(wizard.page().GetPageClass(), P::TfmRNDISParams);
  for (const auto& [field, text] : rndis) EXPECT_EQ(child<QLineEdit>(field).text(), text) << field;
  EXPECT_EQ(readField(21, 9), 1);
  EXPECT_EQ(readField(16, 1), 1);
}

}  // namespace
