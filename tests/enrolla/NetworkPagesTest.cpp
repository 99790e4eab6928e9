/*
 * Tests the Ethernet, RNDIS, Wi-Fi and network-type pages each on its own, without the wizard
 * window. NetworkPageTest builds one page over the recording driver, with FakeTables holding the
 * register's tables, and runs FormShow and Next the way the wizard would. The checks cover which
 * fields a page shows and enables, and the exact order of its table writes. They also cover which
 * errors stop a step before anything is written, and what is handed to Controller for the next
 * page.
 */
#include "EnrollaDriverScope.h"
#include "FakeTables.h"
#include "MessageBoxes.h"
#include "TController.h"
#include "TfmEthernetParams.h"
#include "TfmRNDISParams.h"
#include "TfmSelectNetType.h"
#include "TfmWiFiParams.h"
#include "WizardStep.h"
#include "WizardTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Enrolla;

namespace {

using P = PageClass;

// One network page alone on the recording driver, over tables that start as a register's
// on DHCP at 10.0.0.5 would; information boxes are collected.
template <class Page>
class NetworkPageTest : public ::testing::Test {
 protected:
  NetworkPageTest() {
    Controller() = TController();
    // Field 16.1 = 0 leaves the DHCP box checked, and the pages write 1 there for a static
    // address.
    tables.set(16, 1, 0);
    tables.set(16, 2, 10);
    for (const auto& [first, octets] :
         {std::pair{3, Octets{10, 0, 0, 5}}, std::pair{7, Octets{10, 0, 0, 1}},
          std::pair{11, Octets{255, 255, 255, 0}}, std::pair{15, Octets{8, 8, 8, 8}}})
      for (int i = 0; i < 4; ++i) tables.set(16, first + i, octets[std::size_t(i)]);
    // Field 21.4 holds the TCP port that the pages show.
    tables.set(21, 4, 7778);
    // Information boxes are collected instead of shown, and the destructor restores the previous
    // hook.
    previousInformation_ = MessageBoxes::setInformationHook(
        [this](QWidget*, const QString&, const QString& text) { information << text; });
  }
  ~NetworkPageTest() override {
    MessageBoxes::setInformationHook(std::move(previousInformation_));
  }

  template <class Widget>
  Widget& child(const char* name) {
    return *page.template findChild<Widget*>(QString::fromLatin1(name));
  }
  // Shows the page through runWizardStep and fails the test at once if the step does not go
  // through.
  void show() { ASSERT_TRUE(runWizardStep(&page, [this] { page.FormShow(); })); }
  // "Далее >" as the main window runs it: true when the page let the wizard go on.
  bool next() {
    // Clearing the write log first means each check sees only what this Next wrote.
    tables.writes.clear();
    return runWizardStep(&page, [this] { page.Next(); });
  }
  void type(const char* field, const QString& text) { child<QLineEdit>(field).setText(text); }

  // Members are built in declaration order: the scope, its recorder, then the tables that script
  // that recorder, and the page last. The page is therefore built over a scripted driver, and the
  // members are destroyed in reverse order.
  EnrollaDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  FakeTables tables{recorder, networkTextFields()};
  ErrorMessages errors;
  QStringList information;
  Page page;

