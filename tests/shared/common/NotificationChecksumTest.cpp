/*
 * Checks the notification checksum helpers. notificationChecksum computes the CRC over the
 * notification without bytes 2 and 3. storedNotificationChecksum reads those two bytes low byte
 * first, "\xB1\x29" giving 0x29B1. notificationChecksumMatches compares the two. Sizes outside 4
 * to 65535 give nullopt for both and never match.
 */
#include "NotificationChecksum.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ChecksumCase {
  const char* name;
  QByteArray notification;
  std::optional<std::uint16_t> computed;
  // computed and stored are nullopt when the size is refused.
  std::optional<std::uint16_t> stored;
  bool matches;
};

// Expected values computed independently: CRC-16/CCITT-FALSE of "123456789" is 29B1, of
// two zero bytes 1D0F, of 65533 zero bytes 1E0C; bytes 2 and 3 never take part.
const ChecksumCase checksumCases[] = {
    {"carries its checksum",
     QByteArray("12\xB1\x29"
                "3456789"),
     0x29B1, 0x29B1, true},
    {"carries another value",
     QByteArray("12\x00\x00"
                "3456789",
                11),
     0x29B1, 0x0000, false},
    {"bytes swapped",
     QByteArray("12\x29\xB1"
                "3456789"),
     0x29B1, 0xB129, false},
    {"shortest accepted", QByteArray(4, '\0'), 0x1D0F, 0x0000, false},
    {"shortest, sealed", QByteArray("\0\0\x0F\x1D", 4), 0x1D0F, 0x1D0F, true},
    {"three bytes refused", QByteArray(3, '\0'), std::nullopt, std::nullopt, false},
    {"empty refused", QByteArray(), std::nullopt, std::nullopt, false},
    {"longest accepted", QByteArray(65535, '\0'), 0x1E0C, 0x0000, false},
    {"one byte too long refused", QByteArray(65536, '\0'), std::nullopt, std::nullopt, false},
};

TEST(NotificationChecksum, SkipsItsOwnFieldAndRefusesSizesOutsideTheField) {
  for (const ChecksumCase& c : checksumCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(notificationChecksum(c.notification), c.computed);
    EXPECT_EQ(storedNotificationChecksum(c.notification), c.stored);
    EXPECT_EQ(notificationChecksumMatches(c.notification), c.matches);
  }
}

TEST(NotificationChecksum, EveryByteOutsideTheFieldCounts) {
  const QByteArray sealed(
      "12\xB1\x29"
      "3456789");
  for (qsizetype i = 0; i < sealed.size(); ++i) {
    // Bytes 2 and 3 are skipped, since changing them alters the stored value, not the data the CRC
    // covers.
    if (i == 2 || i == 3) continue;
    QByteArray changed = sealed;
    // Flipping the lowest bit of any covered byte must break the match.
    changed[i] = char(changed[i] ^ 0x01);
    SCOPED_TRACE(i);
    EXPECT_FALSE(notificationChecksumMatches(changed));
  }
}

}  // namespace
