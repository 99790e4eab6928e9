/*
 * Runs a shift on the embedded virtual register through the control, then checks the receipt
 * database the control builds from the register's storage. The register's state and the database
 * folder sit in a clean profile for each test. Each fixture test first records one sale, one sale
 * return and one purchase, then queries and walks, finds, or reprints the documents of that shift.
 * Failures are read from the method's result code and the ResultCodeDescription property. A
 * separate test checks how storage operation types map to the database's DBDocType numbers.
 */
#include "ControlTestSupport.h"
#include "ReceiptArchive.h"
#include "ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The control's receipt database over the embedded register's storage.
class ReceiptDatabaseOnRegister : public ::testing::Test {
 protected:
  // The register's state and the databases in the test's own folder, before the control
  // reads its settings.
  static bool prepare(const CleanProfile& profile) {
    // Members are initialised in declaration order: profile, then prepared, then control. So this
    // static call writes ferox.ini before FeroxControl's constructor reads it. Moving `prepared`
    // below `control` would leave the control on default paths.
    QSettings settings(profile.path("ferox.ini"), QSettings::IniFormat);
    settings.setValue("Connection/EmbeddedStateDir", profile.path("register"));
    settings.setValue("ReceiptDatabase/Path", profile.path("receipts"));
    settings.sync();
    // mkpath returns true when the folder already exists and false only when it cannot be made.
    return QDir().mkpath(profile.path("receipts"));
  }

  // Every method returns its result code, and 0 is success throughout these tests.
  std::int32_t call(const char* method) { return control.callMethod(method); }
  QString text(const char* name) { return valueToText(control.getProperty(name)); }
  int number(const char* name) { return valueToInt(control.getProperty(name)); }

  // A receipt of one line, paid exactly in cash.
  void receipt(const char* operation, const char* amount) {
    // The same Currency is both the price of the single line and the cash in Summ1, so "100.00"
    // gives a receipt of 100 paid with exactly 100.
    const Currency sum = Currency::fromString(QString::fromLatin1(amount));
    control.setProperty("Price", sum);
    control.setProperty("Quantity", 1.0);
    control.setProperty("Department", 1);
    control.setProperty("StringForPrinting", QStringLiteral("Товар"));
    // operation is the method that opens the receipt kind (Sale, ReturnSale or Buy), and it is
    // streamed so a failure names it. An ASSERT in a void helper returns only from the helper, not
    // from the test.
    ASSERT_EQ(call(operation), 0) << operation;
    control.setProperty("Summ1", sum);
    ASSERT_EQ(call("CloseCheck"), 0);
  }

  // The order is fixed and the walk test depends on it: the shift opening, then a sale of 100, a
  // return of 10 and a purchase of 5.
  void makeShift() {
    ASSERT_EQ(call("OpenSession"), 0);
    receipt("Sale", "100.00");
    receipt("ReturnSale", "10.00");
    receipt("Buy", "5.00");
  }

  QString receiptTape() {
    // The embedded register prints into receipt-tape.txt inside its state folder. A missing file
    // gives an expectation failure and empty text, because EXPECT lets the helper still return.
    QFile tape(profile.path("register") + "/receipt-tape.txt");
    EXPECT_TRUE(tape.open(QIODevice::ReadOnly));
    return QString::fromUtf8(tape.readAll());
  }

  CleanProfile profile;
  bool prepared = prepare(profile);
  FeroxControl control;
};

TEST_F(ReceiptDatabaseOnRegister, AShiftIsFilledFromTheArchiveAndWalkedInOrder) {
  makeShift();
  // With SerialNumber and DBFilePath empty, the control uses the connected storage and the
  // ReceiptDatabase/Path folder. The last check shows that SerialNumber is filled in afterwards.
  control.setProperty("SerialNumber", QString());
  control.setProperty("DBFilePath", QString());
  control.setProperty("SessionNumber", 1);
  ASSERT_EQ(call("DBQueryDocumentsInSession"), 0) << text("ResultCodeDescription").toStdString();

  struct Seen {
    int dbDocType;
    QString total;
  };
  std::vector<Seen> seen;
  // Each successful call loads one document's properties into the control. A nonzero code ends the
  // walk.
  while (call("DBGetNextDocument") == 0) {
    EXPECT_EQ(number("SessionNumber"), 1);
    EXPECT_FALSE(text("StringForPrinting").isEmpty());
    seen.push_back({number("DBDocType"), text("Summ1")});
  }
  // The walk must end because the documents ran out, not on some other error.
  EXPECT_EQ(number("ResultCode"), result::ReceiptDatabaseNoMoreDocuments);
  // The shift's opening is found but is no receipt; purchase and sale return keep the
  // pages' numbering, not the storage's.
  ASSERT_EQ(seen.size(), 4u);
  // Expected order: the opening (0), the sale (1), the return (3), the purchase (2). dbDocTypeOf
  // maps storage types 2 and 3 to 3 and 2.
  EXPECT_EQ(seen[0].dbDocType, 0);
  EXPECT_EQ(seen[1].dbDocType, 1);
  EXPECT_EQ(seen[2].dbDocType, 3);
  EXPECT_EQ(seen[3].dbDocType, 2);
  // Comparing as Currency avoids depending on how Summ1 is formatted, for example "100.00" against
  // "100".
  EXPECT_EQ(Currency::fromString(seen[1].total), Currency::fromString(u"100"));
  EXPECT_EQ(Currency::fromString(seen[3].total), Currency::fromString(u"5"));

  // ClearResult resets the end-of-data code that the walk left behind.
  EXPECT_EQ(call("ClearResult"), 0);
  EXPECT_EQ(number("ResultCode"), 0);
  // The database file is named after the storage's serial number inside the configured folder.
  EXPECT_TRUE(QFile::exists(profile.path("receipts/") + text("SerialNumber") + ".db"));
}

