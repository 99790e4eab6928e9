#pragma once

#include "StoredDocument.h"

#include <QString>

namespace fiscal {

// The name of a kind of document (DocumentType numbers); "Неизвестный тип документа"
// for any other.
QString documentTypeName(int type);

// A stored document as readable Russian text: its kind in capitals, then one line per
// tag record, "name: value", the records of a structure indented under it. With
// showTagNumbers each line starts with the tag's number in brackets.
QString documentText(const StoredDocument& document, bool showTagNumbers);

}  // namespace fiscal
