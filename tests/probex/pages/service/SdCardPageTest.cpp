/*
 * Checks how loader and firmware images are copied to the register's memory card, first through
 * the block arithmetic alone and then through the page run against a recording driver. The fixture
 * writes an image of a given size into a temporary folder, answers the file chooser with its path
 * and clicks a load button. The recorder's journal then shows each block call, the file type and
 * the first block number sent. A question hook is installed when the fixture is built and the
 * previous hook is put back when it is destroyed, so each test can choose its answer through
 * answerYes.
 */
#include "MessageBoxes.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "SdBlockPlan.h"
#include "ShellTestSupport.h"
#include "TfmSDCard.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each block holds 128 bytes: 28672 bytes make 224 full blocks, and 28673 bytes make 225, the last
// holding one byte. Whether an empty closing block follows depends on the kind and on the D3 flag,
// as the cases show. An image that is too short, or one past MaxFileSize, gets no plan.
TEST(SdBlockPlan, SizesMakeBlocksAndAClosingBlockByKind) {
  using sd_block_plan::FileType;
  struct Case {
    qint64 size;
    FileType type;
    bool versionD3;
    std::optional<qint64> blocks;  // none: the size is refused
    bool closing;
  };
  const Case cases[] = {
      {28672, FileType::Loader, false, 224, false},
      {28673, FileType::Loader, false, 225, true},
      {28673, FileType::Loader, true, 225, false},
      {28671, FileType::Loader, false, std::nullopt, false},
      {491520, FileType::Firmware, false, 3840, false},
      {491519, FileType::Firmware, false, std::nullopt, false},
      {491648, FileType::Firmware, true, 3841, true},
      {sd_block_plan::MaxFileSize + 1, FileType::Firmware, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const auto plan = sd_block_plan::plan(c.size, c.type, c.versionD3);
    ASSERT_EQ(plan.has_value(), c.blocks.has_value());
    if (!plan) continue;
    EXPECT_EQ(plan->blocks, *c.blocks);
    EXPECT_EQ(plan->closingBlock, c.closing);
  }
  // Progress is the share of the planned blocks already sent. One block of 224 still shows 0, 112
  // shows 50, and all 225 blocks of a 28673-byte image show 100.
  const std::tuple<qint64, qint64, int> progress[] = {
      {0, 28672, 0}, {1, 28672, 0}, {224, 28672, 100}, {112, 28672, 50}, {225, 28673, 100}};
  for (const auto& [blocks, size, percent] : progress)
    EXPECT_EQ(sd_block_plan::progress(blocks, size), percent) << blocks << " of " << size;
}

class SdCardPage : public ::testing::Test {
 protected:
  SdCardPage() {
    previousQuestion_ = MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& q) {
      questions << q.text;
      return answerYes;
    });
  }
  ~SdCardPage() override { MessageBoxes::setQuestionHook(std::move(previousQuestion_)); }

  // The image is one repeated byte, because these tests look only at sizes and never at content.
  QString imageOf(qint64 size) {
    const QString path = folder.filePath(QStringLiteral("image-%1.bin").arg(size));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(size, '\x5A'));
    return path;
  }
  // The path is set before the click so that the file chooser opened by the button is answered
  // with it.
  void load(const char* button, const QString& path) {
    files.answer = path;
    page.findChild<QPushButton*>(QLatin1String(button))->click();
  }
  QLabel& success() { return *page.findChild<QLabel*>("lblSuccess"); }

  QTemporaryDir folder;
  RecordingDriverScope scope;
  // The reference is bound to the driver held by scope, so this member has to be declared after
  // scope.
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  FileChoices files;
  QStringList questions;
  bool answerYes = true;
  // Declared last, the page is built after the hooks and the recording driver exist, and it is
  // destroyed before they go.
  RegisteredPage<TfmSDCard> page;

 private:
  MessageBoxes::QuestionHook previousQuestion_;
};

