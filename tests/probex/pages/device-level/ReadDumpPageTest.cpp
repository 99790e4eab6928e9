/*
 * Tests the read-dump page: the device list and its starting state, the single-step DampRequest,
 * GetData and InterruptDataStream buttons, and the background download that btnLoad starts. The
 * download runs on a worker that holds the driver through DriverBusyGate, and tests wait with
 * downloadEnded until the gate is free and the start button is enabled again. The recorder is
 * scripted so that DampRequest reports a block count and GetData hands out block numbers and
 * 32-byte blocks in turn, which makes the expected buffer computable from the script.
 */
#include "DeviceLevelTestSupport.h"
#include "DriverBusyGate.h"
#include "RegisteredPage.h"
#include "TfmReadDump.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ReadDumpPage : public DeviceLevelPageTest {
 protected:
  // Every test starts with device index 6 selected, which is sent as DeviceCode=6.
  ReadDumpPage() { fieldOf<QComboBox>(page, "cbDevice").setCurrentIndex(6); }

  // A memory of `blocks` blocks of 32 bytes, block n filled with byte n.
  void answerBlocks(int blocks) {
    // Each GetData call takes the next scripted value, so a download of n blocks sees numbers 1 to
    // n and blocks filled with bytes 1 to n.
    recorder.on("DampRequest").sets("DataBlockNumber", std::int32_t(blocks));
    std::vector<DriverValue> numbers;
    std::vector<DriverValue> data;
    for (int block = 1; block <= blocks; ++block) {
      numbers.push_back(std::int32_t(block));
      data.push_back(QByteArray(32, char(block)));
    }
    recorder.on("GetData").setsInTurn("DataBlockNumber", numbers).setsInTurn("DataBlock", data);
  }
  bool downloadEnded() {
    return QTest::qWaitFor(
        [this] {
          // Waits up to WorkerPatience for the gate to be free and btnLoad to be enabled again; a
          // false result means a timeout, which callers assert against.
          return !DriverBusyGate::heldBy() && fieldOf<QPushButton>(page, "btnLoad").isEnabled();
        },
        WorkerPatience);
  }

  RegisteredPage<TfmReadDump> page;
};

TEST_F(ReadDumpPage, TheDeviceListCarriesTheDeviceCodes) {
  const auto& list = fieldOf<QComboBox>(page, "cbDevice");
  ASSERT_EQ(list.count(), 12);
  EXPECT_EQ(list.itemText(0), "00h Стационарная проверка ФП");
  EXPECT_EQ(list.itemText(11), "86h Память программ КЯ");
  // Before any download, btnStop is disabled and the progress bar is hidden.
  EXPECT_FALSE(fieldOf<QPushButton>(page, "btnStop").isEnabled());
  EXPECT_TRUE(fieldOf<QProgressBar>(page, "pbProgress").isHidden());
}

TEST_F(ReadDumpPage, BlockByBlockActionsSendTheirPropertiesAndShowTheBlock) {
  answerBlocks(2);
  click(page, "btnDampRequest");
  EXPECT_EQ(recorder.writesAndCalls(), (QStringList{"DeviceCode=6", "DampRequest()"}));
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtBlockCount").text(), "2");
  recorder.clearJournal();
  click(page, "btnGetData");
  EXPECT_EQ(recorder.writesAndCalls(), QStringList{"GetData()"});
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtBlockNumber").text(), "1");
  // A 32-byte block of byte 01 shows as two lines of sixteen "01 ".
  EXPECT_EQ(memoLines(page, "memData"), QStringList(2, QString("01 ").repeated(16)));
  recorder.clearJournal();
  click(page, "btnInterruptDataStream");
  EXPECT_EQ(recorder.writesAndCalls(), QStringList{"InterruptDataStream()"});

  // With nonzero result codes from both calls, the block count, block number and memo are cleared
  // instead of keeping the earlier values.
  recorder.on("DampRequest").returns({51});
  recorder.on("GetData").returns({115});
  click(page, "btnDampRequest");
  click(page, "btnGetData");
  EXPECT_TRUE(fieldOf<QLineEdit>(page, "edtBlockCount").text().isEmpty());
  EXPECT_TRUE(fieldOf<QLineEdit>(page, "edtBlockNumber").text().isEmpty());
  EXPECT_TRUE(memoLines(page, "memData").isEmpty());
}

