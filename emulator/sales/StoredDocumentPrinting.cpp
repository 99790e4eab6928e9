#include "SalesCommands.h"

#include "Device.h"
#include "DocumentText.h"
#include "PrintedDocument.h"
#include "ResultCodes.h"
#include "Storage.h"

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
  const QString text = fiscal::documentText(*document, in.ShowTagNumber());
  PrintedDocument printed(device);
  for (const QString& line : text.split(u'\n')) printed.text(line);
  if (const std::int32_t code = documents::print(device, printed.lines())) return code;
  call.properties.setStringForPrinting(text);
  return result::Ok;
}

}  // namespace stored_document_commands
