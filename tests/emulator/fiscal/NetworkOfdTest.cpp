/*
 * Tests a register that sends its fiscal documents over TCP to a local OFD, TestOfd, which runs on
 * the test's own event loop. TestOfd collects each socket's bytes until ofd_message reports a
 * whole message. It then decodes the message, records it in received, and replies according to its
 * public answer field, which a test may change mid-run. NetworkOfdTest registers the storage,
 * writes the OFD link into table 19 row 1 and switches the settings file to network mode. It then
 * polls the unconfirmed count, the exchange log in table 20 and the connection bit. While it
 * polls, QTest keeps events flowing for both sides.
 */
#include "FiscalFixture.h"

#include "IniEdit.h"
#include "OfdMessage.h"
#include "RegisterSettings.h"
#include "ResultCodes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

// The register sends its documents to an OFD on the network: a small OFD here, on the
// test's own event loop, takes them and answers as told.
namespace {

using P = PropertyId;

// Upper bound in milliseconds for each waitUntil poll; QTest::qWaitFor processes events while it
// waits, so the register and TestOfd both make progress until the predicate holds.
constexpr int Patience = 20000;

class TestOfd {
 public:
  // Confirm replies normally, Refuse sets answer code 3, OtherDocument confirms the next document
  // number, Garbage writes bytes that are no message, Drop disconnects and Silent writes nothing.
  enum class Answer { Confirm, Refuse, Garbage, Drop, Silent, OtherDocument };

  TestOfd() {
    // server_ is the context object, so the connection ends when server_ is destroyed and the
    // lambda never runs on a dead TestOfd.
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }
  // Port 0 lets the system choose a free port; passing a known port brings the server back where
  // the register already points.
  bool listen(quint16 port = 0) { return server_.listen(QHostAddress::LocalHost, port); }
  void close() { server_.close(); }
  bool isListening() const { return server_.isListening(); }
  quint16 port() const { return server_.serverPort(); }

  // Read when each full message arrives, so a change takes effect from the next document received.
  Answer answer = Answer::Confirm;
  // Every decoded message in arrival order, repeats included; the restart test relies on seeing
  // document 1 twice.
  std::vector<ofd_message::Message> received;
  // Fixed 18-byte signature placed in every confirmation, so a test can compare the ticket the
  // register stored against it.
  static QByteArray sign() { return QByteArray(18, '\x5A'); }

 private:
  void accept() {
    // One newConnection signal can stand for several queued connections, so all pending ones are
    // taken.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // Parenting to server_ deletes the sockets with the server; pending_ keys on these raw
      // pointers.
      socket->setParent(&server_);
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(*socket); });
    }
  }
  void read(QTcpSocket& socket) {
    // Per-socket buffer, because TCP can deliver a message split over several readyRead signals.
    QByteArray& bytes = pending_[&socket];
    bytes += socket.readAll();
    const auto length = ofd_message::expectedLength(bytes);
    // expectedLength has no value until the header is readable; either way nothing is answered
    // before the whole message is buffered.
    if (!length || bytes.size() < *length) return;
    const auto decoded = ofd_message::decode(bytes);
    // A fatal assertion here only returns from read; gtest still records the failure for the
    // running test.
    ASSERT_TRUE(std::holds_alternative<ofd_message::Message>(decoded))
        << std::get<QString>(decoded).toStdString();
    const auto message = std::get<ofd_message::Message>(decoded);
    received.push_back(message);
    // Echoes the storage serial and document number of the message just received, with answer code
    // 0 and sign(), so by default the register can match it to the document it sent.
    ofd_message::Confirmation confirmation{QStringLiteral("7704211201"),
                                           message.storageSerial,
                                           message.documentNumber,
                                           QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC),
                                           0,
                                           sign()};
    switch (answer) {
      case Answer::Silent:
        return;
      case Answer::Drop:
        socket.disconnectFromHost();
        return;
      case Answer::Garbage:
        socket.write("not an answer at all, but long enough to read as a header......");
        return;
      case Answer::Refuse:
        confirmation.answerCode = 3;
        break;
      case Answer::OtherDocument:
        // A send of document 1 is answered with a confirmation for document 2.
        confirmation.documentNumber += 1;
        break;
      case Answer::Confirm:
        break;
    }
    // The reply uses the application version the register sent.
    socket.write(ofd_message::encode(
        ofd_message::confirmationMessage(confirmation, message.applicationVersion)));
  }

  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> pending_;
};

