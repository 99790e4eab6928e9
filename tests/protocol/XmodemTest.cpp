/*
 * Tests the XMODEM-CRC block codec, the sender and the receiver. A block is 133 bytes: SOH, the
 * block number and its complement, 128 data bytes padded with 0x1A, and a CRC-16. ReceiverLine
 * joins the sender directly to a Receiver: each write becomes a feed and each empty read becomes a
 * silent period, with hooks that alter writes and answers. Other tests drive the receiver step by
 * step.
 */
#include "BytePort.h"
#include "XmodemBlock.h"
#include "XmodemReceiver.h"
#include "XmodemSender.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using xmodem::Receiver;
using State = xmodem::Receiver::State;

QByteArray sample(qsizetype size) {
  QByteArray bytes;
  // The i / 256 term shifts the pattern every 256 bytes, so later blocks do not just repeat the
  // first two.
  for (qsizetype i = 0; i < size; ++i) bytes.append(char((i * 7 + i / 256) & 0xFF));
  return bytes;
}

TEST(XmodemBlock, ChecksAgainstTheCrc16XmodemCheckValue) {
  EXPECT_EQ(xmodem::crc16("123456789"), 0x31C3);
  // An empty input gives 0, so the calculation starts from 0.
  EXPECT_EQ(xmodem::crc16(""), 0);
}

TEST(XmodemBlock, PadsTheLastBlockAndReadsItBack) {
  const QByteArray block = xmodem::encodeBlock(255, "abc");
  ASSERT_EQ(block.size(), xmodem::BlockSize);
  EXPECT_EQ(block.left(3), QByteArray("\x01\xFF\x00", 3));
  const auto decoded = xmodem::decodeBlock(block);
  ASSERT_TRUE(std::holds_alternative<xmodem::Block>(decoded));
  const auto& read = std::get<xmodem::Block>(decoded);
  EXPECT_EQ(read.number, 255);
  // "abc" is padded with 125 bytes of 0x1A to fill 128.
  EXPECT_EQ(read.data, QByteArray("abc") + QByteArray(125, '\x1A'));
}

TEST(XmodemBlock, RefusesDamagedBlocks) {
  const QByteArray good = xmodem::encodeBlock(3, sample(128));
  struct Case {
    const char* name;
    std::function<void(QByteArray&)> damage;
    const char* error;
  };
  // The good block is 133 bytes, so one byte less or more gives 132 or 134. Byte 2 set to 0xFF
  // breaks the complement, which for block 3 is 0xFC. Byte 40 lies in the data, and byte 132 is
  // the last CRC byte.
  const Case cases[] = {
      {"short", [](QByteArray& b) { b.chop(1); }, "длиной 132 байт"},
      {"long", [](QByteArray& b) { b.append('x'); }, "длиной 134 байт"},
      {"empty", [](QByteArray& b) { b.clear(); }, "длиной 0 байт"},
      {"no SOH", [](QByteArray& b) { b[0] = 0x02; }, "не начинается с SOH"},
      {"complement", [](QByteArray& b) { b[2] = char(0xFF); }, "не сходится с дополнением"},
      {"data byte", [](QByteArray& b) { b[40] = char(b[40] ^ 0x10); }, "CRC блока XMODEM 3"},
      {"crc byte", [](QByteArray& b) { b[132] = char(b[132] ^ 1); }, "CRC блока XMODEM 3"},
  };
  for (const Case& c : cases) {
    QByteArray bytes = good;
    c.damage(bytes);
    const auto decoded = xmodem::decodeBlock(bytes);
    ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << c.name;
    EXPECT_TRUE(std::get<QString>(decoded).contains(QString::fromUtf8(c.error)))
        << c.name << ": " << std::get<QString>(decoded).toStdString();
  }
}

// The sender's line straight into a receiver; a silent read is the receiver's silent
// period. Tampering changes the writes and the answers on their way.
class ReceiverLine : public BytePort {
 public:
  explicit ReceiverLine(Receiver::Limits limits) : receiver(limits) {}

  bool write(QByteArrayView bytes) override {
    QByteArray sent = bytes.toByteArray();
    // tamperWrite sees the write's zero-based number before it is counted. The call for a transfer
    // is read, not written, so write 0 is block 1.
    if (tamperWrite) tamperWrite(writes, sent);
    ++writes;
    QByteArray reply = receiver.feed(sent);
    if (tamperAnswer) tamperAnswer(reply);
    answers += reply;
    return true;
  }
  std::optional<std::uint8_t> read(std::chrono::milliseconds) override {
    // An empty queue stands for a silent period. The receiver's reply to silence, if any, becomes
    // the next bytes read; otherwise the read times out.
    if (answers.isEmpty()) answers += receiver.silence();
    if (answers.isEmpty()) return std::nullopt;
    const auto byte = std::uint8_t(answers[0]);
    answers.remove(0, 1);
    return byte;
  }

