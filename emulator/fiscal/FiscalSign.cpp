/*
 * Computes fiscal signs as an HMAC-SHA256 over a five-byte header and the records, and makes new
 * 32-byte storage secrets.
 */
#include "FiscalSign.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

namespace fiscal {

std::uint32_t fiscalSign(QByteArrayView secret, std::uint32_t number, int type,
                         QByteArrayView records) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, secret.toByteArray());
  uchar header[5];
  // The number is stored little-endian in bytes 0–3 and the kind's low byte in byte 4.
  qToLittleEndian<quint32>(number, header);
  header[4] = uchar(type);
  mac.addData(reinterpret_cast<const char*>(header), sizeof header);
  mac.addData(records.data(), records.size());
  // The sign is the digest's first four bytes read big-endian.
  return qFromBigEndian<quint32>(mac.result().constData());
}

QByteArray newStorageSecret() {
  QByteArray secret(32, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()),
                                        secret.size() / int(sizeof(quint32)));
  return secret;
}

}  // namespace fiscal
