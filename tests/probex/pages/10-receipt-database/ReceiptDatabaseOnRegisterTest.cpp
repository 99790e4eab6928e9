/*
 * Runs the receipt database pages on the embedded register after a real shift of three receipts
 * (sale, sale return, purchase). The tests check the session listing, the control-tape print with
 * its copies and cut, and finding and reprinting one document. The tape is read back from the
 * register's receipt-tape file, and each test counts only the text added after its own action.
 */
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ReportMemo.h"
#include "TfmDB.h"
#include "TfmDBSession.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The receipt database pages on the embedded register after a shift of receipts: the
// control fills its database from the storage's archive on the first query.
class ReceiptDatabaseOnRegisterTest : public PagesOnRegister {
 protected:
  // The database folder must exist before a page is pointed at it.
  ReceiptDatabaseOnRegisterTest() { QDir().mkpath(folder); }

  void makeShift() {
    // A shift must be open before any receipt is sold.
    ASSERT_EQ(Driver().OpenSession(), 0);
    sell("146.90", &TFerox::Sale);
    sell("20.00", &TFerox::ReturnSale);
    sell("5.00", &TFerox::Buy);
  }
  QString tape() const {
    QFile file(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    // A missing or unreadable tape counts as empty text, so counts on it read zero.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  template <class Page>
  void pointAtDatabase(Page& page) {
    field<QLineEdit>(page, "edtDBFilePath").setText(folder);
  }

  QString folder = profile.path(QStringLiteral("receipts"));
};

TEST_F(ReceiptDatabaseOnRegisterTest, TheShiftIsListedAndPrintedAsAControlTape) {
  makeShift();
  RegisteredPage<TfmDBSession> page;
  pointAtDatabase(page);
  clickExpecting(page, "btnSessionSumms");
  const QStringList lines = field<ReportMemo>(page, "Memo").lines();
  // Four documents of three lines and a separator each give 12 lines, with headers at 1, 5 and 9.
  ASSERT_EQ(lines.size(), 12) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines[1].endsWith("КАССОВЫЙ ЧЕК/ПРИХОД"));
  EXPECT_EQ(lines[2], "ИТОГ =146.90");
  EXPECT_TRUE(lines[5].endsWith("КАССОВЫЙ ЧЕК/ВОЗВРАТ ПРИХОДА"));
  EXPECT_TRUE(lines[9].endsWith("КАССОВЫЙ ЧЕК/РАСХОД"));
  EXPECT_EQ(lines[10], "ИТОГ =5.00");

  const qsizetype copiesBefore = tape().count("КОПИЯ");
  clickExpecting(page, "btnPrintKL");
  // Two copy marks per reprinted document, so four documents add eight.
  EXPECT_EQ(tape().count("КОПИЯ") - copiesBefore, 8)
      << "the shift's opening and its three receipts";
}

// "Прервать" takes effect after the document in progress, and the tape printed so far is
// finished: it ends with the register's cut.
TEST_F(ReceiptDatabaseOnRegisterTest, AControlTapeStoppedAfterItsFirstDocumentIsFinished) {
  makeShift();
  RegisteredPage<TfmDBSession> page;
  pointAtDatabase(page);
  const QString before = tape();
  // A zero-delay timer fires only when the print action lets events through, which stops the run
  // while it is under way rather than before it starts.
  QTimer::singleShot(0, &page, [&page] { field<QPushButton>(page, "btnStopPrintKL").click(); });
  clickExpecting(page, "btnPrintKL");
  const QString printed = tape().mid(before.size());
  EXPECT_EQ(printed.count("КОПИЯ"), 2) << "the shift's opening alone";
  EXPECT_TRUE(printed.trimmed().endsWith(QStringLiteral("отрезка - - - - - - - - -✂")) ||
              printed.trimmed().endsWith(QStringLiteral("отрезка ------------------✂")))
      << printed.right(200).toStdString();
}

TEST_F(ReceiptDatabaseOnRegisterTest, ADocumentIsFoundAndReprinted) {
  makeShift();
  TDriver& driver = Driver();
  // The status read refreshes DocumentNumber, so the last document's number can be looked up for
  // its fiscal sign.
  ASSERT_EQ(driver.FNGetStatus(), 0);
  const int last = driver.DocumentNumber();
  driver.setDocumentNumber(last);
  ASSERT_EQ(driver.FNFindDocument(), 0);
  const QString sign = driver.FiscalSignAsString();

  RegisteredPage<TfmDB> page;
  pointAtDatabase(page);
  field<QLineEdit>(page, "edtDocumentNumber").setText(QString::number(last));
  clickExpecting(page, "btnFindDocument");
  EXPECT_EQ(field<QLineEdit>(page, "edtFiscalSign").text(), sign);
  EXPECT_FALSE(field<ReportMemo>(page, "Memo").lines().isEmpty());
  clickExpecting(page, "btnPrintDocument");
  EXPECT_EQ(field<QLineEdit>(page, "edtFiscalSign").text(), sign);
  // The reprint of one document adds two copy marks.
  EXPECT_EQ(tape().count("КОПИЯ"), 2);
}

}  // namespace
