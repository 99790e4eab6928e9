/*
 * Tests marking::classify and crypto::checkLocally on fixed codes. classify sorts raw code bytes
 * into a type, an extended type and a kind and pulls out GTIN and serial; checkLocally takes a
 * classified code and a storage serial and reports a result and an error. gs() writes the GS1
 * group separator wherever the text says <GS>, so the table entries stay readable. Signed codes
 * come from crypto::sampleCode for one of two storage serials, so a code signed for StorageB can
 * be checked against StorageA.
 */
#include "MarkingCode.h"
#include "MarkingCrypto.h"

#include <gtest/gtest.h>

namespace {

using namespace marking;

// StorageA ends in 1234, the keyId the 88-character test expects for a code signed for it;
// StorageB differs only in those last digits.
const QString StorageA = QStringLiteral("9990000000001234");
const QString StorageB = QStringLiteral("9990000000005678");

// Replaces every literal <GS> with the single separator byte.
QByteArray gs(const char* text) {
  QByteArray bytes(text);
  bytes.replace("<GS>", QByteArray(1, GroupSeparator));
  return bytes;
}

struct KindCase {
  const char* name;
  QByteArray code;
  int type;
  int extendedType;
  int kind;
  QByteArray gtin;
  QByteArray serial;
};

// Fur codes are recognised only with their dashes, and EGAIS 2.0 is a 68-character code. GS1 codes
// need the full 14-digit GTIN after 01 and a serial after 21, and they refuse parenthesised AIs
// and non-ASCII bytes. A 93 check code makes a code Unchecked4, while a 91 of the wrong length or
// a 92 without 91 leaves it Unidentified though GTIN and serial are still reported.
const KindCase kindCases[] = {
    {"EAN-8", "46012345", Ean8Code, extended_type::NoMarking, code_kind::NotSubject, {}, {}},
    {"EAN-13",
     "4601234567893",
     Ean13Code,
     extended_type::NoMarking,
     code_kind::NotSubject,
     {},
     {}},
    {"ITF-14",
     "14601234567890",
     Itf14Code,
     extended_type::NoMarking,
     code_kind::NotSubject,
     {},
     {}},
    {"fur",
     "RU-123456-ABC1234567",
     FurCode,
     extended_type::NoMarking,
     code_kind::NotSubject,
     {},
     {}},
    {"fur without dashes",
     "RU1234567ABC12345678",
     UnrecognisedCode,
     extended_type::NoMarking,
     code_kind::Unidentified,
     {},
     {}},
    {"tobacco pack", "04606203084623A-3Ca7Ff0bmjAB1", Gs1DataMatrixCode, extended_type::Tobacco,
     code_kind::Short, "04606203084623", "A-3Ca7F"},
    {"EGAIS 2.0",
     QByteArray(68, 'A'),
     Egais20Code,
     extended_type::NoMarking,
     code_kind::NotSubject,
     {},
     {}},
    {"short check code", gs("0104601234567893215abcdef<GS>93dGhT"), Gs1DataMatrixCode,
     extended_type::Symmetric, code_kind::Unchecked4, "04601234567893", "5abcdef"},
    {"GS1 without check code", gs("0104601234567893215abcdef<GS>17250101"), Gs1DataMatrixCode,
     extended_type::NoMarking, code_kind::NotSubject, "04601234567893", "5abcdef"},
    {"signature of a wrong length", gs("0104601234567893215abcdef<GS>91ABCD<GS>92xyz"),
     Gs1DataMatrixCode, extended_type::NoMarking, code_kind::Unidentified, "04601234567893",
     "5abcdef"},
    {"signature without a key", gs("0104601234567893215abcdef<GS>92xyz"), Gs1DataMatrixCode,
     extended_type::NoMarking, code_kind::Unidentified, "04601234567893", "5abcdef"},
    {"GTIN cut short",
     "010460123456",
     UnrecognisedCode,
     extended_type::NoMarking,
     code_kind::Unidentified,
     {},
     {}},
    {"serial missing",
     "0104601234567893",
     UnrecognisedCode,
     extended_type::NoMarking,
     code_kind::Unidentified,
     {},
     {}},
    {"AIs in parentheses",
     "(01)04601234567893(21)5abc",
     UnrecognisedCode,
     extended_type::NoMarking,
     code_kind::Unidentified,
     {},
     {}},
    {"bytes outside ASCII",
     "01046012345678932\xD0\x90\xD0\x91",
     UnrecognisedCode,
     extended_type::NoMarking,
     code_kind::Unidentified,
     {},
     {}},
};

TEST(MarkingCode, ClassifiesEachKindOfCode) {
  for (const KindCase& c : kindCases) {
    SCOPED_TRACE(c.name);
    const auto code = classify(c.code);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->type, c.type);
    EXPECT_EQ(code->extendedType, c.extendedType);
    EXPECT_EQ(code->kind, c.kind);
    EXPECT_EQ(code->gtin, c.gtin);
    EXPECT_EQ(code->serial, c.serial);
  }
}

