/*
 * End-to-end tests of the daemon process beyond a single caller: concurrent controls and a fresh
 * session per caller. They also cover malformed frames on a raw TCP socket, a link dropped on
 * request, and the serial line's speed and noise at other speeds. The rest cover device search,
 * UDP announcements, stopping, model choice and refusal of bad command lines. Most tests build a
 * RegisterUnderTest and check the result codes of FeroxControl methods. The fault and speed tests
 * change the register's settings, or the pseudo-terminal's termios, while a control is connected.
 */
#include "CliProcess.h"
#include "DaemonProcess.h"
#include "PortMap.h"
#include "RegisterUnderTest.h"
#include "ResultCodes.h"

#include "Frame.h"
#include "Message.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

// What the daemon does beyond answering one caller: many callers, its serial line and
// its speed, announcements, faults of the link, stopping, and refusing what it cannot do.
namespace {

// Writes field 1 of the given row of table 6 and returns the result code. With readDepartment,
// rows of table 6 serve as values that show whether a caller's write reached the register.
std::int32_t writeDepartment(FeroxControl& control, int row, const QString& name) {
  control.setProperty("TableNumber", 6);
  control.setProperty("RowNumber", row);
  control.setProperty("FieldNumber", 1);
  control.setProperty("ValueOfFieldString", name);
  return control.callMethod("WriteTable");
}

QString readDepartment(FeroxControl& control, int row) {
  control.setProperty("TableNumber", 6);
  control.setProperty("RowNumber", row);
  control.setProperty("FieldNumber", 1);
  // A failed read gives a placeholder that never equals a written name, so it counts as a
  // mismatch.
  if (control.callMethod("ReadTable") != result::Ok) return QStringLiteral("(не прочитано)");
  return valueToString(control.getProperty("ValueOfFieldString"));
}

// Four threads run 25 rounds each, and each thread has its own control and its own row, caller +
// 1. A property leaking from one caller to another shows up as a wrong name or a failed call in
// that caller's count.
TEST(Daemon, ServesManyCallersEachWithItsOwnProperties) {
  RegisterUnderTest device(Transport::Tcp);
  constexpr int callers = 4;
  constexpr int rounds = 25;
  std::vector<std::thread> threads;
  std::vector<int> failures(callers, 0);
  for (int caller = 0; caller < callers; ++caller) {
    // The threads share device and failures by reference, and each thread writes only its own
    // element of failures.
    threads.emplace_back([&, caller] {
      const auto control = device.newControl();
      for (int round = 0; round < rounds; ++round) {
        const QString name = QStringLiteral("КАССИР %1 ШАГ %2").arg(caller).arg(round);
        if (writeDepartment(*control, caller + 1, name) != result::Ok ||
            readDepartment(*control, caller + 1) != name)
          ++failures[std::size_t(caller)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Comparing the whole vector to zeros shows which callers failed in the message.
  EXPECT_EQ(failures, std::vector<int>(callers, 0));
}

TEST(Daemon, GivesEveryNewCallerAFreshSession) {
  // Longer than a line of the ordinary font: carried over, or cut at the line's end.
  const auto longLine = [](const QString& tail) { return QString(48, u'Ж') + tail; };
  for (const Transport transport : {Transport::Tcp, Transport::PseudoTerminal}) {
    SCOPED_TRACE(transportName(transport));
    RegisterUnderTest device(transport);
    {
      const auto first = device.newControl();
      first->setProperty("UseReceiptRibbon", true);
      first->setProperty("CarryStrings", true);
      first->setProperty("StringForPrinting", longLine(QStringLiteral("ПЕРЕНЕСЕНО")));
      ASSERT_EQ(first->callMethod("PrintString"), result::Ok);
    }
    // A new caller sends only what differs from the defaults: the register must not carry
    // strings over because the first caller asked it to.
    const auto second = device.newControl();
    second->setProperty("UseReceiptRibbon", true);
    second->setProperty("StringForPrinting", longLine(QStringLiteral("ОТРЕЗАНО")));
    ASSERT_EQ(second->callMethod("PrintString"), result::Ok);
    // The tape holds the first caller's carried tail but not the second's, which was cut.
    EXPECT_TRUE(device.tape().contains(QStringLiteral("ПЕРЕНЕСЕНО")));
    EXPECT_FALSE(device.tape().contains(QStringLiteral("ОТРЕЗАНО")));
  }
}

// The wire as a program other than the control may write it.
class RawConnection {
 public:
  // Waits up to 5 s to connect. The socket then carries whatever bytes the test sends, with no
  // control in between.
  explicit RawConnection(const HostPort& daemon) {
    socket_.connectToHost(daemon.host, quint16(daemon.port));
    socket_.waitForConnected(5000);
  }
  void send(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.waitForBytesWritten(5000);
  }
  // The next answer frame's message; nothing when none comes.
  std::optional<wire::Message> answer() {
    QByteArray payload;
    QString error;
    while (reader_.next(payload, error) != frame::Reader::Status::Frame) {
      if (!socket_.waitForReadyRead(5000)) return std::nullopt;
      reader_.append(socket_.readAll());
    }
    return wire::decode(payload).message;
  }

 private:
  QTcpSocket socket_;
  frame::Reader reader_;
};

TEST(Daemon, AnswersSpoiltBytesWithErrorsAndGoesOnServing) {
  RegisterUnderTest device(Transport::Tcp);
  RawConnection connection(device.daemon().tcp());
  // The same raw request is sent twice, with sequences 1 and 2. The first copy has its last byte
  // XORed with 0x55, and the word "noise" goes before everything.
  const QByteArray deviceType(1, char(0xFC));
  QByteArray badChecksum = frame::encode(wire::encode(wire::RawRequest{1, deviceType}));
  badChecksum.back() = char(badChecksum.back() ^ 0x55);
  connection.send("noise" + badChecksum +
                  frame::encode(wire::encode(wire::RawRequest{2, deviceType})));

  int errors = 0;
  std::optional<wire::Message> answer;
  // Reads while the answers are ErrorAnswer, and each must carry BadAnswer. The first other answer
  // must be the raw answer to sequence 2, so the spoilt request 1 gets no raw answer of its own.
  while ((answer = connection.answer()) && std::holds_alternative<wire::ErrorAnswer>(*answer)) {
    EXPECT_EQ(std::get<wire::ErrorAnswer>(*answer).result, result::BadAnswer);
    ++errors;
  }
  EXPECT_GE(errors, 2) << "the noise and the spoilt frame";
  ASSERT_TRUE(answer.has_value() && std::holds_alternative<wire::RawAnswer>(*answer));
  EXPECT_EQ(std::get<wire::RawAnswer>(*answer).sequence, 2u);
  EXPECT_EQ(std::get<wire::RawAnswer>(*answer).result, result::Ok);
}

TEST(Daemon, ClosesTheConnectionWhenTheRegisterDropsTheLink) {
  RegisterUnderTest device(Transport::Tcp);
  const auto control = device.newControl();
  // A 20 s timeout, so the check below shows the drop is reported within 10 s rather than through
  // the timeout.
  control->setProperty("Timeout", 20000);
  ASSERT_EQ(control->callMethod("GetShortECRStatus"), result::Ok);

  // Writing settings to the running register switches the fault on while the control stays
  // connected.
  device.writeSettings("[Faults]\nDropLink=true\n");
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_EQ(control->callMethod("GetShortECRStatus"), result::NoConnection);
  EXPECT_LT(elapsed.elapsed(), 10000) << "the line went down; no need to wait for the timeout";

  device.writeSettings("[Faults]\nDropLink=false\n");
  // The same control succeeds again once the fault is off, without being recreated.
  EXPECT_EQ(control->callMethod("GetShortECRStatus"), result::Ok) << "a new connection";
}

TEST(Daemon, AnswersOnItsLineOnlyAtItsSpeed) {
  // The register's line runs at 57600. A 300 ms timeout makes each attempt at a wrong speed fail
  // quickly. The last row shows that failed attempts do not stop the control from connecting at
  // the right speed.
  RegisterUnderTest device(Transport::PseudoTerminal, 57600);
  const auto control = device.newControl();
  control->setProperty("Timeout", 300);
  const std::pair<int, std::int32_t> speeds[] = {
      {6, result::NoConnection},  // 115200
      {5, result::Ok},            // 57600
      {2, result::NoConnection},  // 9600
      {5, result::Ok},
  };
  for (const auto& [code, expected] : speeds) {
    control->setProperty("BaudRate", code);
    EXPECT_EQ(control->callMethod("GetShortECRStatus"), expected) << "code " << code;
  }
}

// Bytes on the line at another speed (a search probing the port, say) are noise: the
// register forgets the frame they began, not the session of the caller at its speed, whose
// password and settings it still holds.
TEST(Daemon, NoiseAtAnotherSpeedKeepsTheCallersSession) {
  RegisterUnderTest device(Transport::PseudoTerminal);
  const auto control = device.newControl();
  control->setProperty("Timeout", 1000);
  // The first read makes the control start a session with the register.
  ASSERT_EQ(readDepartment(*control, 1).isEmpty(), false);

  const std::optional<QString> path = serialPortPath(TestComNumber);
  ASSERT_TRUE(path);
  // Opens the test COM port's pseudo-terminal directly, as a second program on the same line
  // would.
  const int line = ::open(path->toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(line, 0);
  termios attributes{};
  ASSERT_EQ(::tcgetattr(line, &attributes), 0);
  // The attributes are saved before cfsetspeed changes them, so the line's own speed can be
  // restored after the noise.
  const termios atLineSpeed = attributes;
  ::cfsetspeed(&attributes, B9600);
  ASSERT_EQ(::tcsetattr(line, TCSANOW, &attributes), 0);
  ASSERT_EQ(::write(line, "\x02\x05\x10\x1e", 4), 4);
  // Four bytes are written at 9600, and the 300 ms pause gives the daemon time to read them before
  // the speed is restored.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(::tcsetattr(line, TCSANOW, &atLineSpeed), 0);
  ::close(line);

  // The caller sends only what changed since its last call: nothing of its password.
  EXPECT_EQ(writeDepartment(*control, 2, QStringLiteral("ПОСЛЕ ПОМЕХИ")), result::Ok);
  EXPECT_EQ(readDepartment(*control, 2), QStringLiteral("ПОСЛЕ ПОМЕХИ"));
}

// The daemon was given no line speed. SetExchangeParam over TCP with PortNumber 0 and BaudRate 3
// changes the register's own speed, and the daemon's line follows it. The line control then fails
// at the old speed and succeeds once it also uses code 3.
TEST(Daemon, ItsLineFollowsTheRegistersOwnSpeedWhenNoneIsGiven) {
  RegisterUnderTest device(Transport::PseudoTerminal);
  const auto line = device.newControl();
  line->setProperty("Timeout", 300);
  ASSERT_EQ(line->callMethod("GetShortECRStatus"), result::Ok) << "115200 from the factory";

  const auto network = device.newControlOver(Transport::Tcp);
  network->setProperty("PortNumber", 0);
  network->setProperty("BaudRate", 3);
  network->setProperty("Timeout", 1000);
  ASSERT_EQ(network->callMethod("SetExchangeParam"), result::Ok);

  EXPECT_EQ(line->callMethod("GetShortECRStatus"), result::NoConnection);
  line->setProperty("BaudRate", 3);
  EXPECT_EQ(line->callMethod("GetShortECRStatus"), result::Ok) << "now at 19200";
}

// The register runs at 19200. The search starts from ComNumber 1 and BaudRate 0 with a 100 ms
// timeout per try. It must end on TestComNumber with code 3, leaving the control connected.
TEST(Daemon, DeviceSearchFindsItsLineAtItsSpeed) {
  RegisterUnderTest device(Transport::PseudoTerminal, 19200);
  auto control = device.newControl();
  control->setProperty("SearchTimeout", 100);
  control->setProperty("ComNumber", 1);
  control->setProperty("BaudRate", 0);
  ASSERT_EQ(control->callMethod("FindDevice"), result::Ok);
  EXPECT_EQ(control->getProperty("ComNumber"), DriverValue(std::int32_t(TestComNumber)));
  EXPECT_EQ(control->getProperty("BaudRate"), DriverValue(std::int32_t(3)));
  EXPECT_EQ(control->callMethod("GetShortECRStatus"), result::Ok);
}

TEST(Daemon, AnnouncesItselfAboutOnceASecond) {
  RegisterUnderTest device(Transport::Tcp);
  const auto control = device.newControl();
  ASSERT_EQ(control->callMethod("ReadSerialNumber"), result::Ok);
  // The expected datagram is built from the serial number just read and the daemon's TCP port.
  const QString expected = QStringLiteral("SN:%1;IP:127.0.0.1; port:%2")
                               .arg(valueToString(control->getProperty("SerialNumber")))
                               .arg(device.daemon().tcp().port);
  QUdpSocket& socket = device.announcements();
  QStringList heard;
  // Waits up to 3 s at a time and collects every pending datagram, until two have arrived or a
  // wait times out. Each datagram must equal the expected text exactly.
  while (heard.size() < 2 && socket.waitForReadyRead(3000))
    while (socket.hasPendingDatagrams())
      heard << QString::fromLatin1(socket.receiveDatagram().data());
  ASSERT_GE(heard.size(), 2);
  for (const QString& announcement : heard) EXPECT_EQ(announcement, expected);
}

TEST(Daemon, StopsCleanlyAndTakesItsLineOutOfThePortMap) {
  RegisterUnderTest device(Transport::PseudoTerminal);
  const auto line = serialPortPath(TestComNumber);
  ASSERT_TRUE(line.has_value());
  // While the daemon runs, its line is a pseudo-terminal under /dev/pts/. After a stop that
  // returns 0, the port map has no path for TestComNumber.
  EXPECT_TRUE(line->startsWith(QStringLiteral("/dev/pts/")));
  EXPECT_EQ(device.daemon().stop(), 0);
  EXPECT_EQ(serialPortPath(TestComNumber), std::nullopt);
}

// The model is chosen on the command line: the daemon's register is that model, and the
// choice is kept in its register.ini for the next start.
TEST(Daemon, StartsAsTheModelItIsGiven) {
  // Each model is started in its own IsolatedProfile on port 0. It is reached over TCP at the
  // address the daemon reports and must give the UModel listed. After the stop, register.ini in
  // the state folder must contain "Profile=" followed by the model.
  const struct {
    const char* model;
    std::int32_t modelId;
  } cases[] = {{"kiosk", 46}, {"marking", 254}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    IsolatedProfile profile;
    DaemonProcess daemon;
    ASSERT_TRUE(
        daemon.start({"--state", profile.stateDir(), "--tcp", "127.0.0.1:0", "--model", c.model}))
        << daemon.output().toStdString();
    FeroxControl control;
    control.setProperty("ConnectionType", 6);
    control.setProperty("UseIPAddress", true);
    control.setProperty("IPAddress", daemon.tcp().host);
    control.setProperty("TCPPort", int(daemon.tcp().port));
    ASSERT_EQ(control.callMethod("GetDeviceMetrics"), result::Ok);
    EXPECT_EQ(control.getProperty("UModel"), DriverValue(c.modelId));
    control.callMethod("Disconnect");
    EXPECT_EQ(daemon.stop(), 0);
    QFile ini(profile.stateDir() + "/register.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains(QByteArray("Profile=") + c.model));
  }
}

struct Refusal {
  QStringList arguments;
  int exitCode;
  const char* message;
};

// Bad or unknown arguments must end with exit code 2. A start that fails at run time must end with
// 1: here the running daemon's own TCP address, and its state folder. start must fail, stop
// returns the exit code, and the output must contain the message.
TEST(Daemon, RefusesWhatItCannotDo) {
  RegisterUnderTest running(Transport::Tcp);
  const QString busyPort = hostPortText(running.daemon().tcp());
  IsolatedProfile other;
  const QString state = other.stateDir();
  const Refusal refusals[] = {
      {{"--tcp", "127.0.0.1"}, 2, "Неверное значение параметра --tcp: \"127.0.0.1\""},
      {{"--pty", "COM0"}, 2, "Неверное значение параметра --pty: \"COM0\""},
      {{"--pty", "COM3@14400"}, 2, "Неверное значение параметра --pty: \"COM3@14400\""},
      {{"--pty", "ttyS0"}, 2, "Неверное значение параметра --pty: \"ttyS0\""},
      {{"--announce", ":16327"}, 2, "Неверное значение параметра --announce"},
      {{"--state"}, 2, "Для параметра --state не указано значение"},
      {{"--verbose"}, 2, "Неизвестный параметр \"--verbose\""},
      {{"--model", "pos80"}, 2, "Неверное значение параметра --model: \"pos80\""},
      {{"--state", state, "--tcp", busyPort}, 1, "Не удалось принимать подключения на"},
      {{"--state", running.stateDir(), "--tcp", "127.0.0.1:0"}, 1, "Папка состояния"},
  };
  for (const Refusal& refusal : refusals) {
    DaemonProcess daemon;
    EXPECT_FALSE(daemon.start(refusal.arguments)) << refusal.arguments.join(u' ').toStdString();
    EXPECT_EQ(daemon.stop(), refusal.exitCode) << refusal.arguments.join(u' ').toStdString();
    EXPECT_TRUE(daemon.output().contains(QString::fromUtf8(refusal.message)))
        << daemon.output().toStdString();
  }
}

}  // namespace
