/*
 * Runs a test OFD server as a process that writes each received document as a JSON line to a log.
 * The register is pointed at the server through tables 19 and 20 and an [OFD] settings section.
 * Tests issue documents, poll the unconfirmed count until it reaches zero, then read the log back.
 * The second test stops the server in between and restarts it on the same port, to check that
 * queued documents wait and then go.
 */
#include "DriverValue.h"
#include "OfdProcess.h"
#include "RegisterUnderTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The daemon sends a shift's documents to a test OFD server on the network, in order, and
// keeps each confirmation; with the server stopped they wait and the register says why,
// and once it is back they go.
namespace {

// Milliseconds that each qWaitFor poll may take.
constexpr int Patience = 30000;
const QString OfdProgram = QStringLiteral(FEROX_OFD_PROGRAM);

class NetworkOfdFlow : public ::testing::Test {
 protected:
  // Declaration order matters: device comes before driver, and folder before log, because each
  // later initializer uses the earlier member.
  RegisterUnderTest device{Transport::Tcp};
  std::unique_ptr<FeroxControl> driver = device.newControl();
  QTemporaryDir folder;
  QString log = folder.filePath(QStringLiteral("ofd.jsonl"));

  std::int32_t call(const char* method) { return driver->callMethod(method); }
  void set(const char* property, const DriverValue& value) { driver->setProperty(property, value); }
  int get(const char* property) { return valueToInt(driver->getProperty(property)); }
  QString text(const char* property) { return valueToString(driver->getProperty(property)); }

  void writeOfdLink(int field, const DriverValue& value) {
    set("TableNumber", std::int32_t(19));
    set("RowNumber", std::int32_t(1));
    set("FieldNumber", std::int32_t(field));
    set(std::holds_alternative<QString>(value) ? "ValueOfFieldString" : "ValueOfFieldInteger",
        value);
    ASSERT_EQ(call("WriteTable"), 0);
  }
  // The register sends to the OFD at port, as a user sets it with the wizard and the gear.
  void sendTo(quint16 port) {
    set("Password", std::int32_t(30));
    writeOfdLink(1, QStringLiteral("127.0.0.1"));
    writeOfdLink(2, std::int32_t(port));
    // The address is written to the register's table first, and only then is network mode switched
    // on in the settings.
    device.writeSettings("[OFD]\nMode=network\n");
  }
  int waiting() {
    EXPECT_EQ(call("FNGetUnconfirmedDocCount"), 0);
    return get("DocumentCount");
  }
  bool drained() {
    return QTest::qWaitFor([this] { return waiting() == 0; }, Patience);
  }
  QString latestExchange() {
    set("TableNumber", std::int32_t(20));
    set("RowNumber", std::int32_t(1));
    set("FieldNumber", std::int32_t(8));
    // Table 20, row 1, field 8 holds the latest exchange message, which the failure messages
    // print.
    EXPECT_EQ(call("ReadTable"), 0);
    return text("ValueOfFieldString");
  }
  void sell(int receipts) {
    for (int i = 0; i < receipts; ++i) {
      set("Price", Currency::fromString(u"25"));
      set("Quantity", 1.0);
      set("Department", std::int32_t(1));
      set("Tax1", std::int32_t(1));
      set("StringForPrinting", QStringLiteral("Товар"));
      ASSERT_EQ(call("Sale"), 0);
      set("Summ1", Currency::fromString(u"25"));
      ASSERT_EQ(call("CloseCheck"), 0);
    }
  }
  // The documents the OFD received, as its log has them.
  std::vector<QJsonObject> received() {
    QFile file(log);
    std::vector<QJsonObject> documents;
    if (!file.open(QIODevice::ReadOnly)) return documents;
    // Blank lines are skipped. A missing log gives an empty list.
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.isEmpty()) documents.push_back(QJsonDocument::fromJson(line).object());
    return documents;
  }
};

TEST_F(NetworkOfdFlow, AShiftsDocumentsArriveInOrderAndTheQueueEmpties) {
  OfdProcess ofd(OfdProgram, {QStringLiteral("--log"), log});
  ASSERT_NE(ofd.port(), 0) << ofd.errors();
  sendTo(ofd.port());
  ASSERT_EQ(call("OpenSession"), 0);
  sell(3);
  ASSERT_EQ(call("PrintReportWithCleaning"), 0);
  ASSERT_EQ(call("FNGetStatus"), 0);
  const int last = get("DocumentNumber");
  ASSERT_TRUE(drained()) << latestExchange().toStdString();

  const auto documents = received();
  ASSERT_FALSE(documents.empty());
  // The log may start before this shift, so numbering is counted from its first entry.
  const int first = documents.front().value(QStringLiteral("documentNumber")).toInt();
  // With consecutive numbers, this count rules out both duplicates and gaps.
  ASSERT_EQ(int(documents.size()), last - first + 1) << "each document once";
  std::vector<int> types;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const QJsonObject& document = documents[i];
    EXPECT_EQ(document.value(QStringLiteral("documentNumber")).toInt(), first + int(i));
    // A default of -1 makes a missing answer code fail the check instead of reading as 0.
    EXPECT_EQ(document.value(QStringLiteral("answerCode")).toInt(-1), 0);
    EXPECT_TRUE(document.value(QStringLiteral("problems")).toArray().isEmpty())
        << QJsonDocument(document).toJson().toStdString();
    types.push_back(document.value(QStringLiteral("documentType")).toInt());
  }
  // The shift's opening, three receipts and its closing end the queue.
  ASSERT_GE(types.size(), 5u);
  EXPECT_EQ(std::vector<int>(types.end() - 5, types.end()), (std::vector<int>{2, 3, 3, 3, 5}));

  set("DocumentNumber", std::int32_t(last));
  ASSERT_EQ(call("FNGetOFDTicketByDocNumber"), 0);
  EXPECT_EQ(valueToBytes(driver->getProperty("FiscalSignOFD")).size(), 18);
  EXPECT_TRUE(latestExchange().endsWith(QStringLiteral("квитанция ОФД на ФД %1").arg(last)));
}

TEST_F(NetworkOfdFlow, WithTheServerStoppedTheDocumentsWaitAndSayWhyThenGo) {
  quint16 port = 0;
  {
    OfdProcess ofd(OfdProgram, {QStringLiteral("--log"), log});
    ASSERT_NE(ofd.port(), 0) << ofd.errors();
    port = ofd.port();
    sendTo(port);
    ASSERT_TRUE(drained()) << latestExchange().toStdString();
    EXPECT_EQ(ofd.stop(), 0);
  }
  ASSERT_EQ(call("OpenSession"), 0);
  sell(1);
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return latestExchange().contains(QStringLiteral("ОФД отклонил соединение")); },
      Patience))
      << latestExchange().toStdString();
  EXPECT_EQ(waiting(), 2) << "the shift's opening and the receipt";
  ASSERT_EQ(call("FNGetInfoExchangeStatus"), 0);
  EXPECT_EQ(get("InfoExchangeStatus") & 1, 0) << "not connected";

  // The third argument binds the new server to the saved port, so the register's settings still
  // point at it.
  OfdProcess again(OfdProgram, {QStringLiteral("--log"), log},
                   QStringLiteral("127.0.0.1:%1").arg(port));
  ASSERT_EQ(again.port(), port) << again.errors();
  ASSERT_TRUE(drained()) << latestExchange().toStdString();
  ASSERT_EQ(call("FNGetInfoExchangeStatus"), 0);
  EXPECT_EQ(get("InfoExchangeStatus") & 1, 1);
}

}  // namespace
