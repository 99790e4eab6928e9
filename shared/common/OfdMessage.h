#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

// The messages between a register's fiscal storage and the fiscal data operator (OFD), in
// the exchange protocol's unencrypted test mode (docs/ofd.md): a session header, then a
// container with the fiscal document or, from the OFD, its confirmation. The register
// and the test OFD server read and write them here only.
namespace ofd_message {

constexpr qsizetype SessionHeaderSize = 30;
constexpr qsizetype ContainerHeaderSize = 32;
// The message's fiscal sign after the document: its length in the register's messages.
constexpr qsizetype MessageSignSize = 8;
// The longest message either side takes: a container's length is a 16-bit number.
constexpr qsizetype LongestMessage = SessionHeaderSize + 0xFFFF;

// The container's kind of document for the OFD's confirmation.
constexpr int ConfirmationType = 7;

struct Message {
  // The application protocol's version, the two bytes as they stand on the wire.
  std::uint16_t applicationVersion = 0;
  QString storageSerial;  // 16 digits
  int documentType = 0;   // 1, 11, 2, 21, 3, 31, 4, 41, 5, 6; 7 the OFD's confirmation
  std::uint32_t documentNumber = 0;
  QByteArray records;  // the document's tag records, inside its own structure
  QByteArray trailer;  // what follows the document: the message's fiscal sign
};

// The version the register states for a format version (2 1.05, 3 1.1, 4 1.2).
std::uint16_t applicationVersionFor(int formatVersion);

QByteArray encode(const Message& message);

// The whole length of the message that starts with these bytes, once its session header
// is in; nullopt while fewer bytes have come.
std::optional<qsizetype> expectedLength(QByteArrayView start);

// What is wrong with the session header once its 30 bytes are in (the signature, the
// session protocol's version): a reader need not wait for a container such a header
// announces. Empty while it looks right or fewer bytes have come.
QString sessionHeaderProblem(QByteArrayView start);

// Reads one whole message; a malformed one gives the reason, in Russian.
std::variant<Message, QString> decode(QByteArrayView bytes);

// The OFD's confirmation of one document.
struct Confirmation {
  QString ofdInn;
  QString storageSerial;
  std::uint32_t documentNumber = 0;
  QDateTime dateTime;       // the OFD's time, as the register's wall clock reads it
  int answerCode = 0;       // 0: accepted
  QByteArray operatorSign;  // 18 bytes, or empty
};

Message confirmationMessage(const Confirmation& confirmation, std::uint16_t applicationVersion);
// The confirmation a message carries; the reason when it carries none that reads.
std::variant<Confirmation, QString> readConfirmation(const Message& message);

}  // namespace ofd_message
