/*
 * Drives the archive page through a recording driver to check how it exports a range of documents
 * from the fiscal storage. The page reads the last document number and the serial with
 * FNGetStatus, then a worker thread resets the device, begins the archive read and reads each
 * document. After that, FileName, FNArchiveType and MarkingOnly are written before FNSaveArchive.
 * The tests trace the proposed file name, the driver journal, the percent label, the Stop and Save
 * buttons, and the DriverBusyGate held for the whole run. They also check what a bad range, a
 * cancelled dialog, a failed document or a stop leaves behind.
 */
#include "DriverBusyGate.h"
#include "FNServicePageFixture.h"
#include "TfmFNArchive.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// Every test starts from a driver whose FNGetStatus reports document 42 and a serial with a
// trailing space, and from a file dialog that answers a path named Arc inside a temporary folder.
class TfmFNArchiveTest : public FNServicePageTest<TfmFNArchive> {
 protected:
  TfmFNArchiveTest() {
    driver()
        .on("FNGetStatus")
        .sets("DocumentNumber", 42)
        .sets("SerialNumber", QStringLiteral("9999078900001234 "));
    // The answer is preset so a test that only clicks Save reaches the worker without setting up
    // the dialog itself.
    files.answer = folder.filePath("Arc");
  }
  // Each bound is set on its own spin box; the page checks their order only when Save is clicked.
  void setRange(int first, int last) {
    field<QSpinBox>("seFirstDocumentNumber").setValue(first);
    field<QSpinBox>("seLastDocumentNumber").setValue(last);
  }
  // The export has ended only when the busy gate is released and Save is enabled again, so a test
  // cannot see the final journal or labels while the worker is still running; qWaitFor returns
  // false if WorkerPatience runs out.
  bool exportEnded() {
    return QTest::qWaitFor(
        [this] {
          // Both conditions are needed because the gate and the button are released separately
          // when the worker ends.
          return !DriverBusyGate::heldBy() && field<QPushButton>("btnSaveArchive").isEnabled();
        },
        WorkerPatience);
  }
  QString percent() { return field<QLabel>("lblPercent").text(); }

  // Holds the files of the export and removes them when the test object is destroyed.
  QTemporaryDir folder;
  // Collects the texts of information messages; a successful export adds exactly one.
  InformationAnswers informations;
};

TEST_F(TfmFNArchiveTest, FieldsStartAsDesignedAndTheLastNumberIsReadFromTheStorage) {
  // 2147483647 is the largest int, so the first number accepts any document number the spin box
  // can hold.
  EXPECT_EQ(field<QSpinBox>("seFirstDocumentNumber").maximum(), 2147483647);
  EXPECT_EQ(field<QSpinBox>("seLastDocumentNumber").value(), 1);
  EXPECT_EQ(percent(), "0%");
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  EXPECT_FALSE(field<QCheckBox>("chkIncludeMarkingOnly").isChecked());
  // With download-all checked by default, the notification fields stay disabled until the box is
  // cleared.
  EXPECT_FALSE(field<QLineEdit>("edtFirstNotification").isEnabled())
      << "all notifications by default";
  field<QCheckBox>("chkDownloadAll").setChecked(false);
  EXPECT_TRUE(field<QLineEdit>("edtFirstNotification").isEnabled());
  EXPECT_TRUE(field<QLineEdit>("edtNotificationCount").isEnabled());

  // Reading the last number issues one FNGetStatus and copies its DocumentNumber of 42 into the
  // last field.
  click("btnReadLastNumber");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"FNGetStatus()"});
  EXPECT_EQ(field<QSpinBox>("seLastDocumentNumber").value(), 42);
}

// One row of the export table: the range and marking flag to set, the name and filter index the
// dialog answers, the reads expected between begin and save, and the saved file name, archive type
// and proposed name the page must produce.
struct ExportCase {
  int first, last;
  const char* chosen;
  int filter;  // the position of the filter chosen
  bool markedOnly;
  QStringList reads;
  const char* fileName;
  // 0 for the read report with the crpt filter, 1 for the text listing with the txt filter, as the
  // rows below pair them.
  int archiveType;
  // The serial is trimmed and each bound is padded to two digits: 7 to 7 gives
  // Arc_9999078900001234_07_07.
  const char* proposed;
};

