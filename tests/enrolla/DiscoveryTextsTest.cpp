/*
 * Checks the text and table helpers behind discovery with tables of inputs and expected results,
 * each run through one function. They cover reading COM numbers and USB ids from port names,
 * leaving some USB devices out of the search, describing the port map and mapping baud-rate codes.
 * They also cover parsing UDP announcements, listing registers once per serial and comparing
 * driver versions.
 */
#include "FeroxBaudrate.h"
#include "PortMap.h"
#include "SerialPorts.h"
#include "TCPDeviceSearch.h"
#include "TfmConnectDevice.h"

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

TEST(SerialPortsTest, TheComNumberIsReadFromTheFriendlyName) {
  // The first (COMn) in a name wins. A name holding (LPT anywhere gives -1, and so do an unclosed
  // bracket, letters after COM, or no digits after COM.
  const std::pair<const char*, int> cases[] = {
      {"USB-SERIAL CH340 (COM7)", 7}, {"Прибор (COM12)", 12},
      {"Порт (COM3) и (COM4)", 3},    {"ECP Printer Port (LPT1)", -1},
      {"Mixed (LPT1) (COM5)", -1},  // a parallel port, whatever else its name holds
      {"No port here", -1},           {"Broken (COM7", -1},
      {"Broken (COMx)", -1},          {"Empty (COM)", -1},
  };
  for (const auto& [name, number] : cases)
    EXPECT_EQ(ComNumberOfFriendlyName(QString::fromUtf8(name)), number) << name;
}

TEST(SerialPortsTest, UsbIdsAreReadOnlyAfterTheVendor) {
  struct Case {
    const char* hw;
    std::uint16_t vid, pid;
  };
  // Hex is read in either case. A bad vendor reads as 0 while the product after it is still read;
  // PID_ with no VID_ before it reads as 0; a short id such as VID_12 gives 0x12.
  const Case cases[] = {
      {"USB\\VID_0E8D&PID_2012", 0x0E8D, 0x2012},
      {"usb\\vid_1a86&pid_7523&rev_0254", 0x1A86, 0x7523},
      {"USB\\VID_ZZZZ&PID_0001", 0, 1},
      {"PID_2012 without a vendor", 0, 0},
      {"/dev/pts/3", 0, 0},
      {"USB\\VID_12", 0x12, 0},
  };
  for (const Case& c : cases) {
    const UsbIds ids = UsbIdsOf(QString::fromUtf8(c.hw));
    EXPECT_EQ(ids.vid, c.vid) << c.hw;
    EXPECT_EQ(ids.pid, c.pid) << c.hw;
  }
}

// The vendor alone or the product alone is enough to leave a port out.
TEST(SerialPortsTest, PhoneAndModemPortsAreLeftOutOfTheSearch) {
  // Vendor 0E8D is left out with any product, and product 2012 is left out with another vendor.
  // The same two numbers swapped are kept, so each number is matched only in its own place.
  const std::pair<const char*, bool> cases[] = {
      {"USB\\VID_0E8D&PID_2012", true},       {"USB\\VID_0E8D&PID_0003", true},
      {"usb\\vid_0e8d&pid_00a5&mi_02", true}, {"USB\\VID_1A86&PID_2012", true},
      {"USB\\VID_1A86&PID_7523", false},      {"USB\\VID_2012&PID_0E8D", false},
      {"PID_2012 without a vendor", false},   {"/dev/pts/3", false},
  };
  for (const auto& [hw, skipped] : cases) {
    TSerialPortRec port{"COM3", "Порт (COM3)", QString::fromUtf8(hw), 3};
    EXPECT_EQ(IsSkippedBySearch(port), skipped) << hw;
  }
}

