#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

// The texts of the marking-code values the storage and the driver give back: pure
// functions over the values, one per driver property.

// A marking type of item codes: its code, its name and what the item-code page asks for.
// `listed` types are the ones an item code can be sent as.
struct MarkingTypeInfo {
  int code;
  const char16_t* name;
  const char16_t* hint;
  bool listed;
};
std::span<const MarkingTypeInfo> markingTypes();

// "Неизвестный тип" for a type not in the table; a GS1 code's name is followed by ": "
// and its extended type.
QString MarkingTypeToStr(int type, int typeEx);
// Empty for an extended type the table does not hold.
QString MarkingTypeexToStr(int typeEx);
// The item-code page's entry: the name followed by the code in parentheses.
QString markingTypeEntry(const MarkingTypeInfo& type);

// The lines of a bit set are two blanks and the phrase in double quotation marks; lines
// are joined by "\r\n".
QString CheckItemLocalResultToStr(int value);
QString KMServerCheckingStatusToStr(int value);

QString CheckItemLocalErrorToStr(int value);
QString MarkingTypeToStr2(int value);
// Empty for a code other than 0 and 255.
QString KMServerErrorCodeToStr(int value);
QString ReasonErrorToStr(int value);
QString MCCheckStatusToStr(int value);
QString MCNotificationStatusToStr(int value);
QString MCStorageSizeToStr(int value);

// The planned statuses of a marked item, index i for status i + 1.
QStringList plannedItemStatuses();
