/*
 * Checks the network tables 16, 21 and 22: the names and types of their fields on two models, how
 * the host's records of address, port and DHCP state show up in them, and how written values reach
 * the device's network addressing. It also checks that the restart observer fires only on
 * RebootKKT and how DHCPState is read from the settings file. Every field is reached through at,
 * which addresses row 1 of a table with administrator rights.
 */
#include "RegisterFixture.h"
#include "RegisterNetwork.h"
#include "ResultCodes.h"

#include <QFile>

namespace {

using P = PropertyId;

wire::Properties at(int table, int field) {
  return asAdmin({{P::TableNumber, std::int32_t(table)},
                  {P::RowNumber, std::int32_t(1)},
                  {P::FieldNumber, std::int32_t(field)}});
}

// Programs setting up the register's network write these fields by number, on every
// model alike.
TEST_F(RegisterTest, TheNetworkTablesStandAtTheSameNumbersOnEveryModel) {
  const struct {
    int table, field;
    const char16_t* name;
    bool text;
  } fields[] = {
      {16, 1, u"Статический IP-адрес", false},
      {16, 2, u"Состояние получения адреса (10 получен)", false},
      {16, 3, u"IP-адрес, байт 1", false},
      {16, 7, u"Шлюз, байт 1", false},
      {16, 11, u"Маска подсети, байт 1", false},
      {16, 15, u"DNS-сервер, байт 1", false},
      {21, 3, u"Обмен с ОФД через сеть ККТ", false},
      {21, 4, u"TCP-порт", false},
      {21, 6, u"Интерфейс (0 Ethernet, 1 WiFi)", false},
      {21, 7, u"Имя сети WiFi", true},
      {21, 8, u"Пароль сети WiFi", true},
      {21, 9, u"Сеть по USB (RNDIS)", false},
      {22, 1, u"Статический IP-адрес", false},
      {22, 2, u"IP-адрес", true},
      {22, 5, u"DNS-сервер", true},
  };
  for (const char* profile : {"standard", "cashcore"}) {
    configure([&](RegisterSettings& s) { s.profile = QString::fromLatin1(profile); });
    for (const auto& f : fields) {
      SCOPED_TRACE(std::string(profile) + " " + std::to_string(f.table) + "." +
                   std::to_string(f.field));
      ASSERT_EQ(result("GetFieldStruct", at(f.table, f.field)), 0);
      EXPECT_EQ(caller.FieldName(), QString::fromUtf16(f.name));
      // FieldType is compared to a bool: true for the text fields (the WiFi name and password, and
      // the two address fields of table 22) and false for the numeric ones.
      EXPECT_EQ(caller.FieldType(), f.text);
    }
  }
}

TEST_F(RegisterTest, TheHostRecordsWhereTheRegisterListensAndReadsWhatTheUserSet) {
  ASSERT_TRUE(device->recordListening(0xC0A80105, 7791));  // 192.168.1.5
  // The recorded address appears one byte per field, in fields 3 to 6 of table 16, most
  // significant byte first: 0xC0A80105 gives 192, 168, 1, 5.
  const std::pair<int, int> recorded[] = {{3, 192}, {4, 168}, {5, 1}, {6, 5}};
  for (const auto& [field, octet] : recorded) {
    ASSERT_EQ(result("ReadTable", at(16, field)), 0);
    EXPECT_EQ(caller.ValueOfFieldInteger(), octet) << field;
  }
  ASSERT_EQ(result("ReadTable", at(21, 4)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 7791);
  EXPECT_EQ(device->networkAddressing(), (NetworkAddressing{false, 0xC0A80105, 7791}));

  ASSERT_TRUE(device->recordDhcpState(3));
  ASSERT_EQ(result("ReadTable", at(16, 2)), 0);
  EXPECT_EQ(caller.ValueOfFieldInteger(), 3);

  // Setting field 1 to 1 turns on the static address. Setting fields 3 to 6 to 127, 0, 0, 1 gives
  // the address 0x7F000001 checked below, together with port 7800 written to table 21, field 4.
  for (const auto& [field, value] : {std::pair{1, 1}, std::pair{3, 127}, std::pair{4, 0},
                                     std::pair{5, 0}, std::pair{6, 1}}) {
    auto inputs = at(16, field);
    inputs.push_back({P::ValueOfFieldInteger, std::int32_t(value)});
    ASSERT_EQ(result("WriteTable", inputs), 0);
  }
  auto port = at(21, 4);
  port.push_back({P::ValueOfFieldInteger, std::int32_t(7800)});
  ASSERT_EQ(result("WriteTable", port), 0);
  EXPECT_EQ(device->networkAddressing(), (NetworkAddressing{true, 0x7F000001, 7800}));
  restart();
  EXPECT_EQ(device->networkAddressing(), (NetworkAddressing{true, 0x7F000001, 7800}))
      << "kept in the state";
}

// The host moves the register on the network only after a restart.
TEST_F(RegisterTest, OnlyARestartTellsTheHost) {
  int restarts = 0;
  device->setRestartObserver([&restarts] { ++restarts; });
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  ASSERT_EQ(result("Beep", asAdmin()), 0);
  EXPECT_EQ(restarts, 0);
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(restarts, 1);
  // With the observer cleared, a further reboot must not reach the old lambda, which still refers
  // to the local counter.
  device->setRestartObserver(nullptr);
  ASSERT_EQ(result("RebootKKT", asAdmin()), 0);
  EXPECT_EQ(restarts, 1);
}

TEST(RegisterSettingsFile, TheDhcpStateIsANetworkSetting) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("register.ini"));
  // Each case writes a whole file. An empty file leaves the state at 10, and so does an
  // out-of-range or non-numeric DHCPState, which is also counted as one problem. A value of 3 is
  // taken as it is.
  const struct {
    const char* ini;
    int state;
    int problems;
  } cases[] = {{"", 10, 0}, {"[Network]\nDHCPState=3\n", 3, 0}, {"[Network]\nDHCPState=300\n", 10, 1},
               {"[Network]\nDHCPState=x\n", 10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    QFile file(path);
    // Truncate empties the file on each round, so no text from an earlier case is left behind.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.ini);
    file.close();
    const LoadedSettings loaded = loadRegisterSettings(path);
    EXPECT_EQ(loaded.settings.network.dhcpState, c.state);
    EXPECT_EQ(loaded.problems.size(), c.problems);
  }
}

}  // namespace
