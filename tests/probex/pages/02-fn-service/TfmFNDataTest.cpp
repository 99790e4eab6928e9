/*
 * Checks the page that reads, prints, sends and lists fiscal storage documents, using a recording
 * driver and a hook for the range dialog. The single-document actions write RequestDocumentType
 * and ShowTagNumber before reading or printing, and the page shows the result in the Memo. TLV
 * reads repeat until the driver returns an error. The list is filled on a worker thread:
 * FNGetStatus gives the count shown in the range dialog, then FNFindDocument runs once per number.
 * When the list is done, the first row is selected and read. While it runs, the update button
 * becomes its stop button and the other controls are disabled.
 */
#include "DriverBusyGate.h"
#include "FNServicePageFixture.h"
#include "TfmFNData.h"
#include "TfmSelectFNDocumentRange.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <atomic>

namespace {

// Answers the range dialog with the range the test sets, and keeps the last number shown.
class RangeAnswers {
 public:
  // The hook is static on the dialog class, so the previous one is kept and put back on
  // destruction; tests therefore do not leak their answers into each other.
  RangeAnswers() {
    previous_ = TfmSelectFNDocumentRange::setHook([this](int last) {
      shown << last;
      // An empty answer stands for a cancelled dialog.
      return answer;
    });
  }
  ~RangeAnswers() { TfmSelectFNDocumentRange::setHook(std::move(previous_)); }

  std::optional<TfmSelectFNDocumentRange::Range> answer;
  // The last document numbers the page passed to the dialog, in call order.
  QList<int> shown;

