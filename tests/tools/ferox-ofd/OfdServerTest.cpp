#include "DocumentJson.h"
#include "OfdMessage.h"
#include "OfdProcess.h"
#include "OfdTestData.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The built ferox-ofd as a register meets it: one connection, one message, one answer, and
// one line of its report for each.
namespace {

using namespace ofd_message;

constexpr int WaitMs = OfdProcess::WaitMs;
// The path comes from the FEROX_OFD_PROGRAM macro, which must be defined when this test is
// compiled.
const QString Program = QStringLiteral(FEROX_OFD_PROGRAM);
const QString Serial = QStringLiteral("9990026320835946");

// Returns the socket even when it does not connect within WaitMs; then nothing is written, and
// later reads see an unconnected socket. The caller holds the socket so the connection stays open
// while the server works.
std::unique_ptr<QTcpSocket> sendTo(quint16 port, const QByteArray& bytes) {
  auto socket = std::make_unique<QTcpSocket>();
  socket->connectToHost(QStringLiteral("127.0.0.1"), port);
  if (socket->waitForConnected(WaitMs)) {
    socket->write(bytes);
    socket->waitForBytesWritten(WaitMs);
  }
  return socket;
}

// What the server sent before it closed the connection.
struct Reply {
  QByteArray bytes;
  bool closed = false;
};

// The empty loop only waits, letting Qt buffer incoming data, and readAll collects everything at
// the end. It stops when the peer disconnects or WaitMs passes without data. So closed is false
// for a server that keeps the connection open but silent.
Reply readUntilClosed(QTcpSocket& socket) {
  while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(WaitMs)) {
  }
  return {socket.readAll(), socket.state() == QAbstractSocket::UnconnectedState};
}

// A decoding fault text is passed through as is. Otherwise the result is whatever readConfirmation
// gives: a Confirmation or its own fault text.
std::variant<Confirmation, QString> confirmationIn(const QByteArray& answer) {
  const auto decoded = decode(answer);
  if (const QString* fault = std::get_if<QString>(&decoded)) return *fault;
  return readConfirmation(std::get<Message>(decoded));
}

// Same header as in the JSON test: document type 3, number 5 and eight 0x01 bytes. Only the
// records vary.
Message receiptMessage(const QByteArray& records = smallReceipt()) {
  return {applicationVersionFor(4), Serial, 3, 5, records, QByteArray(8, '\x01')};
}

TEST(OfdServer, ConfirmsADocumentAndReportsItOnItsOutputAndInItsLog) {
  const QTemporaryDir folder;
  const QString logPath = folder.filePath(QStringLiteral("ofd.log"));
  OfdProcess ofd(Program, {QStringLiteral("--log"), logPath});
  ASSERT_NE(ofd.port(), 0) << ofd.errors();
  const Message request = receiptMessage();
  const auto socket = sendTo(ofd.port(), encode(request));
  const QByteArray line = ofd.nextLine();
  const Reply reply = readUntilClosed(*socket);
  EXPECT_TRUE(reply.closed) << "one answer, then the connection ends";

  // expectedLength equal to the full size means the server sent exactly one message and no
  // trailing bytes.
  EXPECT_EQ(expectedLength(reply.bytes), reply.bytes.size());
  const auto decoded = decode(reply.bytes);
  ASSERT_TRUE(std::holds_alternative<Message>(decoded)) << std::get<QString>(decoded).toStdString();
  EXPECT_EQ(std::get<Message>(decoded).applicationVersion, request.applicationVersion);
  const auto confirmation = readConfirmation(std::get<Message>(decoded));
  ASSERT_TRUE(std::holds_alternative<Confirmation>(confirmation))
      << std::get<QString>(confirmation).toStdString();
  const Confirmation& answer = std::get<Confirmation>(confirmation);
  EXPECT_EQ(answer.answerCode, 0);
  EXPECT_EQ(answer.storageSerial, Serial);
  EXPECT_EQ(answer.documentNumber, 5u);
  EXPECT_EQ(answer.ofdInn, u"7704211201");
  EXPECT_TRUE(answer.dateTime.isValid());
  // The sign must be the first 18 bytes of the SHA-256 of the request's records, so the same
  // document always gets the same sign.
  EXPECT_EQ(answer.operatorSign,
            QCryptographicHash::hash(request.records, QCryptographicHash::Sha256).first(18))
      << "the same document, the same sign";

  QJsonObject printed = QJsonDocument::fromJson(line).object();
  // "peer" carries the client's ephemeral port, so it is removed from the line and only its
  // address prefix is checked. The remainder must equal documentJson of the request plus
  // "answerCode".
  EXPECT_TRUE(printed.take(QStringLiteral("peer")).toString().startsWith(u"127.0.0.1:"));
  QJsonObject expected = documentJson(request);
  expected.insert(QStringLiteral("answerCode"), 0);
  EXPECT_EQ(compactJson(printed), compactJson(expected));

  EXPECT_EQ(ofd.stop(), 0);
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log must hold exactly the printed line and one newline, and it is read only after stop has
  // ended the process.
  EXPECT_EQ(log.readAll(), line + '\n');
}

