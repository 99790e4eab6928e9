/*
 * Tests the raw command page on the recording driver: typed bytes are sent with
 * BinaryConversion=1, Ping's results are shown only when it succeeds, and the unsupported-command
 * scan runs on a worker that holds DriverBusyGate and lists each code answered with 55 in lower
 * hex. scanEnded waits until the gate is free and the scan button is enabled again.
 */
#include "DeviceLevelTestSupport.h"
#include "DriverBusyGate.h"
#include "RegisteredPage.h"
#include "TfmCommand.h"
#include "UnsupportedCommandScan.h"

#include <QTest>

namespace {

class CommandPage : public DeviceLevelPageTest {
 protected:
  bool scanEnded() {
    return QTest::qWaitFor(
        [this] {
          return !DriverBusyGate::heldBy() &&
                 fieldOf<QPushButton>(page, "btnUnsupported").isEnabled();
        },
        WorkerPatience);
  }

  RegisteredPage<TfmCommand> page;
};

TEST_F(CommandPage, SendsTheTypedCommandAndShowsTheAnswer) {
  fieldOf<QLineEdit>(page, "edtCommand").setText(QStringLiteral("13 01 00 00 00"));
  recorder.on("ExchangeBytes").sets("TransferBytes", QStringLiteral("13 00"));
  click(page, "btnExchangeBytes");
  EXPECT_EQ(recorder.writesAndCalls(),
            (QStringList{"BinaryConversion=1", "TransferBytes=13 01 00 00 00", "ExchangeBytes()"}));
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtAnswer").text(), "13 00");
}

TEST_F(CommandPage, PingsAndShowsTheResultOnlyWhenThePingWorked) {
  fieldOf<QLineEdit>(page, "edtURL").setText(QStringLiteral("kassa.local:7778"));
  // Ping returns 0 and then -1, so the second ping fails and the cleared field must stay empty.
  recorder.on("Ping").returns({0, -1}).sets("PingResult", std::int32_t(0)).sets("PingTime", std::int32_t(12));
  click(page, "btnPing");
  EXPECT_EQ(recorder.writesAndCalls(), (QStringList{"URL=kassa.local:7778", "Ping()"}));
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtPingResult").text(), "0");
  EXPECT_EQ(fieldOf<QLineEdit>(page, "edtPingTime").text(), "12");
  fieldOf<QLineEdit>(page, "edtPingTime").clear();
  click(page, "btnPing");
  EXPECT_TRUE(fieldOf<QLineEdit>(page, "edtPingTime").text().isEmpty());
}

// A register that answers 55 to every code lists all but the one never sent.
TEST_F(CommandPage, ScansOnAWorkerListingEveryUnsupportedCodeButNeverSending16) {
  recorder.on("ExchangeBytes").returns({55});
  click(page, "btnUnsupported");
  ASSERT_TRUE(scanEnded());
  const QStringList lines = memoLines(page);
  // One header line plus 255 codes: the 256 codes from 00 to ff, less 16.
  ASSERT_EQ(lines.size(), 1 + 255);
  EXPECT_EQ(lines[0], "Неподдерживаемые команды");
  EXPECT_EQ(lines[1], "00");
  EXPECT_EQ(lines[255], "ff");
  EXPECT_FALSE(lines.contains("16"));
  EXPECT_EQ(recorder.callCount("ExchangeBytes"), 255);
  EXPECT_FALSE(recorder.writes().contains("TransferBytes=16"));
  // Codes go out as two lower-case hex digits, so 10 is written as "0a".
  EXPECT_TRUE(recorder.writes().contains("TransferBytes=0a"));
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(CommandPage, ALinkFailureEndsTheScanWithItsCode) {
  DisplayedActions display;
  // Results 0, 55, 0, -1: only code 01 is listed, and the fourth call's -1 ends the scan with it
  // written as ffffffff.
  recorder.on("ExchangeBytes").returns({0, 55, 0, -1});
  recorder.describe(-1, QStringLiteral("Нет связи"));
  click(page, "btnUnsupported");
  ASSERT_TRUE(scanEnded());
  EXPECT_EQ(display.display.texts().result, "(-1) Нет связи") << "the panel shows how the scan ended";
  EXPECT_EQ(memoLines(page), (QStringList{"Неподдерживаемые команды", "01", "Error: ffffffff"}));
  EXPECT_EQ(recorder.callCount("ExchangeBytes"), 4);
}

// While the scan holds the driver, other actions are refused and nothing reaches it. The
// recorder is locked while the scan's call waits, so the test watches flags of its own.
TEST_F(CommandPage, OtherActionsWaitWhileTheScanRuns) {
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  recorder.on("ExchangeBytes").returns({0}).does([&](RecordingDriver&) {
    entered = true;
    while (!release) QThread::msleep(1);
  });
  click(page, "btnUnsupported");
  ASSERT_TRUE(QTest::qWaitFor([&] { return entered.load(); }, WorkerPatience));
  EXPECT_FALSE(fieldOf<QPushButton>(page, "btnUnsupported").isEnabled());
  // Refused while the scan holds the gate; the busy message names the page.
  click(page, "btnPing");
  EXPECT_EQ(errors.messages, QStringList{DriverBusyGate::busyMessage("Команда")});
  release = true;
  ASSERT_TRUE(scanEnded());
  EXPECT_EQ(recorder.callCount("Ping"), 0);
}

TEST(UnsupportedCommandScan, WritesCodesAsPrintfLowerHexDoes) {
  // Negative codes print as their 32-bit pattern, so -4 gives fffffffc.
  const std::pair<std::int32_t, const char*> cases[] = {{0, "00"}, {10, "0a"}, {255, "ff"}, {-1, "ffffffff"}, {-4, "fffffffc"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(lowerHexCode(code), text);
}

}  // namespace
