/*
 * Checks the OFD message codec. encode lays a Message out as session header, container and
 * document. decode reads it back or returns a QString reason, and readConfirmation turns a decoded
 * Message into a Confirmation or a reason. The hex strings are fixed expected bytes compared
 * whole. Damage tests change one byte, recompute the container CRC where that byte lies past the
 * CRC field, and expect decode to name the field.
 */
#include "OfdMessage.h"

#include "Crc16.h"
#include "Tlv.h"

#include <gtest/gtest.h>

namespace {

using namespace ofd_message;

const QString Serial = QStringLiteral("9990026320835946");

// Three TLV records serve as the document body of the test messages.
QByteArray receiptRecords() {
  return fiscal::TlvWriter()
      .addUInt(1040, 5, 4)
      .add(1041, Serial)
      .addBytes(1020, QByteArray::fromHex("3075"))
      .bytes();
}

// The layout as another writer of the published protocol lays it out: session header,
// container header, the document, the message's sign.
TEST(OfdMessage, ADocumentIsLaidOutAsTheProtocolPublishesIt) {
  // The last member, eight bytes of 0x01, is the message's sign, which appears at the very end of
  // the expected bytes.
  const Message receipt{0x1001, Serial, 3, 5, receiptRecords(), QByteArray(8, '\x01')};
  EXPECT_EQ(encode(receipt).toHex(),
            "2a08410a81a20110393939303032363332303833353934364e00140000004e00f671a503010000999002"
            "63208359460000050000000000000000000000000300220010040400050000001104100039393930303236"
            "333230383335393436fc03020030750101010101010101");
  // The trailing texts give the byte order on the wire: the value is written low byte first.
  EXPECT_EQ(applicationVersionFor(2), 0x0501) << "01 05 on the wire";
  EXPECT_EQ(applicationVersionFor(4), 0x1001) << "01 10 on the wire";
}

TEST(OfdMessage, AConfirmationReadsBackAsWritten) {
  const Confirmation written{QStringLiteral("7704211201"),
                             Serial,
                             5,
                             QDateTime(QDate(2025, 12, 10), QTime(20, 53, 20), Qt::UTC),
                             0,
                             QByteArray(18, '\x11')};
  const QByteArray bytes = encode(confirmationMessage(written, 0x1001));
  // expectedLength reads the whole message size from the session header alone, and gives nullopt
  // when the header is one byte short.
  EXPECT_EQ(expectedLength(bytes.first(SessionHeaderSize)), bytes.size());
  EXPECT_EQ(expectedLength(bytes.first(SessionHeaderSize - 1)), std::nullopt);
  const auto decoded = decode(bytes);
  // On failure the variant holds the reason, printed to explain the failed assertion.
  ASSERT_TRUE(std::holds_alternative<Message>(decoded)) << std::get<QString>(decoded).toStdString();
  const auto read = readConfirmation(std::get<Message>(decoded));
  ASSERT_TRUE(std::holds_alternative<Confirmation>(read)) << std::get<QString>(read).toStdString();
  const Confirmation& confirmation = std::get<Confirmation>(read);
  EXPECT_EQ(confirmation.ofdInn, written.ofdInn);
  EXPECT_EQ(confirmation.storageSerial, Serial);
  EXPECT_EQ(confirmation.documentNumber, 5u);
  EXPECT_EQ(confirmation.dateTime, written.dateTime);
  EXPECT_EQ(confirmation.answerCode, 0);
  EXPECT_EQ(confirmation.operatorSign, written.operatorSign);
  // The same bytes as another writer of the layout makes them.
  EXPECT_EQ(
      bytes.toHex(),
      "2a08410a81a20110393939303032363332303833353934367700040000007700d90fa50701000099900263"
      "2083594600000500000000000000000000000007005300f9030c003737303432313132303120201104100039"
      "3939303032363332303833353934361004040005000000f4030400c0dd39692c040500fe03010000360412"
      "00111111111111111111111111111111111111");
}

struct DamagedMessage {
  const char* name;
  qsizetype at;  // the byte changed (the CRC fixed again), or -1 to cut the last byte
  char value;
  const char16_t* reason;
};

TEST(OfdMessage, MalformedMessagesAreRefusedWithTheReason) {
  const QByteArray good = encode({0x1001, Serial, 3, 5, receiptRecords(), QByteArray(8, '\x01')});
  const DamagedMessage cases[] = {
      {"signature", 0, '\x2B', u"нет сигнатуры"},
      {"session version", 5, '\x00', u"версия сессионного протокола"},
      {"serial", 8, 'A', u"номер ФН в заголовке"},
      {"flags", 26, '\x00', u"не объявляет контейнер"},
      {"cut", -1, 0, u"длина контейнера"},
      {"message type", 34, '\x00', u"тип сообщения"},
      {"container serial", 40, '\x00', u"номер ФН в контейнере"},
      {"document tag", 62, '\x04', u"тег документа"},
      {"document length", 64, '\x7F', u"документ длиннее"},
  };
  for (const DamagedMessage& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = good;
    if (c.at < 0) {
      bytes.chop(1);
    } else {
      bytes[c.at] = c.value;
      // Only bytes from SessionHeaderSize + 4 on are covered by the container CRC, so a change in
      // the session header or the container's first four bytes needs no new CRC.
      if (c.at >= SessionHeaderSize + 4) {
        // The container's CRC made right again, so that the field itself is what is refused.
        QByteArray container = bytes.mid(SessionHeaderSize);
        // The CRC covers the container's first two bytes and everything after its four-byte head,
        // leaving out the CRC field at offsets 2 and 3.
        QByteArray covered = container.first(2) + container.mid(4);
        const std::uint16_t crc = crc16Ccitt(covered);
        // The CRC is stored low byte first at container offsets 2 and 3.
        bytes[SessionHeaderSize + 2] = char(crc & 0xFF);
        bytes[SessionHeaderSize + 3] = char(crc >> 8);
      }
    }
    const auto decoded = decode(bytes);
    ASSERT_TRUE(std::holds_alternative<QString>(decoded));
    EXPECT_TRUE(std::get<QString>(decoded).contains(QString::fromUtf16(c.reason)))
        << std::get<QString>(decoded).toStdString();
  }
  QByteArray crc = good;
  // Here the CRC is left as it was, so decode must refuse with exactly this message.
  crc[SessionHeaderSize + 40] = '\x42';
  EXPECT_EQ(std::get<QString>(decode(crc)), u"CRC контейнера не сходится");
  // A decoded receipt document must yield a reason from readConfirmation, not a Confirmation.
  EXPECT_TRUE(std::holds_alternative<QString>(readConfirmation(std::get<Message>(decode(good)))))
      << "a document is no confirmation";
}

}  // namespace