// The buffer is the page's, not one download's: a second download of 3 blocks puts its
// blocks after the first one's, and the buffer holds 6.
TEST_F(ReadDumpPage, EachDownloadAppendsItsBlocksToWhatTheEarlierOnesLeft) {
  // Each download reports 3 blocks; the DataBlock script is replaced by six blocks, so the second
  // download continues with blocks 4 to 6.
  answerBlocks(3);
  std::vector<DriverValue> data;
  for (int block = 1; block <= 6; ++block) data.push_back(QByteArray(32, char(block)));
  recorder.on("GetData").setsInTurn("DataBlock", data);
  click(page, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"DeviceCode=6", "DampRequest()", "GetData()", "GetData()", "GetData()",
                         "InterruptDataStream()"}));
  EXPECT_EQ(page.dump(), QByteArray(32, 1) + QByteArray(32, 2) + QByteArray(32, 3));
  click(page, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  EXPECT_EQ(page.dump(), QByteArray(32, 1) + QByteArray(32, 2) + QByteArray(32, 3) +
                             QByteArray(32, 4) + QByteArray(32, 5) + QByteArray(32, 6));
  EXPECT_EQ(fieldOf<QProgressBar>(page, "pbProgress").maximum(), 3)
      << "the progress is the download's own";
  EXPECT_TRUE(fieldOf<QProgressBar>(page, "pbProgress").isHidden());
  EXPECT_FALSE(fieldOf<QPushButton>(page, "btnStop").isEnabled());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(ReadDumpPage, AFailedBlockEndsTheDownloadKeepingTheBlocksBeforeIt) {
  answerBlocks(3);
  // The first GetData returns 0 with block 1 and the second returns 115, so the download stops
  // after one block, reports the error and never calls InterruptDataStream.
  recorder.on("GetData").returns({0, 115}).setsInTurn("DataBlock", {QByteArray(32, 1)});
  recorder.describe(115, QStringLiteral("Поток данных не открыт"));
  click(page, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  EXPECT_EQ(page.dump(), QByteArray(32, 1));
  EXPECT_EQ(errors.messages, QStringList{"Ошибка 115: Поток данных не открыт\\n\\r"});
  EXPECT_EQ(recorder.callCount("InterruptDataStream"), 0);
}

// The panel is blank while the worker holds the driver; the end of the download shows its
// last exchange there, a failed block's code too.
TEST_F(ReadDumpPage, TheStatusPanelShowsHowTheDownloadEnded) {
  DisplayedActions display;
  answerBlocks(2);
  click(page, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  // After a clean download the panel shows code 0; after a failed block it shows that block's
  // code, 115, with its description.
  EXPECT_EQ(display.display.texts().result, "(0) Ошибок нет");

  recorder.on("GetData").returns({115});
  recorder.describe(115, QStringLiteral("Поток данных не открыт"));
  click(page, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  EXPECT_EQ(display.display.texts().result, "(115) Поток данных не открыт");
}

// "Прервать" only asks the worker to stop: the driver stays held and the start button off
// until the worker has ended, so no second worker can join the first on the driver.
TEST_F(ReadDumpPage, StoppingKeepsTheDriverHeldUntilTheWorkerEnds) {
  answerBlocks(100);
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  // The GetData action holds the worker inside its first call until release is set, so Stop is
  // pressed in the middle of the download.
  recorder.on("GetData").does([&](RecordingDriver&) {
    entered = true;
    while (!release) QThread::msleep(1);
  });
  click(page, "btnLoad");
  ASSERT_TRUE(QTest::qWaitFor([&] { return entered.load(); }, WorkerPatience));
  ASSERT_TRUE(fieldOf<QPushButton>(page, "btnStop").isEnabled());
  click(page, "btnStop");
  EXPECT_FALSE(fieldOf<QPushButton>(page, "btnStop").isEnabled());
  EXPECT_FALSE(fieldOf<QPushButton>(page, "btnLoad").isEnabled());
  EXPECT_TRUE(DriverBusyGate::heldBy().has_value());
  // A single-step button is refused with the busy message naming the dump worker and makes no
  // call, so DampRequest is still counted once below.
  click(page, "btnDampRequest");
  EXPECT_EQ(errors.messages, QStringList{DriverBusyGate::busyMessage("Дамп")})
      << "refused while the worker runs";
  release = true;
  ASSERT_TRUE(downloadEnded());
  // Stop took effect after the held call: one block of 32 bytes was read out of 100.
  EXPECT_EQ(recorder.callCount("GetData"), 1);
  EXPECT_EQ(recorder.callCount("DampRequest"), 1);
  EXPECT_EQ(page.dump().size(), 32);
}

TEST_F(ReadDumpPage, SavesTheDumpToTheChosenFile) {
  answerBlocks(2);
  click(page, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  QTemporaryDir folder;
  // files.answer is the path the file-choice hook returns; the saved file must equal the page's
  // buffer byte for byte.
  files.answer = folder.filePath("dump.bin");
  click(page, "btnSave");
  QFile saved(*files.answer);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), page.dump());
  EXPECT_EQ(files.asked[0].mode, MessageBoxes::FileMode::Save);
}

}  // namespace
