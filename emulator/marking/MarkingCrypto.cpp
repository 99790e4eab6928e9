/*
 * Signs and checks marking codes locally with a key derived from the storage serial. keyId takes
 * the serial's last four characters, and signature computes an HMAC over the GTIN and serial.
 * sampleCode assembles a GS1 code carrying both. checkLocally compares a code's key id and
 * signature with those derived for the given storage.
 */
#include "MarkingCrypto.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <optional>

namespace marking::crypto {
namespace {

constexpr qsizetype KeyIdLength = 4;

QByteArray storageKey(const QString& storageSerial) {
  // The key is the SHA-256 of a fixed prefix joined to the serial, so one serial always yields the
  // same key.
  return QCryptographicHash::hash("ferox marking key " + storageSerial.toLatin1(),
                                  QCryptographicHash::Sha256);
}

}  // namespace

QByteArray keyId(const QString& storageSerial) {
  // Examples: serial "12" gives "0012", and a serial ending in "1234" gives "1234".
  return storageSerial.right(KeyIdLength).rightJustified(KeyIdLength, u'0').toLatin1();
}

QByteArray signature(const QString& storageSerial, QByteArrayView gtin, QByteArrayView serial,
                     qsizetype length) {
  // HMAC-SHA512 gives 64 bytes, which base64 makes 88 characters; HMAC-SHA256 gives 32 bytes, or
  // 44 characters. The length picks the algorithm that yields it.
  const auto algorithm = length == 88   ? QCryptographicHash::Sha512
                         : length == 44 ? QCryptographicHash::Sha256
                                        : std::optional<QCryptographicHash::Algorithm>();
  // Any other length gives an empty signature, which never equals a code's non-empty tail.
  if (!algorithm) return {};
  QMessageAuthenticationCode mac(*algorithm, storageKey(storageSerial));
  mac.addData(gtin.data(), gtin.size());
  mac.addData(serial.data(), serial.size());
  return mac.result().toBase64();
}

QByteArray sampleCode(const QString& storageSerial, QByteArrayView gtin, QByteArrayView serial,
                      qsizetype signatureLength) {
  QByteArray code = "01" + gtin.toByteArray() + "21" + serial.toByteArray();
  code += GroupSeparator;
  code += "91" + keyId(storageSerial);
  code += GroupSeparator;
  code += "92" + signature(storageSerial, gtin, serial, signatureLength);
  return code;
}

LocalCheck checkLocally(const MarkingCode& code, const QString& storageSerial) {
  if (code.type != Gs1DataMatrixCode || (!code.hasKeyId && !code.hasSignature))
    return {0, local_error::NotSubject};
  if (!code.checkedByStorage()) return {0, local_error::NoSignature};
  if (code.keyId != keyId(storageSerial)) return {0, local_error::NoKey};
  const bool right =
      code.cryptoTail == signature(storageSerial, code.gtin, code.serial, code.cryptoTail.size());
  // The checked bit is set once the key id matches; the positive bit is added only when the
  // signature matches too.
  return {local_result::CheckedBit | (right ? local_result::PositiveBit : 0), local_error::Checked};
}

}  // namespace marking::crypto