// One fault rehearsal: the server options, the bytes sent, and the report field with the value it
// must hold.
struct FaultCase {
  const char* name;
  QStringList arguments;
  QByteArray request;
  const char* key;  // the field of the report's line that tells
  QJsonValue value;
  std::optional<int> answerCode;  // the code answered; nothing: no answer at all
  bool closed = true;             // whether the server ends the connection
};

TEST(OfdServer, RehearsesTheOperatorsFaultsAndRefusesWhatIsNoMessage) {
  const QByteArray sale = encode(receiptMessage());
  const QByteArray garbage = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n";
  QByteArray damaged = sale;
  // Flips bits in one byte 40 bytes past the session header. The frame still arrives whole but no
  // longer decodes, and the expected "error" is whatever decode reports for those same damaged
  // bytes.
  damaged[SessionHeaderSize + 40] = char(damaged[SessionHeaderSize + 40] ^ 0x42);
  const QByteArray withoutShift =
      encode(receiptMessage(withoutTag(smallReceipt(), fiscal::tag::ShiftNumber)));
  // The garbage row expects the text decode gives for a header-sized prefix alone. A late answer
  // and a document missing tag 1038 are both still answered with code 0; only the report line
  // differs.
  const FaultCase cases[] = {
      {"another answer code", {"--answer-code", "3"}, sale, "answerCode", 3, 3},
      {"a late answer", {"--delay-ms=50"}, sale, "answerCode", 0, 0},
      {"a dropped connection",
       {"--drop"},
       sale,
       "noAnswer",
       "соединение закрыто без ответа (--drop)",
       std::nullopt},
      {"a silent operator",
       {"--silent"},
       sale,
       "noAnswer",
       "ответ не посылается, соединение остаётся открытым (--silent)",
       std::nullopt,
       false},
      {"bytes that are no message",
       {},
       garbage,
       "error",
       std::get<QString>(decode(garbage.first(SessionHeaderSize))),
       std::nullopt},
      {"a damaged container",
       {},
       damaged,
       "error",
       std::get<QString>(decode(damaged)),
       std::nullopt},
      {"a document without a mandatory tag",
       {},
       withoutShift,
       "problems",
       QJsonArray{"нет обязательного тега 1038 «Номер смены»"},
       0},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    OfdProcess ofd(Program, c.arguments);
    ASSERT_NE(ofd.port(), 0) << ofd.errors();
    const auto socket = sendTo(ofd.port(), c.request);
    const QJsonObject line = QJsonDocument::fromJson(ofd.nextLine()).object();
    EXPECT_EQ(line.value(QLatin1String(c.key)), c.value) << compactJson(line);
    // For the silent operator: waitForReadyRead(0) processes pending events without blocking. The
    // socket must then still be connected with nothing to read.
    if (!c.closed) {
      socket->waitForReadyRead(0);
      EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
      EXPECT_EQ(socket->bytesAvailable(), 0);
      continue;
    }
    const Reply reply = readUntilClosed(*socket);
    EXPECT_TRUE(reply.closed);
    // With no answer code expected, the server must close without sending a byte; on failure the
    // bytes are printed as hex.
    if (!c.answerCode) {
      EXPECT_TRUE(reply.bytes.isEmpty()) << reply.bytes.toHex().toStdString();
      continue;
    }
    const auto confirmation = confirmationIn(reply.bytes);
    ASSERT_TRUE(std::holds_alternative<Confirmation>(confirmation))
        << std::get<QString>(confirmation).toStdString();
    EXPECT_EQ(std::get<Confirmation>(confirmation).answerCode, *c.answerCode);
  }
}

struct RefusedStart {
  const char* name;
  QStringList arguments;
  int exitCode;
  const char16_t* says;
};

TEST(OfdServer, RefusesToStartOnWhatItCannotServe) {
  // Option errors are expected to exit with 2. A log that cannot be opened is expected to exit
  // with 1.
  const RefusedStart cases[] = {
      {"a wrong taxpayer number", {"--inn", "7704211202"}, 2, u"Неверное значение параметра --inn"},
      {"an answer code beyond a byte",
       {"--answer-code=256"},
       2,
       u"Неверное значение параметра --answer-code"},
      {"dropping and silent at once", {"--drop", "--silent"}, 2, u"исключают друг друга"},
      {"a log that cannot be opened",
       {"--log", "/nonexistent/ofd.log"},
       1,
       u"не удалось открыть журнал /nonexistent/ofd.log"},
  };
  for (const RefusedStart& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess ofd;
    ofd.start(QStringLiteral(FEROX_OFD_PROGRAM), c.arguments);
    // If the process is still running after WaitMs, it started serving instead of refusing, and
    // the case fails here.
    ASSERT_TRUE(ofd.waitForFinished(WaitMs));
    EXPECT_EQ(ofd.exitCode(), c.exitCode);
    const QString errors = QString::fromUtf8(ofd.readAllStandardError());
    // Only a fragment of the error output is matched, converted from the UTF-16 literal.
    EXPECT_TRUE(errors.contains(QString::fromUtf16(c.says))) << errors.toStdString();
  }
}

}  // namespace
