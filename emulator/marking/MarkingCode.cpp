#include "MarkingCode.h"

#include <algorithm>

namespace marking {
namespace {

constexpr qsizetype GtinLength = 14;
constexpr qsizetype SerialMaxLength = 20;
constexpr qsizetype KeyIdLength = 4;
constexpr qsizetype ShortCheckLength = 4;
constexpr qsizetype LongSignature = 88;
constexpr qsizetype ShortSignature = 44;
// A tobacco pack's code: GTIN, a 7-character serial, the maximum retail price (4) and a
// 4-character check code.
constexpr qsizetype TobaccoLength = 29;
constexpr qsizetype TobaccoSerialLength = 7;
constexpr qsizetype TobaccoPriceLength = 4;
constexpr qsizetype Egais2Length = 68;
constexpr qsizetype Egais3Length = 150;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool allDigits(QByteArrayView bytes) { return std::ranges::all_of(bytes, isDigit); }
// Printable ASCII, the characters a code's data may hold.
bool isPrintable(char c) { return c >= 0x20 && c < 0x7F; }

// A fur product's code: two letters, a dash, six digits, a dash, ten characters.
bool isFurCode(QByteArrayView code) {
  return code.size() == 20 && code[2] == '-' && code[9] == '-' &&
         std::ranges::all_of(code, isPrintable);
}

// Reads one element's value: up to the next group separator (consumed) or the end.
QByteArrayView takeValue(QByteArrayView code, qsizetype& position) {
  const qsizetype start = position;
  while (position < code.size() && code[position] != GroupSeparator) ++position;
  const QByteArrayView value = code.sliced(start, position - start);
  if (position < code.size()) ++position;
  return value;
}

// A GS1 element string that starts with the GTIN (AI 01) and the serial (AI 21). False
// when it is not one: the code then stays unrecognised.
bool readGs1(QByteArrayView code, MarkingCode& parsed) {
  if (!code.startsWith("01") || code.size() < 2 + GtinLength + 2) return false;
  const QByteArrayView gtin = code.sliced(2, GtinLength);
  if (!allDigits(gtin) || code.sliced(2 + GtinLength, 2) != "21") return false;
  qsizetype position = 2 + GtinLength + 2;
  const QByteArrayView serial = takeValue(code, position);
  if (serial.isEmpty() || serial.size() > SerialMaxLength ||
      !std::ranges::all_of(serial, isPrintable))
    return false;
  parsed.gtin = gtin.toByteArray();
  parsed.serial = serial.toByteArray();
  while (position + 2 <= code.size()) {
    const QByteArrayView ai = code.sliced(position, 2);
    position += 2;
    if (ai == "92") {  // the signature runs to the end of the code
      parsed.cryptoTail = code.sliced(position).toByteArray();
      parsed.hasSignature = true;
      return true;
    }
    const QByteArrayView value = takeValue(code, position);
    if (ai == "91") {
      parsed.keyId = value.toByteArray();
      parsed.hasKeyId = true;
    } else if (ai == "93") {
      parsed.cryptoTail = value.toByteArray();
    }
  }
  return true;
}

int gs1Kind(MarkingCode& parsed) {
  if (parsed.hasKeyId || parsed.hasSignature) {
    const bool keyOk = parsed.keyId.size() == KeyIdLength;
    if (keyOk && parsed.cryptoTail.size() == LongSignature) {
      parsed.extendedType = extended_type::Km88;
      return code_kind::Checked88;
    }
    if (keyOk && parsed.cryptoTail.size() == ShortSignature) {
      parsed.extendedType = extended_type::Km44;
      return code_kind::Checked44;
    }
    return code_kind::Unidentified;  // a signature without its key, or of a wrong length
  }
  if (parsed.cryptoTail.size() == ShortCheckLength) {
    parsed.extendedType = extended_type::Symmetric;
    return code_kind::Unchecked4;
  }
  if (!parsed.cryptoTail.isEmpty()) return code_kind::Unidentified;
  return code_kind::NotSubject;
}

void classifyTobacco(QByteArrayView code, MarkingCode& parsed) {
  parsed.type = Gs1DataMatrixCode;
  parsed.extendedType = extended_type::Tobacco;
  parsed.kind = code_kind::Short;
  parsed.gtin = code.first(GtinLength).toByteArray();
  parsed.serial = code.sliced(GtinLength, TobaccoSerialLength).toByteArray();
  parsed.cryptoTail =
      code.sliced(GtinLength + TobaccoSerialLength + TobaccoPriceLength).toByteArray();
}

// Codes told apart by their length and characters alone; false for the others.
bool classifyByLength(QByteArrayView code, MarkingCode& parsed) {
  const auto plain = [&parsed](int type) {
    parsed.type = type;
    parsed.kind = code_kind::NotSubject;
    return true;
  };
  if (allDigits(code)) {
    if (code.size() == 8) return plain(Ean8Code);
    if (code.size() == 13) return plain(Ean13Code);
    if (code.size() == GtinLength) return plain(Itf14Code);
  }
  if (isFurCode(code)) return plain(FurCode);
  if (code.size() == TobaccoLength && allDigits(code.first(GtinLength)) &&
      std::ranges::all_of(code, isPrintable)) {
    classifyTobacco(code, parsed);
    return true;
  }
  if (std::ranges::all_of(code, [](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); })) {
    if (code.size() == Egais2Length) return plain(Egais20Code);
    if (code.size() == Egais3Length) return plain(Egais30Code);
  }
  return false;
}

}  // namespace

bool MarkingCode::checkedByStorage() const {
  return kind == code_kind::Checked88 || kind == code_kind::Checked44;
}

bool MarkingCode::marksGoods() const {
  return type == Gs1DataMatrixCode && (hasKeyId || hasSignature || !cryptoTail.isEmpty());
}

std::optional<MarkingCode> classify(QByteArrayView code) {
  if (code.isEmpty() || code.size() > MaxCodeLength) return std::nullopt;
  MarkingCode parsed;
  parsed.bytes = code.toByteArray();
  if (classifyByLength(code, parsed)) return parsed;
  MarkingCode gs1 = parsed;
  if (!readGs1(code, gs1)) return parsed;
  gs1.type = Gs1DataMatrixCode;
  gs1.kind = gs1Kind(gs1);
  return gs1;
}

}  // namespace marking