TEST_F(SdCardPage, FilesGoInBlocksWithAClosingBlockWhereTheirKindAsks) {
  struct Case {
    const char* button;
    qint64 size;
    const char* version;
    int calls;          // LoadBlockOnSDCard calls
    qint64 lastBlockSize;  // of the last call's data
  };
  // Under 1.4, the 28673-byte loader needs 225 data blocks plus an empty closing block, giving 226
  // calls with 0 bytes last. Under D.3.1 it stops at 225 calls with the single leftover byte last.
  const Case cases[] = {
      {"btnLoadLoader", 28672, "1.4", 224, 128},
      {"btnLoadLoader", 28673, "1.4", 226, 0},
      {"btnLoadLoader", 28673, "D.3.1", 225, 1},
      {"btnLoadFirmware", 491520, "1.4", 3840, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.size) + " " + c.version);
    // The journal is cleared for each case, so counts and the last BlockData cover only this copy.
    recorder.clearJournal();
    // The page reads the version through GetECRStatus: D.3.1 selects the D3 rules and 1.4 does
    // not.
    recorder.on("GetECRStatus").sets("ECRSoftVersion", QString::fromLatin1(c.version));
    load(c.button, imageOf(c.size));
    EXPECT_EQ(recorder.callCount("LoadBlockOnSDCard"), c.calls);
    EXPECT_EQ(valueToBytes(recorder.value("BlockData")).size(), c.lastBlockSize);
    const QStringList writes = recorder.writes();
    EXPECT_EQ(writes.filter("FileType=").first(),
              QString::fromLatin1(c.button) == "btnLoadLoader" ? "FileType=0" : "FileType=1");
    EXPECT_EQ(writes.filter("BlockNumber=").first(), "BlockNumber=0");
    EXPECT_EQ(success().text(), "Запись прошла успешно");
    EXPECT_FALSE(success().isHidden());
    EXPECT_EQ(page.findChild<QProgressBar*>("Progress")->value(), 100);
    EXPECT_FALSE(page.findChild<QPushButton*>("btnStop")->isEnabled());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }
}

TEST_F(SdCardPage, ATooShortImageIsRefusedBeforeAnythingIsSent) {
  // 491519 bytes is one byte short of 3840 firmware blocks, so the plan refuses the image before
  // any block goes out and the refusal is shown as a message.
  load("btnLoadFirmware", imageOf(491519));
  EXPECT_EQ(recorder.callCount("LoadBlockOnSDCard"), 0);
  EXPECT_EQ(errors.messages, QStringList{"Invalid file size"});
  EXPECT_TRUE(success().isHidden()) << "the driver's result is 0: no error line";
}

TEST_F(SdCardPage, StopEndsTheCopyAfterTheBlockInProgress) {
  int blocks = 0;
  // Stop is clicked from inside the third block call. That call still completes and no fourth
  // follows, so the copy looks for a stop only between blocks.
  recorder.on("LoadBlockOnSDCard").does([this, &blocks](RecordingDriver&) {
    if (++blocks == 3) page.findChild<QPushButton*>("btnStop")->click();
  });
  load("btnLoadLoader", imageOf(28672));
  EXPECT_EQ(recorder.callCount("LoadBlockOnSDCard"), 3);
  EXPECT_EQ(errors.messages, QStringList{"Операция отменена"});
  EXPECT_FALSE(page.findChild<QPushButton*>("btnStop")->isEnabled());
}

TEST_F(SdCardPage, ARefusedBlockStopsTheCopyWithTheDriversError) {
  // The first two blocks return 0 and the third returns 51. The copy ends there, and the label
  // shows the driver's description of 51 instead of a message box.
  recorder.on("LoadBlockOnSDCard").returns({0, 0, 51});
  recorder.describe(51, QStringLiteral("Некорректные параметры"));
  load("btnLoadLoader", imageOf(28672));
  EXPECT_EQ(recorder.callCount("LoadBlockOnSDCard"), 3);
  EXPECT_EQ(success().text(), "Ошибка: Некорректные параметры");
  EXPECT_FALSE(success().isHidden());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(SdCardPage, FormattingAsksFirst) {
  // With the answer no, the question is asked once and nothing reaches the device. With yes, the
  // format command goes out as raw bytes through ExchangeBytes.
  answerYes = false;
  page.findChild<QPushButton*>("btnFormat")->click();
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(recorder.callCount("ExchangeBytes"), 0);
  answerYes = true;
  page.findChild<QPushButton*>("btnFormat")->click();
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"BinaryConversion=1", "TransferBytes=FE 04 00 00 00 00", "ExchangeBytes()"}));
}

}  // namespace
