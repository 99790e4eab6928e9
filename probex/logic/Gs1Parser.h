#pragma once

#include "MarkingTypeCode.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Classifying a marking code and locating its parts: a GS1 element string (application
// identifiers, each followed by its value; a variable value ends at the group separator
// 0x1D), or one of the fixed-length codes told apart by their length alone.

inline constexpr char GroupSeparator = 0x1D;

// What parse_gs1 found. Offsets are positions of the first value character minus 2, so
// that for a two-digit AI the offset is where the AI stands. Packed to the 27 bytes other
// software exchanges it in; all zero before parsing.
#pragma pack(push, 1)
struct TMarkingDesc {
  bool is_gtin_present = false;
  bool is_sscc_present = false;
  bool is_serial_present = false;
  bool is_crypto_symmetric = false;
  bool is_crypto_asymmetric = false;
  bool is_crypto_asymmetric_short = false;
  bool is_crypto_tobacco = false;
  bool is_expdate_present = false;
  bool is_crypto_asymmetric_short_legacy = false;
  std::uint16_t kpkiz_id_offset = 0;
  std::uint16_t kpkiz_sign_offset = 0;
  std::uint16_t kiz_id_offset = 0;
  std::uint16_t expdate_offset = 0;
  std::uint16_t serial_offset = 0;
  std::uint16_t serial_size = 0;
  std::uint16_t up_offset = 0;
  std::uint16_t up_size = 0;
  std::uint16_t marking_code_type = 0;
};
#pragma pack(pop)
static_assert(sizeof(TMarkingDesc) == 27);

enum Gs1Result : int {
  Gs1Ok = 0,
  // A non-digit where an AI was expected, or an AI the parser does not know.
  Gs1UnknownAi = 1,
  // The data ends inside an AI or inside the value of a fixed-length AI.
  Gs1Truncated = 2,
  // A variable value of length 0 (a separator right after its AI).
  Gs1EmptyValue = 3,
  // A 20-character code without "-" at positions 2 and 9.
  Gs1BadFurCode = 5,
};

// Fills `desc` from the code's bytes; the parse stops after the check-code AIs 92 and 93,
// whose value is the rest of the code. Never reads past the end of the data.
int parse_gs1(QByteArrayView code, TMarkingDesc& desc);

// The 14-digit GTIN of a GS1 code: the first 14 characters of a tobacco code, otherwise
// the value of AI 01 (or the first 14 characters of AI 00). Empty when the code is not a
// GS1 code, does not parse or carries neither AI. Throws FeroxError for a character
// outside ASCII, which no marking code holds.
QString GetGTIN(const QString& code);