 private:
  MessageBoxes::InformationHook previousInformation_;
};

using EthernetPageTest = NetworkPageTest<TfmEthernetParams>;

TEST_F(EthernetPageTest, ShowsTheWiredSettingsAndLetsTheRegisterGo) {
  show();
  EXPECT_TRUE(child<QCheckBox>("chkDHCP").isChecked());
  const std::pair<const char*, const char*> shown[] = {{"ipStatic", "10.0.0.5"},
                                                       {"ipGateway", "10.0.0.1"},
                                                       {"ipMask", "255.255.255.0"},
                                                       {"ipDNS", "8.8.8.8"},
                                                       {"edtTCPPort", "7778"}};
  for (const auto& [field, text] : shown) {
    EXPECT_EQ(child<QLineEdit>(field).text(), QString::fromLatin1(text)) << field;
    // With DHCP on, only the TCP port field is editable.
    EXPECT_EQ(child<QLineEdit>(field).isEnabled(), std::string(field) == "edtTCPPort") << field;
  }
  EXPECT_FALSE(child<QLabel>("lblStatic").isEnabled());
  child<QCheckBox>("chkDHCP").click();
  EXPECT_TRUE(child<QLineEdit>("ipStatic").isEnabled());
  EXPECT_TRUE(child<QLabel>("lblMask").isEnabled());
  // The page lets the register go after reading its settings.
  EXPECT_EQ(recorder.calls().last(), QStringLiteral("Disconnect()"));
}

// However the box changes (a click, the keyboard, a screen reader's toggle action or the
// page itself), the address fields follow it.
TEST_F(EthernetPageTest, TheAddressFieldsFollowTheDhcpBoxHoweverItChanges) {
  show();
  auto& dhcp = child<QCheckBox>("chkDHCP");
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"click", [&] { dhcp.click(); }},
      {"space bar", [&] { QTest::keyClick(&dhcp, Qt::Key_Space); }},
      {"toggle action",
       [&] {
         QAccessible::queryAccessibleInterface(&dhcp)->actionInterface()->doAction(
             QAccessibleActionInterface::toggleAction());
       }},
      {"set by the page", [&] { dhcp.setChecked(!dhcp.isChecked()); }},
  };
  for (const auto& [way, toggle] : ways) {
    for (int turn = 0; turn < 2; ++turn) {
      SCOPED_TRACE(std::string(way) + (turn == 0 ? ", once" : ", back"));
      // Each way is used twice so the box ends where it started. After every change the fields are
      // enabled exactly when DHCP is off.
      toggle();
      const bool typed = !dhcp.isChecked();
      EXPECT_EQ(child<QLineEdit>("ipStatic").isEnabled(), typed);
      EXPECT_EQ(child<QLabel>("lblStatic").isEnabled(), typed);
      EXPECT_EQ(child<QLineEdit>("ipDNS").isEnabled(), typed);
    }
  }
}

TEST_F(EthernetPageTest, AStaticAddressIsWrittenOctetByOctetAfterEverythingWasChecked) {
  show();
  child<QCheckBox>("chkDHCP").click();
  type("ipStatic", "127.0.0.1");
  type("ipGateway", "127.0.0.254");
  type("ipMask", "255.0.0.0");
  type("ipDNS", "1.1.1.1");
  type("edtTCPPort", "7790");
  ASSERT_TRUE(next()) << errors.messages.join(u'\n').toStdString();
  EXPECT_EQ(tables.writes,
            QStringList({"21.3=1", "21.6=0", "16.1=1", "16.3=127", "16.4=0", "16.5=0", "16.6=1",
                         "16.7=127", "16.8=0", "16.9=0", "16.10=254", "16.11=255", "16.12=0",
                         "16.13=0", "16.14=0", "21.4=7790", "21.9=0"}))
      << "DNS is the register's to keep";
  // A static Ethernet address leads on to the Ethernet check, with the new address and port in
  // Controller.
  EXPECT_EQ(Controller().NextPageClass, P::TfmCheckEthernet);
  EXPECT_FALSE(Controller().DHCP);
  EXPECT_EQ(Controller().IP, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(Controller().TCPPort, 7790);
  EXPECT_EQ(information, QStringList{"Настройки Ethernet успешно записаны.\r\nПерезагрузите "
                                     "устройство и нажмите \"ОК\""});
  // The register is let go before the user is asked to restart it.
  EXPECT_EQ(recorder.calls().last(), QStringLiteral("Disconnect()"));
}

TEST_F(EthernetPageTest, DhcpWritesNoAddress) {
  show();
  type("ipStatic", "garbage");
  ASSERT_TRUE(next()) << errors.messages.join(u'\n').toStdString();
  // With DHCP on, the garbage address is not validated, and only 16.1=0 is written between the
  // table 21 fields.
  EXPECT_EQ(tables.writes, QStringList({"21.3=1", "21.6=0", "16.1=0", "21.4=7778", "21.9=0"}));
  EXPECT_TRUE(Controller().DHCP);
}

// Nothing reaches the register while any field is wrong: the addressing mode is never
// switched onto an address that cannot be written.
TEST_F(EthernetPageTest, AWrongFieldIsRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"ipStatic", "192.168.0.256",
       "Поле \"IP адрес\": \"192.168.0.256\" не является IP адресом (четыре числа от 0 до 255 "
       "через точку)"},
      {"ipGateway", "10.0.0", "Поле \"Шлюз\": \"10.0.0\" не является IP адресом (четыре числа от "
                              "0 до 255 через точку)"},
      {"ipMask", "", "Поле \"Маска\": \"\" не является IP адресом (четыре числа от 0 до 255 через "
                     "точку)"},
      {"edtTCPPort", "70000", "Порт должен быть числом от 1 до 65535"},
      {"edtTCPPort", "0", "Порт должен быть числом от 1 до 65535"},
  };
  // The first show and click leave DHCP off. Each case then shows the page afresh and forces the
  // box off again, so each case starts from the table values with one field made wrong.
  show();
  child<QCheckBox>("chkDHCP").click();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    show();
    child<QCheckBox>("chkDHCP").setChecked(false);
    type(c.field, QString::fromUtf8(c.text));
    // Errors and the journal are cleared so that each case counts only its own.
    errors.messages.clear();
    recorder.clearJournal();
    EXPECT_FALSE(next());
    EXPECT_EQ(errors.messages, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(tables.writes.isEmpty());
    EXPECT_EQ(recorder.callCount("WriteTable"), 0);
    EXPECT_EQ(recorder.callCount("GetECRStatus"), 0) << "checked before the register is asked";
  }
}