TEST_F(ReceiptDatabaseOnRegister, ADocumentIsFoundAsTheStorageKeepsItAndReprintedAsACopy) {
  makeShift();
  control.setProperty("DocumentNumber", 0);
  // With DocumentNumber at 0, FNGetStatus leaves the last document's number in DocumentNumber.
  // That is the purchase, which is why DBDocType is 2 below.
  ASSERT_EQ(call("FNGetStatus"), 0);
  const int last = number("DocumentNumber");
  control.setProperty("DocumentNumber", last);
  // The storage's own copy of the document gives the fiscal sign that the database lookup must
  // reproduce.
  ASSERT_EQ(call("FNFindDocument"), 0);
  const QString sign = text("FiscalSignAsString");

  control.setProperty("SerialNumber", QString());
  control.setProperty("DocumentNumber", last);
  // The same number finds the same document in the database, so the database is keyed by the
  // storage's document numbers.
  ASSERT_EQ(call("DBFindDocument"), 0);
  EXPECT_EQ(text("FiscalSignAsString"), sign);
  EXPECT_EQ(number("DBDocType"), 2);

  control.setProperty("SerialNumber", QString());
  control.setProperty("DocumentNumber", last);
  ASSERT_EQ(call("DBPrintDocument"), 0);
  const QString tape = receiptTape();
  // The test expects the copy marker twice and the reprinted fiscal sign after the first marker.
  EXPECT_EQ(tape.count("КОПИЯ"), 2) << "the copy is marked where it begins and ends";
  EXPECT_GT(tape.lastIndexOf(sign), tape.indexOf("КОПИЯ")) << "the document's text is reprinted";
  EXPECT_EQ(text("FiscalSignAsString"), sign);

  // A number 100 past the last document gives FNNoData rather than a database failure.
  control.setProperty("DocumentNumber", last + 100);
  EXPECT_EQ(call("DBFindDocument"), result::FNNoData);
}

TEST_F(ReceiptDatabaseOnRegister, AMissingFolderOrFileIsReportedAndNothingIsCreated) {
  makeShift();
  struct Case {
    const char* what;
    QString folder;
    QString serial;
    const char* said;
  };
  // The first case names a folder that does not exist. The second names the real folder with a
  // serial that has no database file.
  const Case cases[] = {
      {"a mistyped folder", profile.path("recipts"), {}, "папка базы чеков не найдена"},
      {"another storage never seen", profile.path("receipts"), "9999078900001234",
       "файл базы чеков не найден"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control.setProperty("DBFilePath", c.folder);
    control.setProperty("SerialNumber", c.serial);
    control.setProperty("SessionNumber", 1);
    // Both cases return the same code, and only the description tells them apart.
    EXPECT_EQ(call("DBQueryDocumentsInSession"), result::ReceiptDatabaseFailure);
    EXPECT_TRUE(text("ResultCodeDescription").contains(c.said))
        << text("ResultCodeDescription").toStdString();
  }
  // A failed query must create neither the mistyped folder nor an empty database file.
  EXPECT_FALSE(QFileInfo::exists(profile.path("recipts")));
  EXPECT_FALSE(QFileInfo::exists(profile.path("receipts/9999078900001234.db")));
}

// On a fresh install the control's own folder does not exist yet: with no folder named,
// the first query makes it and fills the database there.
TEST_F(ReceiptDatabaseOnRegister, TheControlsOwnFolderIsMadeOnFirstUse) {
  makeShift();
  // This removes the folder that prepare made, so the query has to create it again.
  ASSERT_TRUE(QDir(profile.path("receipts")).removeRecursively());
  control.setProperty("DBFilePath", QString());
  control.setProperty("SerialNumber", QString());
  control.setProperty("SessionNumber", 1);
  EXPECT_EQ(call("DBQueryDocumentsInSession"), 0) << text("ResultCodeDescription").toStdString();
  EXPECT_EQ(call("DBGetNextDocument"), 0) << "the shift's documents are in the new database";
  EXPECT_TRUE(QFileInfo(profile.path("receipts")).isDir());
}

TEST(ReceiptDocTypes, StorageOperationTypesMapToThePagesNumbering) {
  // Storage types 1 and 4 keep their number, while 2 and 3 swap. Type 0 and anything out of range,
  // such as 5, give 0.
  const std::pair<int, int> cases[] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {0, 0}, {5, 0}};
  for (const auto& [storage, page] : cases)
    EXPECT_EQ(receipt_archive::dbDocTypeOf(storage), page) << storage;
}

}  // namespace
