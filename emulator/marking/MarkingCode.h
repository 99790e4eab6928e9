#pragma once

#include "MarkingTypeCode.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// How the register classifies a code it is given for an item: the kind of barcode
// (MarkingType), the kind of a GS1 code (MarkingTypeEx), the kind of marking code as the
// storage recognises it (MarkingType2) and the parts the check needs. Any bytes are a
// code of some kind; only an empty code or one longer than an item holds is refused.
namespace marking {

namespace extended_type {
constexpr int Km88 = 0;
constexpr int Symmetric = 1;
constexpr int Tobacco = 2;
constexpr int Km44 = 3;
constexpr int NoMarking = 255;
}  // namespace extended_type

// MarkingType2: the kinds the storage tells apart.
namespace code_kind {
constexpr int Unidentified = 0;
constexpr int Short = 1;
constexpr int Checked88 = 2;
constexpr int Unchecked44 = 3;
constexpr int Checked44 = 4;
constexpr int Unchecked4 = 5;
constexpr int NotSubject = 255;
}  // namespace code_kind

// The longest code an item takes.
constexpr qsizetype MaxCodeLength = 255;
constexpr char GroupSeparator = 0x1D;

struct MarkingCode {
  QByteArray bytes;
  int type = UnrecognisedCode;
  int extendedType = extended_type::NoMarking;
  int kind = code_kind::Unidentified;
  QByteArray gtin;        // 14 digits when the code has one
  QByteArray serial;      // the item's serial number (AI 21, or the tobacco code's)
  QByteArray keyId;       // AI 91: which check key signed the code
  QByteArray cryptoTail;  // AI 92 (the signature) or AI 93 (the short check code)
  bool hasKeyId = false;
  bool hasSignature = false;

  // A code the storage checks with its key (the long signatures).
  bool checkedByStorage() const;
  // A code of marked goods (it carries a check code of some kind): it needs an accepted
  // check result before it goes on an item.
  bool marksGoods() const;
};

// None for an empty code or one longer than MaxCodeLength.
std::optional<MarkingCode> classify(QByteArrayView code);

}  // namespace marking
