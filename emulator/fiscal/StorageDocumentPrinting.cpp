/*
 * Prints a stored document and returns its text. The document's TLV is read for its format
 * version, and records that only the printed form carries are prepended to a copy. The copy is
 * laid out line by line under a centred upper-case title. printIssued wraps a document just issued
 * into a StoredDocument and reports only the print result.
 */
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
  // Without a readable format version, nothing is prepended and the body prints as stored; only
  // the copy form ever changes, never the given document.
  if (version)
    form.tlv.prepend(printedOnlyRecords(Storage(device), DocumentType(document.type),
                                        int(version->number()), document.tlv));
  PrintedDocument printed(device);
  printed.centered(documentTypeName(form.type).toUpper());
  for (const DocumentLine& line : documentLines(form, showTagNumbers)) {
    if (line.value)
      printed.pair(line.label, *line.value);
    else
      printed.text(line.label);
  }
  // A non-zero printer code is returned instead of the text.
  if (const std::int32_t code = documents::print(device, printed.lines())) return code;
  return documentText(form, showTagNumbers);
}

std::int32_t printIssued(Device& device, const IssuedDocument& issued) {
  const StoredDocument document{issued.number, issued.type, issued.dateTime, issued.fiscalSign,
                                issued.records};
  const auto printed = printStorageDocument(device, document, false);
  // The text answer is dropped; a printer code passes through, and otherwise the result is 0.
  if (const auto* code = std::get_if<std::int32_t>(&printed)) return *code;
  return 0;
}

}  // namespace fiscal
