#pragma once

#include <QByteArray>

#include <cstdint>

struct Device;
class StateChange;

namespace fiscal {

// Whether a caller may send the tag number to a document now: a number the format knows
// as a caller's tag, not one the storage writes itself, and a document open to take it.
// 0 when it may.
std::int32_t checkDocumentTag(const Device& device, int number);

// Whether a value of the size fits the tag: the catalogue's limits for a tag it holds, what
// a record can carry for any other.
std::int32_t checkTagLength(int number, qsizetype size);

// Adds a tag the caller sent to the document it belongs to: the storage's own open
// document, or else the receipt the register has open or the correction begun. Everything
// sent waits there until that document is signed or cancelled.
// stageDocumentTag writes the addition into change for the caller to commit.
std::int32_t sendDocumentTag(Device& device, std::uint16_t number, const QByteArray& value);
std::int32_t stageDocumentTag(const Device& device, std::uint16_t number, const QByteArray& value,
                              StateChange& change);
// Records already checked with checkDocumentTag and checkTagLength, as encoded TLV, staged
// into the same document at once.
std::int32_t stageDocumentRecords(const Device& device, const QByteArray& records,
                                  StateChange& change);

}  // namespace fiscal
