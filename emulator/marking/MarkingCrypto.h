#pragma once

#include "MarkingCode.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The check code of a marking code, as this register signs and checks it. The key of a
// storage is derived from its serial number, so a code made for one storage fails on
// another; the key's identifier (AI 91) is the last four digits of the serial. The
// signature (AI 92) is the Base64 text of an HMAC over the GTIN followed by the serial:
// HMAC-SHA-512 for the 88-character signature, HMAC-SHA-256 for the 44-character one.
namespace marking::crypto {

QByteArray keyId(const QString& storageSerial);
// 88 or 44 characters; empty for another length.
QByteArray signature(const QString& storageSerial, QByteArrayView gtin, QByteArrayView serial,
                     qsizetype length);
// A whole code: AI 01 GTIN, AI 21 serial, separator, AI 91 key, separator, AI 92 signature.
QByteArray sampleCode(const QString& storageSerial, QByteArrayView gtin, QByteArrayView serial,
                      qsizetype signatureLength = 88);

// CheckItemLocalError.
namespace local_error {
constexpr int Checked = 0;
constexpr int NotSubject = 1;
constexpr int NoKey = 2;
constexpr int NoSignature = 3;
}  // namespace local_error

// CheckItemLocalResult: bit 0 the storage checked the code, bit 1 the check code is right.
namespace local_result {
constexpr int CheckedBit = 1 << 0;
constexpr int PositiveBit = 1 << 1;
}  // namespace local_result

struct LocalCheck {
  int result = 0;
  int error = local_error::NotSubject;
  bool positive() const { return result == (local_result::CheckedBit | local_result::PositiveBit); }
};

LocalCheck checkLocally(const MarkingCode& code, const QString& storageSerial);

}  // namespace marking::crypto