class NetworkOfdTest : public FiscalTest {
 public:
  // A registered storage whose register sends to the OFD at port, with a short timeout.
  void useNetworkOfd(quint16 port) {
    registerStorage();
    writeOfdLink(1, QStringLiteral("127.0.0.1"));
    writeOfdLink(2, std::int32_t(port));
    writeOfdLink(3, std::int32_t(2));
    QString error;
    // Only this settings entry turns on the network OFD; TheSimulatedOfdStaysTheDefault writes the
    // link fields but leaves it out.
    ASSERT_TRUE(ini_edit::write(
        settingsFilePath(folder.path()),
        {{QStringLiteral("OFD"), QStringLiteral("Mode"), QStringLiteral("network")}}, error))
        << error.toStdString();
  }
  void writeOfdLink(int field, const DriverValue& value) {
    // The property is chosen from the variant's alternative: a QString goes in as text and
    // anything else as an integer.
    const PropertyId valueProperty =
        std::holds_alternative<QString>(value) ? P::ValueOfFieldString : P::ValueOfFieldInteger;
    ASSERT_EQ(result("WriteTable", asAdmin({{P::TableNumber, std::int32_t(19)},
                                            {P::RowNumber, std::int32_t(1)},
                                            {P::FieldNumber, std::int32_t(field)},
                                            {valueProperty, value}})),
              0);
  }
  // Uses EXPECT rather than ASSERT so it can serve as a waitUntil predicate that returns a value.
  std::uint32_t waiting() {
    EXPECT_EQ(result("FNGetUnconfirmedDocCount", asAdmin()), 0);
    return std::uint32_t(caller.DocumentCount());
  }
  bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, Patience); }
  // Field 8 of exchange table 20 holds the latest exchange log line that the tests inspect.
  QString exchangeLog() {
    EXPECT_EQ(result("ReadTable", asAdmin({{P::TableNumber, std::int32_t(20)},
                                           {P::RowNumber, std::int32_t(1)},
                                           {P::FieldNumber, std::int32_t(8)}})),
              0);
    return caller.ValueOfFieldString();
  }
  bool connected() {
    EXPECT_EQ(result("FNGetInfoExchangeStatus", asAdmin()), 0);
    // Bit 0 of the exchange status is the connection bit.
    return (caller.InfoExchangeStatus() & 1) != 0;
  }
  // Opens a shift and closes three 10-unit sales, each paid entirely through Summ1.
  void sellThree() {
    ASSERT_EQ(result("OpenSession", asAdmin()), 0);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(result("Sale", asAdmin({{P::Price, Currency::fromString(u"10")},
                                        {P::Quantity, 1.0},
                                        {P::Department, std::int32_t(1)},
                                        {P::Tax1, std::int32_t(1)},
                                        {P::StringForPrinting, QStringLiteral("Товар")}})),
                0);
      ASSERT_EQ(result("CloseCheck", asAdmin({{P::Summ1, Currency::fromString(u"10")},
                                              {P::Summ2, Currency()},
                                              {P::Summ3, Currency()},
                                              {P::Summ4, Currency()}})),
                0);
    }
  }
};

TEST_F(NetworkOfdTest, EveryDocumentArrivesInOrderAndItsTicketIsKept) {
  TestOfd ofd;
  ASSERT_TRUE(ofd.listen());
  useNetworkOfd(ofd.port());
  sellThree();
  // Taken after the sales, so it counts every document the register issued.
  const std::uint32_t last = lastDocumentNumber();
  ASSERT_TRUE(waitUntil([&] { return waiting() == 0; })) << exchangeLog().toStdString();
  // Exactly one message per document, so nothing was sent twice.
  ASSERT_EQ(ofd.received.size(), last) << "the registration, the shift's opening, three receipts";
  for (std::uint32_t number = 1; number <= last; ++number) {
    const ofd_message::Message& message = ofd.received[number - 1];
    EXPECT_EQ(message.documentNumber, number);
    EXPECT_EQ(message.trailer.size(), ofd_message::MessageSignSize);
    EXPECT_EQ(message.applicationVersion, ofd_message::applicationVersionFor(4));
  }
  // Index 2 is the third document, the first receipt.
  EXPECT_EQ(ofd.received[2].documentType, 3) << "a receipt";
  ASSERT_EQ(result("FNGetOFDTicketByDocNumber", asAdmin({{P::DocumentNumber, std::int32_t(last)}})),
            0);
  EXPECT_EQ(caller.FiscalSignOFD(), TestOfd::sign());
  // The log's latest line reports the ticket for the last document.
  EXPECT_TRUE(exchangeLog().endsWith(QStringLiteral("квитанция ОФД на ФД %1").arg(last)));
  EXPECT_TRUE(connected());
}

// reached is the connection bit expected while the fault lasts; logged is the text the exchange
// log must come to contain.
struct OfdFault {
  const char* name;
  TestOfd::Answer answer;
  bool reached;
  const char16_t* logged;
};

class OfdFaultTest : public NetworkOfdTest, public ::testing::WithParamInterface<OfdFault> {};

