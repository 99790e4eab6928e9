#pragma once

#include "MarkingServiceSettings.h"

#include <QString>

// The longest the simulated OFD can be told to wait before it confirms a document.
constexpr int MaxOfdDelaySeconds = 60 * 86400;

// What the user does to the fiscal storage and the simulated OFD through register.ini
// ([FiscalStorage] and [OFD]).
struct FiscalStorageSettings {
  // A register seen for the first time gets a storage in its first phase (true) instead
  // of one already registered with demonstration details.
  bool fresh = false;
  // A debug storage can be taken back to its first phase with FNResetState; a serial
  // one cannot.
  bool debug = true;
  // Installs a new storage once per distinct value: a 16-digit value is its serial
  // number, any other value asks for a made-up one. Empty: nothing to replace.
  QString replace;
  // How many fiscal documents the storage holds over its life.
  int documentCapacity = 250000;
  // The simulated OFD: whether it answers, and how long after a document it confirms it.
  bool ofdEnabled = true;
  int ofdDelaySeconds = 5;
  // Which OFD the storage sends its documents to: the simulated one inside the register
  // (no network needed), or the one at table 19's server and port.
  enum class OfdMode { Simulated, Network };
  OfdMode ofdMode = OfdMode::Simulated;
  // FNOSUSupportStatus: 0 the storage takes the extended conditions of use but they are
  // off, 1 they are on, 255 the storage does not take them.
  int osuSupport = 255;
  // The simulated service of marking-code check keys: whether it answers, the key set it
  // hands out now (a storage holding an older set takes this one) and the keys in a set.
  bool keyServiceReachable = true;
  int keyGeneration = 1;
  int keysPerGeneration = 2;
  MarkingServiceSettings markingService;
  bool operator==(const FiscalStorageSettings&) const = default;
};
