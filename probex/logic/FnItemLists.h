#pragma once

#include <QString>

#include <cstdint>
#include <span>

// The coded lists of an item of the newer document formats: each entry's text leads with
// its code, and the code is what the storage takes.
struct CodedItem {
  std::int32_t code;
  const char16_t* text;
};

// The measures of quantity (tag 2108).
std::span<const CodedItem> measureUnits();
// The subjects of settlement (tag 1212); 28 and 29 are not used.
std::span<const CodedItem> paymentItemSigns();
// The statuses a marked product is given (tag 2110).
std::span<const CodedItem> productAssignedStatuses();
// Whether a subject of settlement is a marked product (30 to 33), the only ones a status
// is given to.
bool isMarkedSubject(std::int32_t paymentItemSign);
