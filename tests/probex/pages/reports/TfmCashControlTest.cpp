/*
 * Drives the cash control page with real sockets on the local host. The page listens on a TCP or
 * UDP port, shows received bytes as text, counts their lines and saves the log. Arrivals are
 * handled through the event loop, so the tests wait on the line counter label before checking.
 * They cover defaults, reception on both protocols, pieces of long writes, refused ports, the port
 * freed with the page, saving as UTF-8 and the memo size cap.
 */
#include "ReportsPageFixture.h"
#include "TfmCashControl.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUdpSocket>

namespace {

// A port nobody listens on at the moment.
std::uint16_t freePort() {
  QTcpServer probe;
  // Port 0 lets the system pick a free port. The probe server closes on return, leaving that port
  // free for the page.
  probe.listen(QHostAddress::Any, 0);
  return probe.serverPort();
}

class TfmCashControlTest : public ReportsPageTest<TfmCashControl> {
 protected:
  // Picks the protocol, types the port and opens it; any error message means opening failed and
  // the test stops.
  void openOn(std::uint16_t port, bool udp = false) {
    field<QRadioButton>(udp ? "rbUDP" : "rbTCP").setChecked(true);
    field<QLineEdit>("edtPort").setText(QString::number(port));
    click("btnOpenPort");
    ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }
  QString counter() { return field<QLabel>("lblLineCount").text(); }
  QString memo() { return field<QPlainTextEdit>("Memo").toPlainText(); }
  bool waitForCounter(const QString& expected) {
    // qWaitFor runs the event loop until the label matches, returning false if its default timeout
    // passes first.
    return QTest::qWaitFor([&] { return counter() == expected; });
  }
  void sendDatagram(const QByteArray& data, std::uint16_t port) {
    QUdpSocket sender;
    sender.writeDatagram(data, QHostAddress::LocalHost, port);
  }
};

TEST_F(TfmCashControlTest, StartsWithItsDefaults) {
  EXPECT_TRUE(field<QRadioButton>("rbTCP").isChecked());
  EXPECT_EQ(field<QLineEdit>("edtPort").text(), QStringLiteral("4000"));
  EXPECT_EQ(field<QLineEdit>("edtPort").maxLength(), 100);
  EXPECT_TRUE(field<QCheckBox>("chbShowData").isChecked());
  EXPECT_TRUE(field<QCheckBox>("chbCP866").isChecked());
  EXPECT_EQ(counter(), QStringLiteral("0"));
  EXPECT_TRUE(field<QPushButton>("btnOpenPort").isEnabled());
  EXPECT_FALSE(field<QPushButton>("btnClosePort").isEnabled());
  EXPECT_FALSE(page->listener().isListening());
}

TEST_F(TfmCashControlTest, TcpClientsAreHeardAndTheirLinesCounted) {
  const std::uint16_t port = freePort();
  openOn(port);
  EXPECT_FALSE(field<QPushButton>("btnOpenPort").isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnClosePort").isEnabled());

  QTcpSocket first, second;
  for (QTcpSocket* client : {&first, &second}) {
    client->connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(client->waitForConnected(5000));
  }
  // "A\r\nB" counts two lines though B has no terminator.
  first.write("A\r\nB");
  ASSERT_TRUE(waitForCounter("2"));
  // chbCP866 starts checked, so these bytes are converted from 866.
  second.write("\x8F\xE0\xA8\xA2\xA5\xE2\r\n");
  ASSERT_TRUE(waitForCounter("3"));
  // Each arrival starts a new memo line with CR LF shown as a line break, so B and the next
  // arrival stay apart.
  EXPECT_EQ(memo(), QStringLiteral("A\nB\nПривет\n"));
  EXPECT_EQ(first.bytesAvailable(), 0) << "nothing is sent back";

  click("btnClosePort");
  EXPECT_FALSE(page->listener().isListening());
  EXPECT_TRUE(field<QPushButton>("btnOpenPort").isEnabled());
  EXPECT_FALSE(field<QPushButton>("btnClosePort").isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.state() == QAbstractSocket::UnconnectedState; }))
      << "the clients are closed with the server";
}

// A client's bytes are taken 2048 at a time, each piece an arrival of its own, until none
// are left: nothing waits for the client to send more.
TEST_F(TfmCashControlTest, ALongTcpWriteArrivesWholeInPiecesOf2048) {
  const std::uint16_t port = freePort();
  openOn(port);
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(client.waitForConnected(5000));
  // 5000 bytes arrive in at least three pieces of at most 2048.
  client.write(QByteArray(5000, 'x'));
  ASSERT_TRUE(client.waitForBytesWritten(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return memo().count('x') == 5000; }));
  const QStringList pieces = memo().split('\n');
  for (const QString& piece : pieces) EXPECT_LE(piece.size(), 2048);
  // The data has no terminators, so each piece is one memo line and one counted line.
  EXPECT_EQ(counter(), QString::number(pieces.size()));
}

