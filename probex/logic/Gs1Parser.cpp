/*
 * Classifies a marking code and records where its parts start. parse_gs1 clears desc and settles
 * the fixed-length kinds by length alone; every other length goes to Gs1Scanner. The scanner
 * alternates readAi and readValue from position 0 and calls record for each AI before its value.
 * readAi reports failure through failure_ because it returns an optional. GetGTIN runs parse_gs1
 * on the code and cuts the GTIN out of the string using the recorded offset.
 */
#include "Gs1Parser.h"

#include "FeroxError.h"
#include "PageTexts.h"

#include <algorithm>
#include <optional>

namespace {

// How many digits an AI has, by its first two digits.
int aiLengthClass(int firstTwoDigits) {
  // For example, "24…" and "41…" start three-digit AIs such as 240 and 410, "70…" and "80…" start
  // four-digit AIs such as 7003 and 8005, and every other pair is a two-digit AI.
  switch (firstTwoDigits) {
    case 24:
    case 25:
    case 40:
    case 41:
      return 3;
    case 70:
    case 80:
      return 4;
  }
  return 2;
}

struct KnownAi {
  int digits;
  int number;
  bool fixed;
  int length;  // the exact length of a fixed value, the maximum of a variable one
};

// Entries are keyed by digit count and number together. A fixed entry needs exactly its length of
// value, and a variable entry limits how far its separator is searched for.
const KnownAi knownAis[] = {
    {2, 0, true, 18},     {2, 1, true, 14},     {2, 2, true, 14},     {2, 10, false, 20},
    {2, 11, true, 6},     {2, 13, true, 6},     {2, 15, true, 6},     {2, 17, false, 6},
    {2, 21, false, 20},   {3, 240, false, 30},  {3, 250, false, 30},  {3, 253, false, 30},
    {2, 30, false, 8},    {2, 37, false, 8},    {3, 402, true, 17},   {3, 410, true, 13},
    {3, 411, true, 13},   {3, 412, true, 13},   {3, 413, true, 13},   {3, 414, true, 13},
    {4, 7003, false, 10}, {4, 8005, false, 6},  {2, 91, false, 4},    {2, 92, false, 88},
    {2, 93, false, 4},    {2, 94, true, 1},
};

const KnownAi* findAi(int digits, int number) {
  const auto found = std::ranges::find_if(
      knownAis, [&](const KnownAi& ai) { return ai.digits == digits && ai.number == number; });
  return found == std::end(knownAis) ? nullptr : found;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Gs1Scanner {
 public:
  Gs1Scanner(QByteArrayView code, TMarkingDesc& desc) : code_(code), desc_(desc) {}

  int run() {
    // An empty code is reported as truncated.
    if (code_.isEmpty()) return Gs1Truncated;
    while (pos_ < code_.size()) {
      const auto ai = readAi();
      if (!ai) return failure_;
      // pos_ is just past the AI, so the offset is two before the value. For "01" plus 14 digits,
      // then "21…", AI 01 gets offset 0 and AI 21 gets offset 16.
      const std::uint16_t offset = std::uint16_t(pos_ - 2);
      // record runs before readValue. For AIs 92 and 93 the rest of the code, whatever its length,
      // is taken without being scanned.
      if (record(ai->number, offset)) return Gs1Ok;
      if (const int result = readValue(*ai); result != Gs1Ok) return result;
    }
    return Gs1Ok;
  }

 private:
  std::optional<KnownAi> readAi() {
    int number = 0;
    // Digits build up until their count matches the class of the first two. For example, "2","4"
    // give 24, which is class 3, so one more digit makes 240, which is then looked up. "0","1"
    // give 1, which is class 2, so AI 01 is found after two digits.
    for (int digits = 1;; ++digits) {
      if (pos_ >= code_.size()) return fail(Gs1Truncated);
      const char c = code_[pos_];
      if (!isDigit(c)) return fail(Gs1UnknownAi);
      number = number * 10 + (c - '0');
      ++pos_;
      if (digits == 1) continue;
      const int firstTwo = digits == 2 ? number : digits == 3 ? number / 10 : number / 100;
      if (aiLengthClass(firstTwo) != digits) continue;
      const KnownAi* ai = findAi(digits, number);
      if (!ai) return fail(Gs1UnknownAi);
      return *ai;
    }
  }

  std::optional<KnownAi> fail(int result) {
    failure_ = result;
    return std::nullopt;
  }

  // Notes what the AI says about the code; true when the rest of the code is its check
  // code, which is not parsed.
  bool record(int ai, std::uint16_t offset) {
    // AIs 00 and 01 share kiz_id_offset, and so do 91 and 93; a later AI overwrites the earlier
    // offset. Known AIs not listed here are checked and skipped but record nothing.
    switch (ai) {
      case 0:
        desc_.is_sscc_present = true;
        desc_.kiz_id_offset = offset;
        break;
      case 1:
        desc_.is_gtin_present = true;
        desc_.kiz_id_offset = offset;
        break;
      case 17:
        desc_.is_expdate_present = true;
        desc_.expdate_offset = offset;
        break;
      case 21:
        desc_.is_serial_present = true;
        desc_.serial_offset = offset;
        break;
      case 91:
        desc_.is_crypto_asymmetric = true;
        desc_.kpkiz_id_offset = offset;
        break;
      case 92:
        desc_.kpkiz_sign_offset = offset;
        return true;
      case 93:
        desc_.is_crypto_symmetric = true;
        desc_.kpkiz_id_offset = offset;
        return true;
      case 8005:
        desc_.up_offset = offset;
        break;
    }
    return false;
  }

  int readValue(const KnownAi& ai) {
    const qsizetype left = code_.size() - pos_;
    if (ai.fixed) {
      // A fixed value consumes no separator after it.
      if (left < ai.length) return Gs1Truncated;
      pos_ += ai.length;
      return Gs1Ok;
    }
    // An AI at the very end of the data, with no value, counts as truncated.
    if (left == 0) return Gs1Truncated;
    // The separator is searched for only within the AI's maximum length. For example, AI 21 with
    // "ABC\x1D91…" takes 3 bytes and skips the separator. With no separator in the window, the
    // value fills the window and the next byte is read as an AI.
    const qsizetype scanned = std::min<qsizetype>(left, ai.length);
    const QByteArrayView window = code_.sliced(pos_, scanned);
    const qsizetype separator = window.indexOf(GroupSeparator);
    const qsizetype length = separator < 0 ? scanned : separator;
    if (length == 0) return Gs1EmptyValue;
    pos_ += length;
    // A value at its maximum length may still be followed by its separator.
    if (pos_ < code_.size() && code_[pos_] == GroupSeparator) ++pos_;
    // Value sizes are kept only for AIs 21 and 8005.
    if (ai.number == 21) desc_.serial_size = std::uint16_t(length);
    if (ai.number == 8005) desc_.up_size = std::uint16_t(length);
    return Gs1Ok;
  }

  QByteArrayView code_;
  TMarkingDesc& desc_;
  qsizetype pos_ = 0;
  int failure_ = Gs1Ok;
};

}  // namespace

int parse_gs1(QByteArrayView code, TMarkingDesc& desc) {
  // Clearing first keeps results of an earlier parse out of this one.
  desc = TMarkingDesc{};
  // Lengths 8, 13 and 14 are classified without looking at their characters. Length 29 is taken as
  // a tobacco DataMatrix code. An element string of one of these lengths is therefore never
  // scanned.
  switch (code.size()) {
    case 8:
      desc.marking_code_type = Ean8Code;
      return Gs1Ok;
    case 13:
      desc.marking_code_type = Ean13Code;
      return Gs1Ok;
    case 14:
      desc.marking_code_type = Itf14Code;
      return Gs1Ok;
    case 20:
      // Indexes 2 and 9 are in range because the size is 20.
      if (code[2] != '-' || code[9] != '-') return Gs1BadFurCode;
      desc.marking_code_type = FurCode;
      return Gs1Ok;
    case 29:
      desc.is_crypto_tobacco = true;
      desc.marking_code_type = Gs1DataMatrixCode;
      return Gs1Ok;
  }
  desc.marking_code_type = Gs1DataMatrixCode;
  return Gs1Scanner(code, desc).run();
}

QString GetGTIN(const QString& code) {
  constexpr qsizetype GtinLength = 14;
  // The check comes before toLatin1, so that conversion cannot change a character unnoticed.
  for (const QChar c : code)
    if (c.unicode() > 0x7F)
      throw FeroxError(
          PageTexts::translate(QStringLiteral("Код маркировки содержит символ вне ASCII: \"%1\"")).arg(c));
  if (code.size() <= 7) return {};
  TMarkingDesc desc;
  // EAN, ITF and fur codes parse without error but are not DataMatrix codes, so they give an empty
  // result.
  if (parse_gs1(code.toLatin1(), desc) != Gs1Ok || desc.marking_code_type != Gs1DataMatrixCode)
    return {};
  if (desc.is_crypto_tobacco) return code.left(GtinLength);
  if (!desc.is_gtin_present && !desc.is_sscc_present) return {};
  // kiz_id_offset + 2 is where the value of AI 00 or 01 starts; offset 0 gives mid(2, 14). This is
  // the whole value of AI 01, or the first 14 of AI 00's 18 characters.
  return code.mid(desc.kiz_id_offset + 2, GtinLength);
}
