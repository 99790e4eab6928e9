/*
 * Implements the sales fixture's helpers. Each helper builds the property set for one command,
 * sends it through run() with the administrator's password, and returns the result code or reads
 * the answer from the caller. advanceClock edits the stored clock offset directly in the
 * register's database, between a teardown and restart(). documentRecords walks a stored document
 * block by block.
 */
#include "SalesFixture.h"

#include <sqlite3.h>

#include <QDir>

using P = PropertyId;

// Parses decimal text such as "21.64" with Currency::fromString; the text must be Latin-1.
Currency money(const char* text) { return Currency::fromString(QString::fromLatin1(text)); }

std::int32_t SalesTest::run(const char* method, wire::Properties inputs) {
  // Every helper goes through here, so every command carries the credentials that asAdmin adds.
  return result(method, asAdmin(std::move(inputs)));
}

void SalesTest::openShift() { ASSERT_EQ(run("OpenSession"), 0); }

std::int32_t SalesTest::fnSale(const QString& name) {
  return run("FNOperation", {{P::CheckType, std::int32_t(1)},
                             {P::Price, money("100")},
                             {P::Quantity, 1.0},
                             {P::Tax1, std::int32_t(1)},
                             {P::PaymentTypeSign, std::int32_t(4)},
                             {P::PaymentItemSign, std::int32_t(1)},
                             {P::StringForPrinting, name}});
}

std::int32_t SalesTest::item(const char* method, const char* price, double quantity,
                             std::int32_t department, std::int32_t tax) {
  return run(method, {{P::Price, money(price)},
                      {P::Quantity, quantity},
                      {P::Department, department},
                      {P::Tax1, tax},
                      {P::StringForPrinting, QStringLiteral("Товар")}});
}

// Only cash and card are paid; the third and fourth payment sums are always zero.
std::int32_t SalesTest::close(const char* cash, const char* card, double discountPercent) {
  return run("CloseCheck", {{P::Summ1, money(cash)},
                            {P::Summ2, money(card)},
                            {P::Summ3, Currency()},
                            {P::Summ4, Currency()},
                            {P::DiscountOnCheck, discountPercent},
                            {P::StringForPrinting, QStringLiteral("Спасибо")}});
}

int SalesTest::mode() {
  EXPECT_EQ(run("GetShortECRStatus"), 0);
  return caller.ECRMode();
}

// A failed read is recorded with EXPECT, but the caller's current contents are still returned and
// the test goes on.
Currency SalesTest::cashRegister(int number) {
  EXPECT_EQ(run("GetCashReg", {{P::RegisterNumber, std::int32_t(number)}}), 0);
  return caller.ContentsOfCashRegister();
}

std::int32_t SalesTest::operationRegister(int number) {
  EXPECT_EQ(run("GetOperationReg", {{P::RegisterNumber, std::int32_t(number)}}), 0);
  return caller.ContentsOfOperationRegister();
}

Currency SalesTest::subtotal() {
  EXPECT_EQ(run("CheckSubTotal"), 0);
  return caller.Summ1();
}

void SalesTest::advanceClock(qint64 seconds) {
  // The session and device are dropped before the database is opened, and restart() brings them
  // back afterwards, so the register starts from the edited offset.
  session.reset();
  device.reset();
  sqlite3* db = nullptr;
  const QByteArray path = QDir(folder.path()).filePath(QStringLiteral("register.db")).toUtf8();
  ASSERT_EQ(sqlite3_open(path.constData(), &db), SQLITE_OK);
  // The offset is in milliseconds and is cast to an integer before the sum; advancing 60 seconds
  // adds 60000.
  const QByteArray sql = QStringLiteral(
                             "UPDATE state SET value = CAST(value AS INTEGER) + %1 "
                             "WHERE key = 'clock/offsetMs'")
                             .arg(seconds * 1000)
                             .toUtf8();
  EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  restart();
}

std::vector<fiscal::TlvRecord> documentRecords(SalesTest& test, std::int32_t number) {
  EXPECT_EQ(test.run("FNRequestFiscalDocumentTLV", {{PropertyId::DocumentNumber, number}}), 0);
  std::vector<fiscal::TlvRecord> records;
  // The loop reads until the first non-zero answer, whatever that code is.
  while (test.run("FNReadFiscalDocumentTLV") == 0) {
    const auto parsed = fiscal::TlvReader::parse(test.caller.TLVData());
    // Each block must hold exactly one record; a block that fails to parse is reported and adds
    // nothing.
    EXPECT_TRUE(parsed && parsed->size() == 1);
    if (parsed) records.insert(records.end(), parsed->begin(), parsed->end());
  }
  return records;
}