// Both signature lengths classify as checked codes with their own kind and extended type; the 88
// form must report its key id and an 88-byte tail, and the 44 form must count as marking goods.
TEST(MarkingCode, SignedCodesOfBothLengthsAreRecognised) {
  const auto long88 = classify(crypto::sampleCode(StorageA, "04601234567893", "5abcdef", 88));
  ASSERT_TRUE(long88);
  EXPECT_EQ(long88->kind, code_kind::Checked88);
  EXPECT_EQ(long88->extendedType, extended_type::Km88);
  EXPECT_EQ(long88->keyId, "1234");
  EXPECT_EQ(long88->cryptoTail.size(), 88);
  const auto short44 = classify(crypto::sampleCode(StorageA, "04601234567893", "5abcdef", 44));
  ASSERT_TRUE(short44);
  EXPECT_EQ(short44->kind, code_kind::Checked44);
  EXPECT_EQ(short44->extendedType, extended_type::Km44);
  EXPECT_TRUE(short44->marksGoods());
}

// An empty code and one of MaxCodeLength + 1 bytes give nothing, while exactly MaxCodeLength bytes
// still classify, even as a run of one digit.
TEST(MarkingCode, RefusesAnEmptyCodeAndOneLongerThanAnItemHolds) {
  EXPECT_FALSE(classify(QByteArray()));
  EXPECT_FALSE(classify(QByteArray(MaxCodeLength + 1, '1')));
  EXPECT_TRUE(classify(QByteArray(MaxCodeLength, '1')));
}

struct LocalCase {
  const char* name;
  QByteArray code;
  int result;
  int error;
};

// Flips the fifth byte from the end between 'A' and 'B' without changing the length.
QByteArray alteredTail(QByteArray code) {
  code[code.size() - 5] = code[code.size() - 5] == 'A' ? 'B' : 'A';
  return code;
}

TEST(MarkingCode, TheStorageChecksTheSignatureWithItsOwnKey) {
  const QByteArray forA = crypto::sampleCode(StorageA, "04601234567893", "5abcdef");
  // Result 3 with error Checked means the signature matched StorageA's key, and 1 with Checked
  // means it was checked and failed, as when the serial changes under the same signature. Result 0
  // comes with NoKey for another storage's code, NotSubject for codes without a signature, and
  // NoSignature for a wrongly sized 91 field.
  const LocalCase cases[] = {
      {"signed for this storage", forA, 3, crypto::local_error::Checked},
      {"44-character signature", crypto::sampleCode(StorageA, "04601234567893", "5abcdef", 44), 3,
       crypto::local_error::Checked},
      {"signature altered", alteredTail(forA), 1, crypto::local_error::Checked},
      {"another serial under the same signature", QByteArray(forA).replace("5abcdef", "5abcdeg"), 1,
       crypto::local_error::Checked},
      {"signed for another storage", crypto::sampleCode(StorageB, "04601234567893", "5abcdef"), 0,
       crypto::local_error::NoKey},
      {"short check code", gs("0104601234567893215abcdef<GS>93dGhT"), 0,
       crypto::local_error::NotSubject},
      {"signature of a wrong length", gs("0104601234567893215abcdef<GS>91ABCD<GS>92xyz"), 0,
       crypto::local_error::NoSignature},
      {"EAN-13", "4601234567893", 0, crypto::local_error::NotSubject},
  };
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto code = classify(c.code);
    ASSERT_TRUE(code);
    const crypto::LocalCheck check = crypto::checkLocally(*code, StorageA);
    EXPECT_EQ(check.result, c.result);
    EXPECT_EQ(check.error, c.error);
  }
}

}  // namespace
