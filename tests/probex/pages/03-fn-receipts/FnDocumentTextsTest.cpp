/*
 * Checks the text helpers behind the FN document pages. They cover document kind names with their
 * operation or shift, how those names pass through the page translator, read progress as a rounded
 * percent, the columns of one document row, the proposed archive file name, and how the save
 * dialog's filter fixes the archive file name and type.
 */
#include "FnDocumentTexts.h"

#include "FeroxError.h"
#include "PageTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(FnDocumentTextsTest, NamesTheKindWithItsOperationOrShift) {
  struct Case {
    int type;
    int operation;
    int session;
    const char* text;
  };
  // Shift reports 2 and 5 append "№" and the shift number. Receipts and corrections combine the
  // kind with the operation's words. An unknown operation (9) leaves a plain "чек", and an unknown
  // type (8) gives "неизв.".
  const Case cases[] = {
      {2, 0, 14, "откр. смены №14"},         {5, 1, 3, "закр. смены №3"},
      {3, 2, 1, "чек возвр. прихода"},       {3, 9, 1, "чек"},
      {31, 1, 1, "чек корр. прихода"},       {41, 4, 1, "БСО корр. возвр. расхода"},
      {1, 1, 1, "регистрация ФН"},           {11, 3, 1, "изм. парам. регистрации"},
      {21, 0, 0, "отч. о тек. сост. расч."}, {8, 0, 0, "неизв."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FNDocumentTypeToStr(c.type, c.operation, c.session), QString::fromUtf8(c.text))
        << c.type;
}

// The kind and the operation are translated apart: an operation's word is one entry
// whatever document it qualifies.
TEST(FnDocumentTextsTest, TheKindAndItsOperationFollowTheInterfaceLanguage) {
  // The translator only prefixes "EN ". The receipt gets two prefixes because kind and operation
  // are translated separately. The shift number is added after translation. Passing {} removes the
  // translator so later tests see plain Russian.
  PageTexts::setTranslator([](const QString& russian) { return "EN " + russian; });
  const QString receipt = FNDocumentTypeToStr(3, 2, 1);
  const QString shift = FNDocumentTypeToStr(2, 0, 14);
  PageTexts::setTranslator({});
  EXPECT_EQ(receipt, QStringLiteral("EN чек EN возвр. прихода"));
  EXPECT_EQ(shift, QStringLiteral("EN откр. смены №14"));
}

TEST(FnDocumentTextsTest, ProgressIsTheRoundedShareOfTheRangeRead) {
  struct Case {
    qint64 first, number, last;
    int percent;
  };
  // The share is number−first+1 of last−first+1, rounded. So 1 of 3 gives 33, 2 of 3 gives 67, and
  // 1 of 200 (0.5) gives 1. A number below first gives 0, and a last below first gives 100.
  const Case cases[] = {{7, 7, 7, 100}, {1, 1, 3, 33}, {1, 2, 3, 67},
                        {1, 1, 200, 1}, {1, 0, 10, 0}, {5, 5, 3, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(rangeProgressPercent(c.first, c.number, c.last), c.percent)
        << c.first << ".." << c.last << " at " << c.number;
}

TEST(FnDocumentTextsTest, ADocumentRowShowsItsSumOnlyForReceiptsAndCorrections) {
  struct Case {
    std::int32_t type, operation, session;
    const char* sum;  // the amount in the row
    QStringList row;
  };
  const QDateTime at(QDate(2026, 12, 13), QTime(9, 5, 7));
  // Receipts, receipt corrections and BSO documents show the sum with two decimals: 1234.5678
  // becomes 1234.57 and 0.005 becomes 0.01. Shift reports and operator confirmations show "-"
  // whatever their sum.
  const Case cases[] = {
      {3, 1, 2, "1234.5678", {"17", "13.12.2026 09:05:07", "чек прихода", "1234.57", "4000000001"}},
      {31, 3, 2, "0.005", {"17", "13.12.2026 09:05:07", "чек корр. расхода", "0.01", "4000000001"}},
      {4, 2, 2, "10", {"17", "13.12.2026 09:05:07", "БСО возвр. прихода", "10.00", "4000000001"}},
      {2, 0, 14, "0", {"17", "13.12.2026 09:05:07", "откр. смены №14", "-", "4000000001"}},
      {7, 0, 0, "5", {"17", "13.12.2026 09:05:07", "подтв. оператора", "-", "4000000001"}},
  };
  for (const Case& c : cases) {
    const TDocumentRec document{.DocNumber = 17,
                                .DocDate = at,
                                .DocType = c.type,
                                .DocOperation = c.operation,
                                .DocSum = Currency::fromString(QString::fromUtf8(c.sum)),
                                .DocSession = c.session,
                                .DocFS = QStringLiteral("4000000001"),
                                .HasOFDTicket = false};
    EXPECT_EQ(documentRowTexts(document), c.row) << c.type;
  }
}

TEST(FnDocumentTextsTest, TheArchiveFileIsNamedAfterTheStorageAndTheRange) {
  // The serial is trimmed and zero-padded to 16 digits, and the first number to two digits, while
  // the last is kept as is. A serial with a non-digit throws FeroxError.
  EXPECT_EQ(proposedArchiveName(QStringLiteral(" 9999078900001234 "), 1, 12),
            QStringLiteral("Arc_9999078900001234_01_12"));
  EXPECT_EQ(proposedArchiveName(QStringLiteral("12345"), 7, 123),
            QStringLiteral("Arc_0000000000012345_07_123"));
  EXPECT_THROW(proposedArchiveName(QStringLiteral("99990789000A"), 1, 2), FeroxError);
}

// The filter chosen in the save dialog decides the kind, whatever the name typed; its
// extension is added once.
TEST(FnDocumentTextsTest, TheArchiveKindFollowsTheChosenFilterAndItsExtensionIsAddedOnce) {
  struct Case {
    const char* chosen;
    int filter;
    const char* written;
    int type;
  };
  // Filter 0 means type 0 and ".crpt", and filter 1 means type 1 and ".txt". A name already ending
  // in the chosen extension, in any letter case, is kept. Any other ending, including the other
  // extension, gets the chosen one appended.
  const Case cases[] = {
      {"/tmp/Arc_1_01_02", 0, "/tmp/Arc_1_01_02.crpt", 0},
      {"/tmp/Arc_1_01_02", 1, "/tmp/Arc_1_01_02.txt", 1},
      {"/tmp/Arc.crpt", 0, "/tmp/Arc.crpt", 0},
      {"/tmp/Arc.CRPT", 0, "/tmp/Arc.CRPT", 0},
      {"/tmp/Arc.txt", 1, "/tmp/Arc.txt", 1},
      {"/tmp/Arc.TXT", 1, "/tmp/Arc.TXT", 1},
      {"/tmp/Arc.txt", 0, "/tmp/Arc.txt.crpt", 0},
      {"/tmp/Arc.crpt", 1, "/tmp/Arc.crpt.txt", 1},
      {"/tmp/Arc.crpt.bak", 0, "/tmp/Arc.crpt.bak.crpt", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen << " " << c.filter);
    const ArchiveTarget target = archiveTarget(QString::fromUtf8(c.chosen), c.filter);
    EXPECT_EQ(target.fileName, QString::fromUtf8(c.written));
    EXPECT_EQ(target.archiveType, c.type);
  }
}

}  // namespace
