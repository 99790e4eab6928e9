#pragma once

#include "StoredDocument.h"

#include <QString>

#include <optional>
#include <vector>

namespace fiscal {

// One record of a document as text: its name, indented by the depth of the structure it
// is in and followed by a colon, and its value; a structure's own line has no value, its
// records follow it one level deeper.
struct DocumentLine {
  QString label;
  std::optional<QString> value;

  // "label value", as the document's text reads.
  QString text() const;
};

// The name of a kind of document (DocumentType numbers); "Неизвестный тип документа"
// for any other.
QString documentTypeName(int type);

// A stored document as readable Russian text: its kind in capitals, then one line per
// tag record, "name: value", the records of a structure indented under it. With
// showTagNumbers each line starts with the tag's number in brackets.
QString documentText(const StoredDocument& document, bool showTagNumbers);
// The same records line by line, without the kind, for a printed form to lay out: the
// records, or one line saying why they cannot be read.
std::vector<DocumentLine> documentLines(const StoredDocument& document, bool showTagNumbers);

}  // namespace fiscal
