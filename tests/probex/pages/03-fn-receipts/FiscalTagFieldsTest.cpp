/*
 * Checks the helpers that parse and check receipt tag inputs: phone lists, ranged integers,
 * little-endian binary values, amounts in kopecks and hex TLV text. Every helper reports bad input
 * by throwing FeroxError. failureOf turns that throw into its message, so each case compares
 * either the value or the exact refusal text.
 */
#include "FeroxError.h"
#include "FiscalTagFields.h"
#include "TlvHexInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Returns the FeroxError message, or nullopt when check returns normally. Any other exception
// passes through.
std::optional<QString> failureOf(const std::function<void()>& check) {
  try {
    check();
  } catch (const FeroxError& error) {
    return error.message();
  }
  return std::nullopt;
}

TEST(SplitPhonesTest, SplitsAtCommasOnlyAndKeepsQuotedItemsWhole) {
  struct Case {
    const char* text;
    QStringList phones;
  };
  // Only commas split, and quotes keep a comma inside one item. Items are trimmed and blank items
  // dropped, so " , ," and "" both give an empty list.
  const Case cases[] = {
      {"+7 900 11, +7 900 22", {"+7 900 11", "+7 900 22"}},
      {"\"+7 900 11\", \"+7 900 22\"", {"+7 900 11", "+7 900 22"}},
      {"\"a, b\",c", {"a, b", "c"}},
      {"+79001112233", {"+79001112233"}},
      {" , ,", {}},
      {"", {}},
      {"1,\n2", {"1", "2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitPhones(QString::fromUtf8(c.text)), c.phones) << c.text;
}

TEST(TagValueTest, IntegersAndBinaryValuesAreCheckedAgainstTheirRange) {
  const QString field = QStringLiteral("Значение тега целое");
  struct IntegerCase {
    TagValueType type;
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Byte takes 0–255, UInt16 takes 0–65535, and UInt32 takes up to 4294967295, which is returned
  // as int32 -1. Negative and non-digit text are refused, and surrounding spaces are trimmed.
  // Every refusal carries the same message naming the field.
  const IntegerCase integers[] = {
      {TagValueType::Byte, "255", 255},
      {TagValueType::Byte, "256", std::nullopt},
      {TagValueType::UInt16, "65535", 65535},
      {TagValueType::UInt16, "65536", std::nullopt},
      {TagValueType::UInt32, "4294967295", -1},
      {TagValueType::UInt32, "4294967296", std::nullopt},
      {TagValueType::Byte, "-1", std::nullopt},
      {TagValueType::Byte, "x", std::nullopt},
      {TagValueType::Byte, " 7 ", 7},
  };
  for (const IntegerCase& c : integers) {
    std::int32_t value = 0;
    const auto failure = failureOf([&] { value = tagIntegerValue(c.type, c.text, field); });
    if (c.value) {
      EXPECT_FALSE(failure) << c.text;
      EXPECT_EQ(value, *c.value) << c.text;
    } else {
      EXPECT_EQ(failure, QStringLiteral("Некорректное значение в поле \"Значение тега целое\""))
          << c.text;
    }
  }
  struct BinaryCase {
    const char* text;
    int length;
    std::optional<QByteArray> bytes;
  };
  // The value is stored little-endian in exactly length bytes: 258 in 2 bytes is 02 01, and 5 in 3
  // bytes is 05 00 00. Length 1 cannot hold 258, while lengths 0 and 9 are refused. The largest
  // 64-bit unsigned value fills 8 bytes of FF.
  const BinaryCase binaries[] = {
      {"258", 2, QByteArray::fromHex("0201")},
      {"258", 9, std::nullopt},
      {"258", 0, std::nullopt},
      {"258", 1, std::nullopt},
      {"18446744073709551615", 8, QByteArray(8, char(0xFF))},
      {"5", 3, QByteArray::fromHex("050000")},
  };
  for (const BinaryCase& c : binaries) {
    QByteArray bytes;
    const auto failure = failureOf([&] { bytes = tagBinaryValue(c.text, c.length, field); });
    EXPECT_EQ(!failure, c.bytes.has_value()) << c.text << " " << c.length;
    if (c.bytes) {
      EXPECT_EQ(bytes, *c.bytes) << c.text;
    }
  }
  // byteValue refuses 999 because it is outside the byte range.
  EXPECT_TRUE(failureOf([&] { byteValue("999", QStringLiteral("Ид. операции")); }))
      << "three digits are not a byte";
}

TEST(AmountInKopecksTest, ReadsTheAmountExactlyWithHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> kopecks;
  };
  // Either a comma or a dot separates the kopecks, and ties round to even: 12.125 gives 1212,
  // 12.375 gives 1238, 0.005 gives 0 and 0.015 gives 2. Exponent notation, negative and empty text
  // are refused.
  const Case cases[] = {
      {"12,125", 1212}, {"12,375", 1238}, {"12.5", 1250}, {"0,005", 0},     {"0,015", 2},
      {"99999999,99", 9999999999}, {"1e3", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::int64_t kopecks = 0;
    const auto failure =
        failureOf([&] { kopecks = amountInKopecks(c.text, QStringLiteral("Сумма оплаты безнал.")); });
    EXPECT_EQ(!failure, c.kopecks.has_value()) << c.text;
    if (c.kopecks) {
      EXPECT_EQ(kopecks, *c.kopecks) << c.text;
    }
  }
}

TEST(TlvFromHexTextTest, RefusesAnyTextThatIsNotAWholeListOfRecords) {
  struct Case {
    const char* text;
    const char* bytes;     // nullptr: refused
    const char* message;   // the start of the refusal
  };
  // Spaced or unspaced hex is accepted. A bad pair is reported with its 1-based start column: "6G"
  // begins at column 16 and the lone "6" at column 19. Hex that parses but does not form whole
  // records, and blank text, get their own messages.
  const Case cases[] = {
      {"F0 03 03 00 61 62 63", "f0030300616263", nullptr},
      {"f0030300616263", "f0030300616263", nullptr},
      {"F0 03 03 00 61 6G 63", nullptr, "Неверные данные TLV (HEX) в позиции 16: \"6G\""},
      {"F0 03 03 00 61 62 6", nullptr, "Неверные данные TLV (HEX) в позиции 19: \"6\""},
      {"F0 03 05 00 61 62 63", nullptr, "Данные TLV неполны или неверны"},
      {"   ", nullptr, "Нет данных TLV для передачи"},
  };
  for (const Case& c : cases) {
    QByteArray bytes;
    const auto failure = failureOf([&] { bytes = tlvFromHexText(QString::fromUtf8(c.text)); });
    if (c.bytes) {
      EXPECT_FALSE(failure) << c.text << " " << failure.value_or(QString()).toStdString();
      EXPECT_EQ(bytes.toHex(), QByteArray(c.bytes)) << c.text;
    } else {
      ASSERT_TRUE(failure) << c.text;
      EXPECT_TRUE(failure->startsWith(QString::fromUtf8(c.message))) << failure->toStdString();
    }
  }
}

}  // namespace