// Whatever goes wrong, the documents wait, the exchange's log says why, and once the OFD
// answers again they go.
TEST_P(OfdFaultTest, TheDocumentsWaitAndGoOnceTheOfdAnswers) {
  const OfdFault& fault = GetParam();
  TestOfd ofd;
  ASSERT_TRUE(ofd.listen());
  const quint16 port = ofd.port();
  ofd.answer = fault.answer;
  // The server listens first so the port is one the system just handed out, then closes so that
  // nothing answers there.
  if (fault.answer == TestOfd::Answer::Confirm) ofd.close();  // the server down
  useNetworkOfd(port);
  // Only the registration has been issued, so every document is expected to stay unconfirmed.
  const std::uint32_t last = lastDocumentNumber();
  ASSERT_TRUE(waitUntil([&] { return exchangeLog().contains(QString::fromUtf16(fault.logged)); }))
      << exchangeLog().toStdString();
  EXPECT_EQ(waiting(), last) << "nothing confirmed";
  EXPECT_EQ(connected(), fault.reached);

  ofd.answer = TestOfd::Answer::Confirm;
  // Only the down case closed the server; it reopens on the same port because the register is
  // still configured for it.
  if (!ofd.isListening()) {
    ASSERT_TRUE(ofd.listen(port)) << "the server up again";
  }
  ASSERT_TRUE(waitUntil([&] { return waiting() == 0; })) << exchangeLog().toStdString();
  EXPECT_TRUE(connected());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OfdFaultTest,
    ::testing::Values(OfdFault{"down", TestOfd::Answer::Confirm, false, u"отклонил соединение"},
                      OfdFault{"refused", TestOfd::Answer::Refuse, true, u"ответил кодом 3"},
                      OfdFault{"garbage", TestOfd::Answer::Garbage, false, u"не читается"},
                      OfdFault{"dropped", TestOfd::Answer::Drop, false, u"без ответа"},
                      OfdFault{"silent", TestOfd::Answer::Silent, false, u"не ответил за 2 с"},
                      OfdFault{"another document", TestOfd::Answer::OtherDocument, false,
                               u"на другой документ"}),
    [](const ::testing::TestParamInfo<OfdFault>& info) {
      // gtest parameter names cannot contain spaces, so "another document" becomes
      // another_document.
      QString name = QString::fromLatin1(info.param.name);
      name.replace(u' ', u'_');
      return name.toStdString();
    });

// The register stops while the OFD holds its document: the document still waits when it
// starts again, is sent again and confirmed once.
TEST_F(NetworkOfdTest, ADocumentInFlightWhenTheRegisterStopsIsSentAgainAndConfirmedOnce) {
  TestOfd ofd;
  ASSERT_TRUE(ofd.listen());
  ofd.answer = TestOfd::Answer::Silent;
  useNetworkOfd(ofd.port());
  const std::uint32_t last = lastDocumentNumber();
  // Each poll also calls GetShortECRStatus on the register; the wait ends once TestOfd has
  // received a document, which it never answers.
  ASSERT_TRUE(waitUntil([&] {
    result("GetShortECRStatus", asAdmin());
    return !ofd.received.empty();
  }));
  // The register restarts while its document is still unanswered.
  restart();
  EXPECT_EQ(waiting(), last);
  ofd.answer = TestOfd::Answer::Confirm;
  ASSERT_TRUE(waitUntil([&] { return waiting() == 0; })) << exchangeLog().toStdString();
  EXPECT_EQ(ofd.received.front().documentNumber, 1u);
  EXPECT_EQ(ofd.received[1].documentNumber, 1u) << "sent again after the restart";
  int tickets = 0;
  // Fields 8 to 17 of table 20 are read as log lines; exactly one line may report the ticket for
  // document 1.
  for (int field = 8; field <= 17; ++field) {
    ASSERT_EQ(result("ReadTable", asAdmin({{P::TableNumber, std::int32_t(20)},
                                           {P::RowNumber, std::int32_t(1)},
                                           {P::FieldNumber, std::int32_t(field)}})),
              0);
    if (caller.ValueOfFieldString().endsWith(u"квитанция ОФД на ФД 1")) ++tickets;
  }
  EXPECT_EQ(tickets, 1);
}

// The simulated OFD stays the default: a register with no network setting confirms its
// own documents and never connects anywhere.
TEST_F(NetworkOfdTest, TheSimulatedOfdStaysTheDefault) {
  TestOfd ofd;
  ASSERT_TRUE(ofd.listen());
  registerStorage();
  writeOfdLink(1, QStringLiteral("127.0.0.1"));
  writeOfdLink(2, std::int32_t(ofd.port()));
  // The simulated OFD answers at once, so the queue empties without the network.
  setOfd(true, 0);
  ASSERT_TRUE(waitUntil([&] { return waiting() == 0; }));
  // An extra pause gives a late connection attempt time to reach TestOfd before the check.
  QTest::qWait(200);
  EXPECT_TRUE(ofd.received.empty());
}

}  // namespace