// The ports are the port map's, in its order; the system describes those it knows.
TEST(SerialPortsTest, ThePortMapIsDescribedByTheSystemsList) {
  // The ports come from the map, in the map's order.
  const std::vector<SerialPortEntry> map = {
      {1, QStringLiteral("/dev/ttyS0")},
      {7, QStringLiteral("/dev/pts/4")},
      {9, QStringLiteral("/dev/ttyUSB0")},
  };
  // Only /dev/ttyUSB0 has a description and USB ids; /dev/ttyS0 is listed without them.
  const std::vector<PortDescription> system = {
      {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB-Serial"), true, 0x1A86, 0x7523},
      {QStringLiteral("/dev/ttyS0"), QString(), false, 0, 0},
  };
  // A port with a system description takes it, along with a hardware id built from its ids. The
  // other ports are named by their path, and the path is also their hardware id.
  const std::vector<TSerialPortRec> expected = {
      {"COM1", "/dev/ttyS0 (COM1)", "/dev/ttyS0", 1},
      {"COM7", "/dev/pts/4 (COM7)", "/dev/pts/4", 7},
      {"COM9", "USB-Serial (COM9)", "USB\\VID_1A86&PID_7523", 9},
  };
  EXPECT_EQ(serialPortRecords(map, system), expected);
}

TEST(FeroxBaudrateTest, CodesAndRatesMapBothWaysAndFallBackToTheFactoryRate) {
  // Codes 0 to 9 map to the ten rates in rising order.
  const std::pair<int, int> table[] = {{0, 2400},   {1, 4800},  {2, 9600},   {3, 19200},
                                       {4, 38400},  {5, 57600}, {6, 115200}, {7, 230400},
                                       {8, 460800}, {9, 921600}};
  for (const auto& [code, rate] : table) {
    EXPECT_EQ(TFeroxBaudrate::CodeToBaudrate(code), rate);
    EXPECT_EQ(TFeroxBaudrate::BaudrateToCode(rate), code);
  }
  // An unknown rate gives code 6, which is 115200, the same rate an unknown code falls back to
  // below.
  for (const int rate : {0, 1200, 14400, 1000000})
    EXPECT_EQ(TFeroxBaudrate::BaudrateToCode(rate), 6);
  for (const int code : {-1, 10, 255}) EXPECT_EQ(TFeroxBaudrate::CodeToBaudrate(code), 115200);
}

TEST(TCPDeviceSearchTest, AnnouncementsAreReadAndMalformedOnesRefused) {
  struct Case {
    const char* datagram;
    std::optional<TTCPSearchItem> heard;
  };
  // Key and value may be parted by ":" or "=", and text before "port" and spaces around the number
  // are skipped. The port must be 1 to 65535, the serial must not be empty, and the address must
  // be dotted IPv4 with parts up to 255.
  const Case cases[] = {
      {"SN:0001;IP:192.168.1.5; port:7778", TTCPSearchItem{"0001", "192.168.1.5", 7778}},
      {"SN=0012345678;IP=10.0.0.1;_port= 7779 ", TTCPSearchItem{"0012345678", "10.0.0.1", 7779}},
      {"SN:0001;IP:192.168.1.5; port:1", TTCPSearchItem{"0001", "192.168.1.5", 1}},
      {"SN:0001;IP:192.168.1.5; port:65535", TTCPSearchItem{"0001", "192.168.1.5", 65535}},
      {"SN:0001;IP:192.168.1.5; port:65536", std::nullopt},
      {"SN:0001;IP:192.168.1.5; port:0", std::nullopt},
      {"SN:0001;IP:192.168.1.5; port:x", std::nullopt},
      {"SN:0001;IP:192.168.1.5; port:", std::nullopt},
      {"SN:0001;IP:192.168.1.5", std::nullopt},             // no ";" after the address
      {"SN:0001 IP:192.168.1.5; port:7778", std::nullopt},  // no ";" after the serial
      {"SN:;IP:192.168.1.5; port:7778", std::nullopt},
      {"SN:0001;IP:300.1.1.1; port:7778", std::nullopt},
      {"SN:0001;IP:fe80::1; port:7778", std::nullopt},
      {"SN:0001;IP:host; port:7778", std::nullopt},
      {"", std::nullopt},
      {"port:7778", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAnnouncement(c.datagram), c.heard) << c.datagram;
}

TEST(TCPDeviceSearchTest, ARegisterIsListedOncePerSerial) {
  TTCPSearchItems items;
  items.Add({"0001", "10.0.0.1", 7778});
  items.Add({"0002", "10.0.0.2", 7778});
  // FindBySerial gives the index of an exact match, and a prefix such as "000" does not count as
  // one.
  EXPECT_EQ(items.FindBySerial(QStringLiteral("0002")), 1);
  EXPECT_EQ(items.FindBySerial(QStringLiteral("000")), -1);
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
}

TEST(TfmConnectDeviceTest, TheDriverVersionIsComparedNumberByNumber) {
  const std::pair<DriverVersion, bool> cases[] = {
      {{4, 13, 0, 593}, false},  {{4, 13, 0, 594}, true}, {{5, 0, 0, 0}, true},
      {{4, 12, 9, 9999}, false}, {{4, 14, 0, 0}, true},   {{0, 0, 0, 0}, false},
  };
  for (const auto& [version, supported] : cases)
    EXPECT_EQ(IsDriverVersionSupported(version), supported)
        << version[0] << '.' << version[1] << '.' << version[2] << '.' << version[3];
}

}  // namespace
