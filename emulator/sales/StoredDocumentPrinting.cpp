#include "SalesCommands.h"

#include "Device.h"
#include "ResultCodes.h"
#include "Storage.h"
#include "StorageDocumentPrinting.h"

namespace stored_document_commands {

// A document the storage holds, printed again as the storage reads it; the caller gets the
// same text in StringForPrinting. Only documents asked for by their number.
std::int32_t printDocument(Device& device, Call& call) {
  constexpr int ByDocumentNumber = 0;
  const PropertyBag& in = call.properties;
  if (in.RequestDocumentType() != ByDocumentNumber) return result::InvalidParameters;
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const auto document = storage.document(std::uint32_t(in.DocumentNumber()));
  if (!document) return result::FNNoData;
  const auto printed = fiscal::printStorageDocument(device, *document, in.ShowTagNumber());
  if (const auto* code = std::get_if<std::int32_t>(&printed)) return *code;
  call.properties.setStringForPrinting(std::get<QString>(printed));
  return result::Ok;
}

}  // namespace stored_document_commands
