#pragma once

#include <QString>

#include <cstdint>

// What the storage knows of each tag it shows as text: its name and how its value reads.
// Tags it does not know are shown by number with their bytes in hexadecimal.
namespace fiscal {

enum class TagKind { Text, Number, Money, DateTime, Flag, Quantity, Structure, Bytes };

struct TagInfo {
  std::uint16_t tag;
  const char16_t* name;
  TagKind kind;
};

const TagInfo* findTag(std::uint16_t tag);

// The name of a kind of document (DocumentType numbers); "Неизвестный тип документа"
// for any other.
QString documentTypeName(int type);

}  // namespace fiscal
