#pragma once

#include "LinkFactory.h"
#include "PropertyBag.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

// What the settings dialog's page does to the virtual register, over a link of its own
// made from the dialog's connection settings. Every step is one of the register's own
// commands: driver methods for the storage and the clock, and the virtual register's
// service commands (raw bytes) for the simulated OFD, a replacement storage and the model,
// which it writes into its register.ini. So the page works alike on the embedded register and on
// the daemon over TCP or a serial line, and a real register, which answers 55 to those
// service commands, is left alone. Each call is a session of its own: the link is closed
// when it returns.
class VirtualRegisterLink {
 public:
  struct State {
    int lifeState = 0;
    QString storageSerial;
    int lastDocument = 0;
    QDateTime lastDocumentTime;
    int waitingForOfd = 0;
    bool ofdEnabled = true;
    int ofdDelaySeconds = 0;
    // The network OFD: the server and port of table 19 and the exchange's latest log line.
    bool ofdNetwork = false;
    QString ofdServer;
    QString ofdLatestExchange;
    QDateTime clock;
    qint64 clockOffsetSeconds = 0;  // the register's clock minus this computer's
    int modelId = 0;                // UModel
  };

  struct Outcome {
    bool ok = false;
    QString message;  // what was done, or why not, in words for the user
  };

  VirtualRegisterLink(LinkFactory factory, PropertyBag connection);

  Outcome read(State& state);
  // FNResetState: the debug storage back to its first phase, its documents gone.
  Outcome resetStorage();
  // A new storage with this serial number (16 digits), or a made-up one when empty.
  Outcome installStorage(const QString& serial);
  // Why a serial number typed for a new storage cannot be one; empty when it can.
  static QString serialProblem(const QString& serial);
  // The simulated OFD answering or not, with its delay; or the network OFD of table 19.
  Outcome setOfd(bool enabled, int delaySeconds, bool network);
  // The register becomes the model register.ini names profileId ("fiscalmemory"…), with
  // the storage and tables that model keeps; refused while a shift is open.
  Outcome setModel(const QString& profileId);
  // The register's clock set offsetSeconds away from this computer's clock now; refused
  // when that would put it before the storage's last document, which the storage would
  // then refuse to follow.
  Outcome shiftClock(qint64 offsetSeconds);

 private:
  class Session;
  // The network OFD's server and port and the exchange's latest log line, from the tables.
  static bool readNetworkOfd(Session& session, State& state);

  LinkFactory factory_;
  PropertyBag connection_;
};

// How far the register's clock is from the computer's: "отстают на 75 сек.".
QString clockOffsetText(qint64 seconds);
