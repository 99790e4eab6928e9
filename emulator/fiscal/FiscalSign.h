#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace fiscal {

// A storage's fiscal sign of a document: a keyed hash (HMAC-SHA256 under the storage's own
// secret) of the document's number, kind and tag records, cut to 32 bits. The same
// document signed by the same storage always has the same sign; anyone without the secret
// cannot make one.
std::uint32_t fiscalSign(QByteArrayView secret, std::uint32_t number, int type,
                         QByteArrayView records);

QByteArray newStorageSecret();

}  // namespace fiscal