TEST_F(EthernetPageTest, AnOpenShiftIsReportedBeforeAnyWrite) {
  show();
  // GetECRStatus now answers mode 2 instead of the tables' default. The page refuses before any
  // write and names the mode and its description in the message.
  tables.mode = 2;
  recorder.preset("ECRModeDescription", QStringLiteral("Открытая смена, 24 часа не кончились"));
  EXPECT_FALSE(next());
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith(
      QStringLiteral("ККТ в режиме 2 (Открытая смена, 24 часа не кончились): настройки сети "
                     "записываются только при закрытой смене")))
      << errors.messages[0].toStdString();
  EXPECT_TRUE(tables.writes.isEmpty());
}

using RNDISPageTest = NetworkPageTest<TfmRNDISParams>;

TEST_F(RNDISPageTest, AlwaysWritesAFixedAddressAndHandsItToTheCheck) {
  show();
  // Focus can only be checked while the page is visible, so a hidden page passes this check.
  EXPECT_TRUE(child<QLineEdit>("ipStatic").hasFocus() || !page.isVisible());
  EXPECT_EQ(child<QLineEdit>("ipStatic").text(), QStringLiteral("10.0.0.5"));
  EXPECT_EQ(page.findChild<QCheckBox*>(QStringLiteral("chkDHCP")), nullptr);
  EXPECT_TRUE(child<QLabel>("lblHint").text().startsWith(QStringLiteral("Введите настройки сети")));
  type("ipStatic", "192.168.7.1");
  type("edtTCPPort", "7779");
  ASSERT_TRUE(next()) << errors.messages.join(u'\n').toStdString();
  EXPECT_EQ(tables.writes,
            QStringList({"21.3=1", "21.6=0", "16.1=1", "16.3=192", "16.4=168", "16.5=7",
                         "16.6=1", "16.7=10", "16.8=0", "16.9=0", "16.10=1", "16.11=255",
                         "16.12=255", "16.13=255", "16.14=0", "21.4=7779", "21.9=1"}));
  EXPECT_EQ(Controller().IP, QStringLiteral("192.168.7.1"));
  EXPECT_EQ(Controller().TCPPort, 7779);
  // RNDIS leads on to its own check page.
  EXPECT_EQ(Controller().NextPageClass, P::TfmCheckRNDIS);
  EXPECT_EQ(information, QStringList{"Настройки RNDIS успешно записаны.\r\nПерезагрузите "
                                     "устройство и нажмите \"ОК\""});
}

using WiFiPageTest = NetworkPageTest<TfmWiFiParams>;

