#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

// A sale notification of marked goods carries its own checksum in bytes 2 and 3
// (little-endian): CRC-16/CCITT-FALSE over every other byte of the notification. The
// fiscal storage asks for the same value when the reading of a notification is
// confirmed, and the notification archive file checks it for each notification it takes.

inline constexpr qsizetype minimumNotificationSize = 4;
inline constexpr qsizetype maximumNotificationSize = 65535;

// The checksum the notification should carry; none for a notification shorter than its
// checksum field or longer than a 16-bit length can state.
std::optional<std::uint16_t> notificationChecksum(QByteArrayView notification);

// The checksum the notification carries in bytes 2 and 3; none when its size is refused
// as above.
std::optional<std::uint16_t> storedNotificationChecksum(QByteArrayView notification);

// True when the notification's size is accepted and it carries the checksum it should.
bool notificationChecksumMatches(QByteArrayView notification);