TEST_F(TfmCashControlTest, UdpDatagramsAreHeardAndTheirLinesCounted) {
  const std::uint16_t port = freePort();
  openOn(port, true);
  sendDatagram("A\r\nB", port);
  ASSERT_TRUE(waitForCounter("2"));
  sendDatagram("C", port);
  ASSERT_TRUE(waitForCounter("3"));
  EXPECT_EQ(memo(), QStringLiteral("A\nB\nC"));

  // Without showing the data, lines are still counted; clearing keeps the count.
  field<QCheckBox>("chbShowData").setChecked(false);
  field<QCheckBox>("chbCP866").setChecked(false);
  click("btnClear");
  // With 866 conversion off, these bytes are read as 1251. The two LFs make two lines, taking the
  // count from 3 to 5.
  sendDatagram("\xCF\xF0\xE8\xE2\xE5\xF2\n\n", port);
  ASSERT_TRUE(waitForCounter("5"));
  EXPECT_TRUE(memo().isEmpty());

  // Opening again starts the count afresh.
  click("btnClosePort");
  openOn(port, true);
  EXPECT_EQ(counter(), QStringLiteral("0"));
}

TEST_F(TfmCashControlTest, APortThatCannotBeOpenedIsRefusedWithItsReason) {
  QTcpServer occupant;
  ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
  const struct {
    QString port;
    QString message;
  } cases[] = {
      {"0", "Некорректный номер порта: \"0\". Укажите число от 1 до 65535"},
      {"65536", "Некорректный номер порта: \"65536\". Укажите число от 1 до 65535"},
      {"порт", "Некорректный номер порта: \"порт\". Укажите число от 1 до 65535"},
      {"", "Некорректный номер порта: \"\". Укажите число от 1 до 65535"},
      {QString::number(occupant.serverPort()),
       QStringLiteral("Не удалось открыть порт %1: порт уже занят другой программой")
           .arg(occupant.serverPort())},
  };
  for (const auto& c : cases) {
    // Messages are cleared per case so exactly one is expected.
    errors.messages.clear();
    // Text, empty input, 0 and 65536 are rejected as invalid; the occupied port reports the failed
    // open.
    field<QLineEdit>("edtPort").setText(c.port);
    click("btnOpenPort");
    EXPECT_EQ(errors.messages, QStringList{c.message});
    EXPECT_TRUE(field<QPushButton>("btnOpenPort").isEnabled());
    EXPECT_FALSE(field<QPushButton>("btnClosePort").isEnabled());
    EXPECT_FALSE(page->listener().isListening());
  }
}

TEST_F(TfmCashControlTest, ThePortIsFreedWhenThePageGoes) {
  const std::uint16_t port = freePort();
  openOn(port);
  // Destroying the page must close its listener so a new server can bind the same port at once.
  page.reset();
  QTcpServer successor;
  EXPECT_TRUE(successor.listen(QHostAddress::Any, port));
}

TEST_F(TfmCashControlTest, SavesTheLogAsUtf8Lines) {
  const std::uint16_t port = freePort();
  openOn(port, true);
  sendDatagram("\x8F\xE0\xA8\xA2\xA5\xE2\r\nline 2", port);
  ASSERT_TRUE(waitForCounter("2"));
  QTemporaryDir folder;
  const QString fileName = folder.filePath("CashControl.txt");
  FileChoices files;
  // The save button writes to the name given here, as the read below shows.
  files.answer = fileName;
  click("btnSave");
  QFile saved(fileName);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The memo text is written as UTF-8 with a line break after the last line.
  EXPECT_EQ(QString::fromUtf8(saved.readAll()), QStringLiteral("Привет\nline 2\n"));

  // A folder that does not exist makes the save fail with exactly one message.
  files.answer = folder.filePath("missing/CashControl.txt");
  click("btnSave");
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith(QStringLiteral("Не удалось сохранить файл")));
}

TEST_F(TfmCashControlTest, AFloodDoesNotGrowTheLogWithoutBound) {
  const std::uint16_t port = freePort();
  openOn(port, true);
  // Enough 50,000-character lines to exceed MaxMemoCharacters by five. Each one is awaited so they
  // arrive in order.
  const int datagrams = TfmCashControl::MaxMemoCharacters / 50'000 + 5;
  for (int i = 0; i < datagrams; ++i) {
    // Each datagram is 49,999 copies of one letter plus LF, the letter cycling from a to z by
    // index.
    sendDatagram(QByteArray(49'999, char('a' + i % 26)) + '\n', port);
    ASSERT_TRUE(waitForCounter(QString::number(i + 1)));
  }
  const QString log = memo();
  EXPECT_LE(log.size(), TfmCashControl::MaxMemoCharacters);
  EXPECT_FALSE(field<QPlainTextEdit>("Memo").document()->isUndoAvailable())
      << "no undo history grows with the log";
  // SectionSkipEmpty keeps a leading line break from counting as the first line.
  const QString firstLine = log.section('\n', 0, 0, QString::SectionSkipEmpty);
  EXPECT_EQ(firstLine.size(), 49'999) << "whole lines make way";
  EXPECT_FALSE(firstLine.startsWith('a')) << "the oldest lines went first";
  // The newest line keeps the last datagram's letter, (datagrams - 1) % 26 after 'a'.
  EXPECT_TRUE(log.endsWith(QString(49'999, QChar('a' + (datagrams - 1) % 26)) + '\n'));
}

}  // namespace
