#pragma once

#include "StoredDocument.h"

#include <QString>

#include <cstdint>
#include <variant>

struct Device;

namespace fiscal {

struct IssuedDocument;

// A storage document on paper, its title centred and each record's value flush right
// beside its name or under it; answers the document's text as the storage reads it, or
// the printer's code when nothing was printed.
std::variant<std::int32_t, QString> printStorageDocument(Device& device,
                                                         const StoredDocument& document,
                                                         bool showTagNumbers);

// The registration, closing and settlement reports the register prints as it issues
// them, before the storage keeps them: a printer that fails keeps the document unissued,
// as a receipt that cannot be printed is not closed.
std::int32_t printIssued(Device& device, const IssuedDocument& issued);

}  // namespace fiscal
