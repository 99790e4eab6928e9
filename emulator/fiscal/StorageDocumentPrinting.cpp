#include "StorageDocumentPrinting.h"

#include "DocumentCompletion.h"
#include "DocumentText.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"
#include "PrintedDocument.h"
#include "Storage.h"

namespace fiscal {

std::variant<std::int32_t, QString> printStorageDocument(Device& device,
                                                         const StoredDocument& document,
                                                         bool showTagNumbers) {
  // The printed form leads with what the format prints only, such as the user's name.
  StoredDocument form = document;
  const auto version = TlvReader::find(
      TlvReader::parse(document.tlv).value_or(std::vector<TlvRecord>()), tag::FormatVersion);
  if (version)
    form.tlv.prepend(printedOnlyRecords(Storage(device), DocumentType(document.type),
                                        int(version->number()), document.tlv));
  const QString text = documentText(form, showTagNumbers);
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