TEST_F(TfmFNArchiveTest, TheRangeIsReadOnTheWorkerThenSavedByTheControl) {
  const ExportCase cases[] = {
      {7,
       7,
       "Arc",
       0,
       false,
       {"DocumentNumber=7", "FNReadArchiveItem()"},
       "Arc.crpt",
       0,
       "Arc_9999078900001234_07_07"},
      {1,
       3,
       "Arc.crpt",
       0,
       true,
       {"DocumentNumber=1", "FNReadArchiveItem()", "DocumentNumber=2", "FNReadArchiveItem()",
        "DocumentNumber=3", "FNReadArchiveItem()"},
       "Arc.crpt",
       0,
       "Arc_9999078900001234_01_03"},
      {2,
       2,
       "Arc.txt",
       1,
       false,
       {"DocumentNumber=2", "FNReadArchiveItem()"},
       "Arc.txt",
       1,
       "Arc_9999078900001234_02_02"},
      // A bare name with the text filter is a text listing, not a read report.
      {2,
       2,
       "Arc",
       1,
       false,
       {"DocumentNumber=2", "FNReadArchiveItem()"},
       "Arc.txt",
       1,
       "Arc_9999078900001234_02_02"},
  };
  // The rows run one after another on the same page, so each starts by clearing the dialog log,
  // the information texts and the driver journal.
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen << " " << c.filter);
    setRange(c.first, c.last);
    field<QCheckBox>("chkIncludeMarkingOnly").setChecked(c.markedOnly);
    // A bare Arc gets the extension of the chosen filter, while Arc.crpt is kept as chosen.
    files.answer = folder.filePath(QString::fromUtf8(c.chosen));
    files.filter = c.filter;
    files.asked.clear();
    informations.texts.clear();
    driver().clearJournal();
    click("btnSaveArchive");
    // The assertion stops this row if the worker does not finish in time, so the journal checks
    // below never read a half-done run.
    ASSERT_TRUE(exportEnded());
    // FNGetStatus runs first for the serial and the reset and begin come before any read; each
    // document then gets its own DocumentNumber write and FNReadArchiveItem, and the save
    // properties follow the last read.
    const QStringList expected =
        QStringList{"FNGetStatus()", "ResetECR()", "FNBeginReadArchive()"} + c.reads +
        QStringList{"FileName=" + folder.filePath(QString::fromUtf8(c.fileName)),
                    QStringLiteral("FNArchiveType=%1").arg(c.archiveType),
                    c.markedOnly ? "MarkingOnly=true" : "MarkingOnly=false", "FNSaveArchive()"};
    EXPECT_EQ(driver().writesAndCalls(), expected);
    // The dialog is asked exactly once per export, with the proposed name and both filters.
    ASSERT_EQ(files.asked.size(), 1);
    EXPECT_EQ(files.asked[0].fileName, c.proposed);
    EXPECT_EQ(files.asked[0].filter,
              "Отчет о считывании ФД (*.crpt);;Отчет о считывании ФД (*.txt)");
    // After a full range the label reads 100%, and Stop is disabled again.
    EXPECT_EQ(percent(), "100%");
    EXPECT_EQ(informations.texts, QStringList{"Файл успешно сохранен"});
    EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// A reversed range, a cancelled dialog and a serial that is not all digits each stop the export
// before anything is sent to the device.
TEST_F(TfmFNArchiveTest, NothingIsReadForABadRangeACancelledDialogOrASerialThatIsNoNumber) {
  setRange(5, 3);
  click("btnSaveArchive");
  EXPECT_EQ(
      errors.messages,
      QStringList{"Номер последнего документа не может быть меньше номера первого документа"});
  // Resetting the answer makes the dialog return nothing, which counts as a cancel.
  files.answer.reset();
  setRange(1, 3);
  click("btnSaveArchive");
  // The letter in this serial makes it fail the numeric check.
  driver().on("FNGetStatus").sets("SerialNumber", QStringLiteral("99990789A"));
  files.answer = folder.filePath("Arc");
  click("btnSaveArchive");
  // The reversed range and the bad serial give the two errors, and no run reaches ResetECR or any
  // read.
  EXPECT_EQ(errors.messages.size(), 2);
  EXPECT_EQ(driver().callCount("ResetECR"), 0);
  EXPECT_EQ(driver().callCount("FNReadArchiveItem"), 0);
  EXPECT_EQ(files.asked.size(), 2) << "the serial is checked before the dialog";
}