  Receiver receiver;
  int writes = 0;
  std::function<void(int write, QByteArray&)> tamperWrite;
  std::function<void(QByteArray&)> tamperAnswer;
  QByteArray answers;
};

const xmodem::SendLimits quick{200ms, 50ms, 10};

TEST(Xmodem, SendsDataThatTheReceiverTakesWhole) {
  // Sizes cover empty data, one byte, one short of a block, exactly one block, one over, and a
  // large count that ends 5 bytes into a block.
  for (const qsizetype size : {0, 1, 127, 128, 129, 1000, 128 * 300 + 5}) {
    ReceiverLine line({1 << 20});
    std::atomic<bool> cancel = false;
    qsizetype acknowledged = 0;
    const QByteArray data = sample(size);
    const auto outcome = xmodem::send(
        line, data, cancel, [&](qsizetype n) { acknowledged = n; }, quick);
    EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Sent) << size << outcome.message.toStdString();
    EXPECT_EQ(line.receiver.state(), State::Done) << size;
    // The size rounded up to whole blocks: 129 gives 256, and 0 gives 0.
    const qsizetype padded = (size + 127) / 128 * 128;
    EXPECT_EQ(line.receiver.data(), data + QByteArray(padded - size, '\x1A')) << size;
    EXPECT_EQ(acknowledged, size);
  }
}

TEST(Xmodem, ADamagedBlockIsSentAgain) {
  ReceiverLine line({1 << 20});
  line.tamperWrite = [](int write, QByteArray& bytes) {
    if (write == 1) bytes[60] = char(bytes[60] ^ 0x40);  // the second block, once
  };
  std::atomic<bool> cancel = false;
  const QByteArray data = sample(500);
  const auto outcome = xmodem::send(line, data, cancel, {}, quick);
  EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Sent);
  EXPECT_EQ(line.writes, 4 + 1 + 1);  // four blocks, the second again, EOT
  EXPECT_EQ(line.receiver.data().left(500), data);
}

TEST(Xmodem, ALostAcknowledgementGivesTheBlockOnce) {
  ReceiverLine line({1 << 20});
  int answers = 0;
  line.tamperAnswer = [&](QByteArray& reply) {
    if (++answers == 2) reply.clear();  // the ACK of the second block is lost
  };
  std::atomic<bool> cancel = false;
  const QByteArray data = sample(400);
  EXPECT_EQ(xmodem::send(line, data, cancel, {}, quick).kind, xmodem::SendOutcome::Sent);
  EXPECT_EQ(line.receiver.data().left(400), data);
  // 400 bytes make four blocks, 512 bytes, so the second block was not stored twice after its ACK
  // was lost.
  EXPECT_EQ(line.receiver.data().size(), 512);
}

TEST(Xmodem, ACancelEndsBothSides) {
  ReceiverLine line({1 << 20});
  std::atomic<bool> cancel = false;
  const auto outcome = xmodem::send(
      line, sample(1000), cancel,
      [&](qsizetype n) {
        // The flag is set once three blocks, 384 bytes, are acknowledged. The receiver keeps
        // exactly those and ends Cancelled, so the cancel reached it.
        if (n >= 3 * 128) cancel = true;
      },
      quick);
  EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Cancelled);
  EXPECT_EQ(line.receiver.state(), State::Cancelled);
  EXPECT_EQ(line.receiver.data().size(), 3 * 128);
}

TEST(Xmodem, TheReceiverGivesUpAndTheSenderHearsIt) {
  struct Case {
    const char* name;
    qsizetype maxSize;
    std::function<void(int, QByteArray&)> tamper;
    const char* error;
  };
  // 1000 bytes exceed the 256-byte limit. The second write is replaced by block 5 carrying the
  // same data. Byte 10 of every write is flipped, so no block passes its check and the receiver
  // stops once its retries are spent.
  const Case cases[] = {
      {"over the size limit", 256, {}, "данных больше 256 байт"},
      {"a block out of turn", 1 << 20,
       [](int write, QByteArray& b) {
         if (write == 1) b = xmodem::encodeBlock(5, b.mid(3, 128));
       },
       "блок 5 пришёл вместо блока 2"},
      {"every block damaged", 1 << 20, [](int, QByteArray& b) { b[10] = char(b[10] ^ 1); },
       "попыток больше 10"},
  };
  for (const Case& c : cases) {
    ReceiverLine line({c.maxSize});
    line.tamperWrite = c.tamper;
    std::atomic<bool> cancel = false;
    const auto outcome = xmodem::send(line, sample(1000), cancel, {}, quick);
    // Refused means the sender heard that the receiver gave up, unlike Failed, where the sender
    // gave up itself.
    EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Refused) << c.name;
    EXPECT_EQ(line.receiver.state(), State::Failed) << c.name;
    EXPECT_TRUE(line.receiver.error().contains(QString::fromUtf8(c.error)))
        << c.name << ": " << line.receiver.error().toStdString();
  }
}

