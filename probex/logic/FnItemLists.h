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
// The statuses a marked product is given (tag 2110); which subjects of settlement are
// marked products, isMarkedSubject tells (PaymentItemSigns.h).
std::span<const CodedItem> productAssignedStatuses();