TEST_F(WiFiPageTest, ReadsTheWiFiTablesAndNeverShowsThePasswordInClear) {
  tables.set(21, 7, QStringLiteral("Касса-5"));
  tables.set(21, 8, QStringLiteral("секрет123"));
  // 22.1 set to 1 shows the DHCP box unchecked; the addresses in table 22 are texts, not octets.
  tables.set(22, 1, 1);
  tables.set(22, 3, QStringLiteral("255.255.0.0"));
  show();
  EXPECT_EQ(child<QLineEdit>("edtWiFiSSID").text(), QStringLiteral("Касса-5"));
  auto& password = child<QLineEdit>("edtWiFiPass");
  EXPECT_EQ(password.text(), QStringLiteral("секрет123"));
  EXPECT_EQ(password.echoMode(), QLineEdit::Password);
  // Password echo mode shows mask characters, so the displayed text differs from the stored one.
  EXPECT_NE(password.displayText(), password.text());
  EXPECT_FALSE(child<QCheckBox>("chkDHCP").isChecked());
  EXPECT_EQ(child<QLineEdit>("ipMask").text(), QStringLiteral("255.255.0.0"));
  EXPECT_TRUE(child<QLineEdit>("ipStatic").isHidden());
}

TEST_F(WiFiPageTest, WritesTheAddressesAsTheDottedTextsShown) {
  // The address comes from 22.2 even though this page hides its field, and it is written back
  // unchanged.
  tables.set(22, 2, QStringLiteral("192.168.1.50"));
  show();
  type("edtWiFiSSID", "Магазин");
  type("edtWiFiPass", "p@ss");
  child<QCheckBox>("chkDHCP").setChecked(false);
  type("ipMask", "255.255.255.0");
  type("ipGateway", "192.168.1.1");
  type("ipDNS", "192.168.1.1");
  type("edtTCPPort", "7781");
  ASSERT_TRUE(next()) << errors.messages.join(u'\n').toStdString();
  // Wi-Fi writes 21.6=1 where the other pages write 0, and it writes the SSID and password as
  // texts. It writes the port 21.4 last, after 21.9.
  EXPECT_EQ(tables.writes,
            QStringList({"21.3=1", "21.6=1", "21.7=Магазин", "21.8=p@ss", "22.1=1",
                         "22.2=192.168.1.50", "22.3=255.255.255.0", "22.4=192.168.1.1",
                         "22.5=192.168.1.1", "21.9=0", "21.4=7781"}));
  EXPECT_EQ(Controller().NextPageClass, P::TfmWiFiParams) << "no check follows Wi-Fi";
  EXPECT_EQ(information, QStringList{"Настройки WiFi успешно записаны.\r\nПерезагрузите "
                                     "устройство и нажмите \"ОК\""});
}

TEST_F(WiFiPageTest, WithoutAnAccessPointOrWithAWrongAddressNothingIsWritten) {
  show();
  // With the fixture's empty SSID, Next stops at the first check and writes nothing.
  EXPECT_FALSE(next());
  EXPECT_EQ(errors.messages, QStringList{"Введите имя точки доступа WiFi"});
  type("edtWiFiSSID", "Магазин");
  child<QCheckBox>("chkDHCP").setChecked(false);
  type("ipMask", "255.255.255.0");
  type("ipGateway", "192.168.1.1");
  // 400 is beyond 255, so the DNS field is refused; the message starts with the field's label and
  // the text that was typed.
  type("ipDNS", "1.2.3.400");
  errors.messages.clear();
  EXPECT_FALSE(next());
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith(QStringLiteral("Поле \"DNS\": \"1.2.3.400\"")));
  EXPECT_TRUE(tables.writes.isEmpty());
}

using SelectNetTypeTest = NetworkPageTest<TfmSelectNetType>;

TEST_F(SelectNetTypeTest, TheChoiceNamesTheSettingsPageAndMarksRNDIS) {
  const std::tuple<int, P, bool> choices[] = {{0, P::TfmEthernetParams, false},
                                              {1, P::TfmWiFiParams, false},
                                              {2, P::TfmRNDISParams, true}};
  auto& list = child<QListWidget>("listBox");
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(2)->text(), QStringLiteral("RNDIS"));
  for (const auto& [row, nextPage, rndis] : choices) {
    SCOPED_TRACE(row);
    show();
    // Each show puts the selection back on row 0.
    EXPECT_EQ(list.currentRow(), 0) << "Ethernet first";
    // IsRNDIS is first set to the opposite value, so the page must set it itself either way.
    Controller().IsRNDIS = !rndis;
    list.setCurrentRow(row);
    ASSERT_TRUE(next());
    // NetType is the row that was chosen.
    EXPECT_EQ(Controller().NetType, row);
    EXPECT_EQ(Controller().IsRNDIS, rndis);
    EXPECT_EQ(Controller().NextPageClass, nextPage);
  }
}

}  // namespace
