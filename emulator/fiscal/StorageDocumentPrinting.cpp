#include "StorageDocumentPrinting.h"

#include "DocumentText.h"
#include "FiscalStorage.h"
#include "PrintedDocument.h"

namespace fiscal {

std::variant<std::int32_t, QString> printStorageDocument(Device& device,
                                                         const StoredDocument& document,
                                                         bool showTagNumbers) {
  const QString text = documentText(document, showTagNumbers);
  PrintedDocument printed(device);
  for (const QString& line : text.split(u'\n')) printed.text(line);
  if (const std::int32_t code = documents::print(device, printed.lines())) return code;
  return text;
}

std::int32_t printIssued(Device& device, const IssuedDocument& issued) {
  const StoredDocument document{issued.number, issued.type, issued.dateTime, issued.fiscalSign,
                                issued.records};
  const auto printed = printStorageDocument(device, document, false);
  if (const auto* code = std::get_if<std::int32_t>(&printed)) return *code;
  return 0;
}

}  // namespace fiscal