 private:
  TfmSelectFNDocumentRange::Hook previous_;
};

class TfmFNDataTest : public FNServicePageTest<TfmFNData> {
 protected:
  // TLV reads return 0, 0 and then 8, giving two data chunks before the error ends the loop.
  TfmFNDataTest() {
    driver().on("FNGetStatus").sets("DocumentNumber", 12);
    driver()
        .on("FNGetDocumentAsString")
        .sets("StringForPrinting", QStringLiteral("ЧЕК\nИТОГ =100.00"));
    driver().on("FNPrintDocument").sets("StringForPrinting", QStringLiteral("ПЕЧАТЬ"));
    driver().on("FNRequestFiscalDocumentTLV").sets("DocumentType", 3).sets("DataLength", 120);
    driver()
        .on("FNReadFiscalDocumentTLV")
        .returns({0, 0, 8})
        .setsInTurn("TLVData", {QByteArray::fromHex("f00306006140622e7275"),
                                QByteArray::fromHex("3c08010003")});
  }
  // The tree that holds one row per document found.
  QTreeWidget& list() { return field<QTreeWidget>("lvDocuments"); }
  // Reading has ended only once the gate is free and the button shows its update caption again,
  // because the caption switches back only after the worker has ended.
  bool readingEnded() {
    return QTest::qWaitFor(
        [this] {
          return !DriverBusyGate::heldBy() &&
                 field<QPushButton>("btnUpdateDocuments").text() == "Обновить список";
        },
        WorkerPatience);
  }
  // Three documents: a shift opening, a receipt of income and a shift closing.
  void answerDocuments() {
    // Each FNFindDocument call takes the next value of every in-turn list, so the three calls
    // describe three different documents.
    driver()
        .on("FNFindDocument")
        .setsInTurn("DocumentType", {2, 3, 5})
        .setsInTurn("OperationType", {0, 1, 0})
        .setsInTurn("Summ1",
                    {Currency::fromString(u"0"), Currency::fromString(u"250.5"), Currency()})
        .setsInTurn("SessionNumber", {14, 14, 14})
        .setsInTurn("FiscalSignAsString",
                    {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333")})
        .sets("Date", QDateTime(QDate(2026, 12, 13), QTime(0, 0)))
        .sets("Time", QDateTime(QDate(1899, 12, 30), QTime(9, 5, 7)));
  }
  // Collects the text of every column of one top-level row, for comparing whole rows at once.
  QStringList row(int index) {
    QStringList texts;
    const QTreeWidgetItem* item = list().topLevelItem(index);
    for (int column = 0; column < item->columnCount(); ++column) texts << item->text(column);
    return texts;
  }

  // Installed for every test so the range dialog never opens for real.
  RangeAnswers ranges;
};

TEST_F(TfmFNDataTest, EachActionSetsItsPropertiesInOrderAndShowsWhatTheStorageGave) {
  // The two request properties written before each read or print of a document.
  const QStringList request = {"RequestDocumentType=0", "ShowTagNumber=true"};
  const struct {
    const char* button;
    QStringList journal;
    QStringList memo;
    const char* number;  // the number field afterwards
  } cases[] = {
      {"btnReadDocument",
       request + QStringList{"DocumentNumber=17", "FNGetDocumentAsString()"},
       {"ЧЕК", "ИТОГ =100.00"},
       "17"},
      {"btnReadLastDocument",
       QStringList{"FNGetStatus()"} + request + request +
           QStringList{"DocumentNumber=12", "FNGetDocumentAsString()"},
       {"ЧЕК", "ИТОГ =100.00"},
       "12"},
      {"btnPrintDocument",
       request + QStringList{"DocumentNumber=17", "FNPrintDocument()"},
       {"ПЕЧАТЬ"},
       "17"},
      {"btnPrintLastDocument",
       QStringList{"FNGetStatus()"} + request +
           QStringList{"DocumentNumber=12", "FNPrintDocument()"},
       {"ПЕЧАТЬ"},
       "17"},
      {"btnRequestDocumentTLV",
       {"DocumentNumber=17", "FNRequestFiscalDocumentTLV()"},
       {"Тип документа: 3", "Длина док-та: 120"},
       "17"},
      {"btnReadDocumentTLV",
       {"DocumentNumber=17", "FNReadFiscalDocumentTLV()", "FNReadFiscalDocumentTLV()",
        "FNReadFiscalDocumentTLV()"},
       {"F0 03 06 00 61 40 62 2E 72 75 3C 08 01 00 03 "},
       "17"},
  };
  // Each button starts from document number 17 and an old Memo text, so the checks below show the
  // Memo replaced and whether the number field changed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The number field is read again for each case because the last-document buttons take their
    // number from FNGetStatus instead.
    setText("edtDocumentNumber", "17");
    field<QPlainTextEdit>("Memo").setPlainText("прежнее");
    driver().clearJournal();
    click(c.button);
    // Reading the last document writes the request pair twice and then shows document 12, while
    // printing the last one writes it once and leaves the field at 17.
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
    // The two TLV chunks are shown on one line as uppercase hex pairs, each pair followed by a
    // space, and the third read's error ends the loop without an error message.
    EXPECT_EQ(memoLines(), c.memo);
    EXPECT_EQ(field<QLineEdit>("edtDocumentNumber").text(), c.number);
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(TfmFNDataTest, AFailedPrintOrReadLeavesOnlyWhatCameBeforeIt) {
  // A failed print clears the Memo and adds nothing to it.
  driver().on("FNPrintDocument").returns({8});
  // The first TLV chunk arrives and the second read fails, so only the first chunk is shown.
  driver().on("FNReadFiscalDocumentTLV").returns({0, 3});
  setText("edtDocumentNumber", "5");
  field<QPlainTextEdit>("Memo").setPlainText("прежнее");
  click("btnPrintDocument");
  EXPECT_TRUE(memoLines().isEmpty());
  driver().clearJournal();
  click("btnReadDocumentTLV");
  EXPECT_EQ(driver().calls(),
            (QStringList{"FNReadFiscalDocumentTLV()", "FNReadFiscalDocumentTLV()"}));
  EXPECT_EQ(memoLines(), QStringList{"F0 03 06 00 61 40 62 2E 72 75 "});
  driver().clearJournal();
  // 4294967296 is 2 to the 32nd, one more than the largest 32-bit unsigned value, so it is refused
  // with the test's only error and no driver call.
  setText("edtDocumentNumber", "4294967296");
  click("btnReadDocument");
  EXPECT_TRUE(driver().calls().isEmpty()) << "a number past 32 bits is refused before any call";
  EXPECT_EQ(errors.messages.size(), 1);
}

// Reading with nothing requested is a step out of order, not a failure of the storage: the
// memo names the button that comes first.
TEST_F(TfmFNDataTest, ReadingWithNothingRequestedSaysWhatToPressFirst) {
  // Error 8 on the very first read means nothing was requested, so the Memo explains which button
  // to press and no error is shown.
  driver().on("FNReadFiscalDocumentTLV").returns({8});
  click("btnReadDocumentTLV");
  EXPECT_EQ(memoLines(),
            QStringList{"Документ не запрошен: сначала нажмите «Запросить фиск. документ в "
                        "TLV»"});
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(TfmFNDataTest, TypedRecordsAreSentWholeOrNotAtAll) {
  // The hex lines of the Memo are joined into one byte array, so a record may span lines.
  field<QPlainTextEdit>("Memo").setPlainText("F0 03 06 00 61 40 62 2E 72 75\n3C 08 01 00 03");
  click("btnSendTLV");
  EXPECT_EQ(driver().calls(), QStringList{"FNSendTLV()"});
  EXPECT_EQ(valueToBytes(driver().value("TLVData")),
            QByteArray::fromHex("f00306006140622e72753c08010003"));
  driver().clearJournal();
  click("btnSendTLVOperation");
  EXPECT_EQ(driver().calls(), QStringList{"FNSendTLVOperation()"});

  // A record cut off before its end, a lone trailing digit and a non-hex digit each give one
  // error, and nothing is sent.
  for (const char* typed : {"F0 03 06 00 61 40 62", "F0 03 01 00 4", "F0 03 01 00 4G"}) {
    SCOPED_TRACE(typed);
    driver().clearJournal();
    errors.messages.clear();
    field<QPlainTextEdit>("Memo").setPlainText(typed);
    click("btnSendTLV");
    EXPECT_TRUE(driver().calls().isEmpty());
    EXPECT_EQ(errors.messages.size(), 1);
  }
}

TEST_F(TfmFNDataTest, TheMemoIsSavedUnderTheDocumentsName) {
  QTemporaryDir folder;
  // The dialog proposes a name built from the document number, 17 giving Doc17.hex, and the answer
  // here writes into the temporary folder.
  files.answer = folder.filePath("Doc17.hex");
  setText("edtDocumentNumber", "17");
  field<QPlainTextEdit>("Memo").setPlainText("F0 03\n01 00");
  click("btnSaveToFile");
  ASSERT_EQ(files.asked.size(), 1);
  EXPECT_EQ(files.asked[0].fileName, "Doc17.hex");
  EXPECT_EQ(files.asked[0].filter, "Hex files (*.hex);;Все файлы (*.*)");
  QFile saved(*files.answer);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file holds the Memo lines, each ending in a newline, so the last line gets one too.
  EXPECT_EQ(saved.readAll(), "F0 03\n01 00\n");
}

TEST_F(TfmFNDataTest, TheListIsReadOnTheWorkerAndItsFirstDocumentShown) {
  answerDocuments();
  // With 3 documents in the storage, the range dialog is shown 3 as the last number.
  driver().on("FNGetStatus").sets("DocumentNumber", 3);
  ranges.answer = TfmSelectFNDocumentRange::Range{1, 3};
  driver().clearJournal();
  click("btnUpdateDocuments");
  ASSERT_TRUE(readingEnded());
  EXPECT_EQ(ranges.shown, QList<int>{3});
  ASSERT_EQ(list().topLevelItemCount(), 3);
  // The opening and closing rows show the session number in the type column and a dash for the
  // sum; the receipt shows its sum with two decimals.
  EXPECT_EQ(row(0), (QStringList{"1", "13.12.2026 09:05:07", "откр. смены №14", "-", "111"}));
  EXPECT_EQ(row(1), (QStringList{"2", "13.12.2026 09:05:07", "чек прихода", "250.50", "222"}));
  EXPECT_EQ(row(2), (QStringList{"3", "13.12.2026 09:05:07", "закр. смены №14", "-", "333"}));
  EXPECT_EQ(field<QLabel>("lblDocuments").text(), "Документы ФН:");
  // The three finds run on the worker; the last four entries come from selecting the first row,
  // which reads document 1 as a string.
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"FNGetStatus()", "DocumentNumber=1", "FNFindDocument()",
                         "DocumentNumber=2", "FNFindDocument()", "DocumentNumber=3",
                         "FNFindDocument()", "RequestDocumentType=0", "ShowTagNumber=true",
                         "DocumentNumber=1", "FNGetDocumentAsString()"}))
      << "the first row is selected and shown";
  EXPECT_EQ(field<QLineEdit>("edtDocumentNumber").text(), "1");
  EXPECT_TRUE(field<QPushButton>("btnReadDocument").isEnabled());

  driver().clearJournal();
  // Changing the current row reads that document at once and puts its number in the field.
  list().setCurrentItem(list().topLevelItem(1));
  EXPECT_EQ(driver().calls(), QStringList{"FNGetDocumentAsString()"});
  EXPECT_EQ(field<QLineEdit>("edtDocumentNumber").text(), "2");
}

TEST_F(TfmFNDataTest, AnUpsideDownOrCancelledRangeReadsNothing) {
  answerDocuments();
  // A reversed range still starts the worker, which ends without finding anything.
  ranges.answer = TfmSelectFNDocumentRange::Range{5, 3};
  click("btnUpdateDocuments");
  ASSERT_TRUE(readingEnded());
  EXPECT_EQ(list().topLevelItemCount(), 0);
  EXPECT_EQ(driver().callCount("FNFindDocument"), 0);
  // A cancelled dialog starts no worker, so the gate is already free right after the click.
  ranges.answer.reset();
  click("btnUpdateDocuments");
  EXPECT_FALSE(DriverBusyGate::heldBy().has_value());
  EXPECT_EQ(driver().callCount("FNFindDocument"), 0);
}

// A document the storage does not find ends the reading: those before it are listed.
TEST_F(TfmFNDataTest, AFailedReadEndsTheListWithTheDocumentsBeforeIt) {
  answerDocuments();
  // The second find fails with 8, which ends the reading with one row listed and no third find.
  driver().on("FNFindDocument").returns({0, 8});
  ranges.answer = TfmSelectFNDocumentRange::Range{1, 3};
  click("btnUpdateDocuments");
  ASSERT_TRUE(readingEnded());
  EXPECT_EQ(list().topLevelItemCount(), 1);
  EXPECT_EQ(driver().callCount("FNFindDocument"), 2);
}

TEST_F(TfmFNDataTest, TheSameButtonStopsTheReadingAndOnlyItWorksMeanwhile) {
  answerDocuments();
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  // The first find blocks until released, which keeps the worker busy while the test checks the
  // buttons.
  driver().on("FNFindDocument").does([&](RecordingDriver&) {
    entered = true;
    while (!release) QThread::msleep(1);
  });
  ranges.answer = TfmSelectFNDocumentRange::Range{1, 3};
  click("btnUpdateDocuments");
  ASSERT_TRUE(QTest::qWaitFor([&] { return entered.load(); }, WorkerPatience));
  EXPECT_EQ(field<QPushButton>("btnUpdateDocuments").text(), "Прервать");
  EXPECT_TRUE(field<QPushButton>("btnUpdateDocuments").isEnabled());
  for (const char* other : {"btnReadDocument", "btnSendTLV", "btnSaveToFile"})
    EXPECT_FALSE(field<QPushButton>(other).isEnabled()) << other;
  // The second click on the same button asks the worker to stop; the find in progress still
  // completes and its row is kept.
  click("btnUpdateDocuments");
  release = true;
  ASSERT_TRUE(readingEnded());
  EXPECT_EQ(driver().callCount("FNFindDocument"), 1);
  EXPECT_EQ(list().topLevelItemCount(), 1);
  EXPECT_TRUE(field<QPushButton>("btnReadDocument").isEnabled());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST(TfmSelectFNDocumentRangeTest, TheRangeRunsFromOneToTheLastAndItsArrowsWaitForAnOrderedRange) {
  // Built with 12 documents, the dialog's range starts at 1 to 12.
  TfmSelectFNDocumentRange dialog(12);
  EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "В ФН доступно 12 документов");
  auto* first = dialog.findChild<QSpinBox*>("seFirst");
  auto* last = dialog.findChild<QSpinBox*>("seLast");
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->minimum(), 1);
  EXPECT_EQ(last->maximum(), 12);
  EXPECT_EQ(dialog.range().first, 1);
  EXPECT_EQ(dialog.range().last, 12);
  // First set to 10 and last to 5 make the range reversed, and the arrow steps below must leave
  // both values unchanged.
  first->setValue(10);
  last->setValue(5);
  first->stepBy(1);
  last->stepBy(-1);
  EXPECT_EQ(first->value(), 10) << "an arrow is refused while the range is upside down";
  EXPECT_EQ(last->value(), 5);
  // Once last is 11 the range is ordered again, so the arrows work: last steps to 12 and first
  // steps down to 9.
  last->setValue(11);
  last->stepBy(1);
  first->stepBy(-1);
  EXPECT_EQ(dialog.range().first, 9);
  EXPECT_EQ(dialog.range().last, 12);
}

}  // namespace