TEST_F(TfmFNArchiveTest, AFailedDocumentEndsTheExportWithItsErrorAndNoFile) {
  // The first read succeeds and the second returns 8, so the export stops at document 2 of 3.
  driver().on("FNReadArchiveItem").returns({0, 8});
  driver().describe(8, QStringLiteral("Нет запрошенных данных"));
  setRange(1, 3);
  click("btnSaveArchive");
  ASSERT_TRUE(exportEnded());
  // No third read and no save follow the failure, and only its described error is shown.
  EXPECT_EQ(driver().callCount("FNReadArchiveItem"), 2);
  EXPECT_EQ(driver().callCount("FNSaveArchive"), 0);
  EXPECT_EQ(errors.messages, QStringList{"Ошибка 8: Нет запрошенных данных"});
  EXPECT_TRUE(informations.texts.isEmpty());
  // One document of three was done before the failure: 1/3 rounds down to 33%.
  EXPECT_EQ(percent(), "33%");
}

// Stopping is only a request: the worker finishes the read it is in, and the gate stays held by
// the page until then.
TEST_F(TfmFNArchiveTest, StoppingInTheMiddleLeavesNoFileAndTheDriverHeldUntilTheWorkerEnds) {
  std::atomic<int> entered{0};
  std::atomic<bool> release{false};
  // The second read blocks until release is set, so the test can look at the page while the worker
  // is still inside the driver.
  driver().on("FNReadArchiveItem").does([&](RecordingDriver&) {
    // The counter is atomic because the worker thread increments it while the test thread polls
    // it.
    if (++entered == 2)
      while (!release) QThread::msleep(1);
  });
  setRange(1, 10);
  click("btnSaveArchive");
  ASSERT_TRUE(QTest::qWaitFor([&] { return entered.load() == 2; }, WorkerPatience));
  // While the worker runs, only Stop is enabled and the gate is held under the page caption.
  EXPECT_TRUE(field<QPushButton>("btnStop").isEnabled());
  EXPECT_FALSE(field<QPushButton>("btnSaveArchive").isEnabled());
  EXPECT_FALSE(field<QPushButton>("btnReadLastNumber").isEnabled());
  EXPECT_EQ(DriverBusyGate::heldBy(), std::optional<QString>("Архив ФН"));
  // Stop disables itself at once, before the worker has ended.
  click("btnStop");
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  // Letting the blocked read return is what allows the worker to end.
  release = true;
  ASSERT_TRUE(exportEnded());
  // The stopped run makes no third read and no save, and shows neither an error nor a success
  // message.
  EXPECT_EQ(driver().callCount("FNReadArchiveItem"), 2);
  EXPECT_EQ(driver().callCount("FNSaveArchive"), 0);
  EXPECT_TRUE(informations.texts.isEmpty());
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_TRUE(field<QPushButton>("btnReadLastNumber").isEnabled());
}

// FNBeginReadNotifications fills the first-notification and count fields, here with 8 and 5.
TEST_F(TfmFNArchiveTest, TheNotificationCountIsAskedOfTheStorage) {
  driver()
      .on("FNBeginReadNotifications")
      .sets("NotificationNumber", 8)
      .sets("NotificationCount", 5);
  click("btnReadNotificationCount");
  EXPECT_EQ(driver().writesAndCalls(), QStringList{"FNBeginReadNotifications()"});
  EXPECT_EQ(field<QLineEdit>("edtFirstNotification").text(), "8");
  EXPECT_EQ(field<QLineEdit>("edtNotificationCount").text(), "5");
}

}  // namespace
