/*
 * Tests the wire message codec. Each message kind, carrying every property value type, must encode
 * and decode back to an equal message. Every proper prefix of a valid message must be refused with
 * an error. Payloads built field by field with WireWriter check the error text for each kind of
 * damage.
 */
#include "Message.h"
#include "WireBuffer.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

PropertyId id(std::string_view name) { return findProperty(name)->id; }

TEST(Message, EveryKindAndValueRoundTrips) {
  // The same property appears with several value types, and TagValueDateTime also appears with a
  // null date time. A round trip therefore has to keep each entry's value type, not just its
  // property.
  const wire::Properties allKinds = {
      {id("Password"), std::int32_t(-30)},
      {id("PointPosition"), true},
      {id("StringForPrinting"), QStringLiteral("Кассовый чек №1\r\n\x01")},
      {id("TagValueDateTime"), QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59, 999))},
      {id("TagValueDateTime"), QDateTime()},
      {id("ModelParamValue"), 12.5},
      {id("ModelParamValue"), QByteArray("\x00\xff\x80", 3)},
      {id("ModelParamValue"), DriverValue(Currency::fromString(u"-922337203685477.5807"))},
  };
  const wire::Message messages[] = {
      wire::MethodRequest{1, "PrintStringWithWrap", allKinds},
      wire::MethodRequest{2, "Connect", {}},
      wire::MethodAnswer{0xFFFFFFFF, -2, allKinds},
      wire::RawRequest{3, QByteArray("\x13\x1e\x00\x00\x00", 5)},
      wire::RawAnswer{4, 55, QByteArray("\x13\x37", 2)},
      wire::ErrorAnswer{5, -9, QStringLiteral("Сообщение повреждено")},
  };
  for (const wire::Message& message : messages) {
    const wire::Decoded decoded = wire::decode(wire::encode(message));
    ASSERT_TRUE(decoded.message.has_value()) << decoded.error.toStdString();
    // index() names the failing alternative of the message variant.
    EXPECT_TRUE(*decoded.message == message) << message.index();
  }
}

TEST(Message, RejectsEveryTruncationOfAValidMessage) {
  const QByteArray whole = wire::encode(wire::MethodRequest{
      7, "Sale", {{id("StringForPrinting"), QStringLiteral("Хлеб")}, {id("Password"), 1}}});
  // Lengths run from 0 to one byte short of the whole, which covers both the empty input and a
  // message missing only its last byte.
  for (qsizetype length = 0; length < whole.size(); ++length) {
    const wire::Decoded decoded = wire::decode(whole.left(length));
    EXPECT_FALSE(decoded.message.has_value()) << length;
    EXPECT_FALSE(decoded.error.isEmpty());
  }
}

// A payload written field by field, for cases the encoder itself would never produce.
QByteArray payload(const std::function<void(WireWriter&)>& write) {
  WireWriter out;
  write(out);
  return out.bytes();
}

// Writes the kind byte and a message id of 1, the start that every hand-built case shares.
void methodHeader(WireWriter& out, std::uint8_t kind) {
  out.u8(kind);
  out.u32(1);
}

struct BadMessageCase {
  const char* name;
  QByteArray payload;
  const char* error;
};

TEST(Message, ExplainsWhatIsWrong) {
  const BadMessageCase cases[] = {
      {"unknown kind", payload([](WireWriter& out) { methodHeader(out, 0x7e); }),
       "Неизвестный тип сообщения 126"},
      {"unknown property", payload([](WireWriter& out) {
         methodHeader(out, 0x01);
         out.shortName("Sale");
         out.u16(1);
         out.shortName("Bogus");
         // Tag 0 with a 32-bit value; the error names the unknown property.
         out.u8(0);
         out.i32(1);
       }),
       "Неизвестное свойство \"Bogus\""},
      {"bad value tag", payload([](WireWriter& out) {
         methodHeader(out, 0x01);
         out.shortName("Sale");
         out.u16(1);
         out.shortName("Password");
         // Tag 9 is refused, and the decoder reports it as general damage.
         out.u8(9);
         out.i32(1);
       }),
       "Сообщение повреждено или обрезано"},
      {"boolean out of range", payload([](WireWriter& out) {
         methodHeader(out, 0x81);
         out.i32(0);
         out.u16(1);
         out.shortName("PointPosition");
         out.u8(1);
         // A boolean byte of 2 is refused with the same message as cut-off input.
         out.u8(2);
       }),
       "Сообщение повреждено или обрезано"},
      {"text longer than the message", payload([](WireWriter& out) {
         methodHeader(out, 0xff);
         out.i32(0);
         // A length near the signed 32-bit maximum, with no bytes after it, is refused as damage.
         out.u32(0x7fffffff);
       }),
       "Сообщение повреждено или обрезано"},
      {"trailing bytes", wire::encode(wire::RawRequest{1, "x"}) + "!",
       "Лишние байты в конце сообщения"},
  };
  for (const BadMessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const wire::Decoded decoded = wire::decode(c.payload);
    EXPECT_FALSE(decoded.message.has_value());
    EXPECT_EQ(decoded.error, c.error);
  }
}

}  // namespace