// A line that answers the start and then nothing.
class SilentAfterStart : public BytePort {
 public:
  bool write(QByteArrayView bytes) override {
    written += bytes.toByteArray();
    return true;
  }
  std::optional<std::uint8_t> read(std::chrono::milliseconds) override {
    // After one 'C', every read times out.
    if (started) return std::nullopt;
    started = true;
    return 'C';
  }
  bool started = false;
  QByteArray written;
};

TEST(Xmodem, TheSenderGivesUpOnSilenceWithCancel) {
  SilentAfterStart line;
  std::atomic<bool> cancel = false;
  const auto outcome = xmodem::send(line, sample(10), cancel, {}, {200ms, 5ms, 2});
  EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Failed);
  EXPECT_EQ(outcome.message.toStdString(), "блок 1 не принят после 3 попыток");
  // Block 1 was written three times, matching the message, and then three CAN bytes ended the
  // transfer.
  EXPECT_EQ(line.written.count(xmodem::encodeBlock(1, sample(10))), 3);
  EXPECT_TRUE(line.written.endsWith("\x18\x18\x18"));
}

TEST(Xmodem, TheSenderWaitsOnlyForTheReceiversCall) {
  SilentAfterStart line;
  // Already started, the line never sends 'C', so the sender gets no call to start.
  line.started = true;
  std::atomic<bool> cancel = false;
  const auto outcome = xmodem::send(line, sample(10), cancel, {}, {20ms, 5ms, 2});
  EXPECT_EQ(outcome.kind, xmodem::SendOutcome::Failed);
  EXPECT_EQ(outcome.message.toStdString(), "приёмник не запросил передачу XMODEM-CRC");
}

TEST(XmodemReceiver, ReadsTheLineAsItComes) {
  const QByteArray block1 = xmodem::encodeBlock(1, sample(128));
  struct Step {
    QByteArray in;  // empty: a silent period
    QByteArray out;
    State state;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // C is the receiver's call for a CRC transfer, ACK and NAK accept or refuse a block, and three
  // CAN bytes cancel.
  const QByteArray C("C"), ACK("\x06"), NAK("\x15"), CAN3("\x18\x18\x18");
  const Case cases[] = {
      {"calls, then noise and a block in pieces",
       {{{}, C, State::Waiting},
        {"zz" + block1.left(50), {}, State::Waiting},
        {block1.mid(50), ACK, State::Receiving},
        {"\x04", ACK, State::Done}}},
      {"a single CAN is noise, two end it",
       {{"\x18" + block1, ACK, State::Receiving}, {"\x18\x18", {}, State::Cancelled}}},
      {"a block cut short is asked for again",
       {{block1.left(100), {}, State::Waiting},
        {{}, NAK, State::Waiting},
        {block1, ACK, State::Receiving},
        {{}, NAK, State::Receiving}}},
      {"a sender that never starts",
       {{{}, C, State::Waiting}, {{}, C, State::Waiting}, {{}, CAN3, State::Failed}}},
  };
  for (const Case& c : cases) {
    // With these limits, the third silent period before any block fails the transfer. Silence
    // after a partial block, or after a received block, gives a NAK.
    Receiver receiver({1 << 20, 2, 10});
    int index = 0;
    for (const Step& step : c.steps) {
      // An empty step.in stands for a silent period, not an empty feed.
      const QByteArray out = step.in.isEmpty() ? receiver.silence() : receiver.feed(step.in);
      EXPECT_EQ(out, step.out) << c.name << " step " << index;
      EXPECT_EQ(receiver.state(), step.state) << c.name << " step " << index;
      ++index;
    }
  }
}

// The line hands its bytes on once the transfer ended: a request may follow at once.
TEST(XmodemReceiver, TakesNoByteAfterTheTransfersEnd) {
  const QByteArray block1 = xmodem::encodeBlock(1, sample(128));
  struct Case {
    const char* name;
    QByteArray first;
    QByteArray last;
    qsizetype used;
    State state;
  };
  const Case cases[] = {
      {"EOT, then a frame", block1, QByteArray("\x04\x02\x05", 3), 1, State::Done},
      {"three CAN, then a frame", block1, QByteArray("\x18\x18\x18\x02", 4), 3, State::Cancelled},
      {"a block within the transfer", {}, block1, xmodem::BlockSize, State::Receiving},
  };
  for (const Case& c : cases) {
    Receiver receiver({1 << 20});
    if (!c.first.isEmpty()) receiver.feed(c.first);
    receiver.feed(c.last);
    // usedBytes counts how many bytes of the last feed the receiver took: the EOT alone, the three
    // CAN bytes, or a whole block. The rest is left for whatever reads the line next.
    EXPECT_EQ(receiver.usedBytes(), c.used) << c.name;
    EXPECT_EQ(receiver.state(), c.state) << c.name;
  }
}

}  // namespace
