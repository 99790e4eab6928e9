#pragma once

#include "OfdMessage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

struct Device;

// The register's side of sending its documents to a network OFD (register.ini [OFD]
// Mode=network): what to send next and what the answer does to the storage. These run
// while the register is held, briefly; the network itself is crossed without it
// (OfdConnection.h), so that no command waits for the OFD.
namespace fiscal::ofd_delivery {

// The first waiting document on its way to the OFD at table 19's server and port.
struct Delivery {
  QString host;
  quint16 port = 0;
  int timeoutSeconds = 0;
  QString storageSerial;
  std::uint32_t documentNumber = 0;
  QByteArray message;  // as the protocol sends it
};

// Nothing to send: the register uses the simulated OFD, nothing waits, or the exchange
// is suspended.
struct Idle {};

// What to send next; a reason (in Russian) when a document waits but cannot be sent, such
// as no server in table 19.
std::variant<Idle, Delivery, QString> next(const Device& device);

// The OFD answered. Accepted (code 0) and still the first waiting document of the same
// storage, it is confirmed; any other answer is kept as the exchange's failure. False
// when the state could not be stored.
bool answered(Device& device, const Delivery& delivery,
              const ofd_message::Confirmation& confirmation);
// The exchange failed before an answer that reads: why, kept with its time in the
// exchange table's log.
bool failed(Device& device, const QString& why);

}  // namespace fiscal::ofd_delivery
