#pragma once

#include "BarcodeBlocks.h"
#include "DeviceClock.h"
#include "DumpMemories.h"
#include "FiscalRuntime.h"
#include "FullReport.h"
#include "GraphicsMemory.h"
#include "ModelProfile.h"
#include "Printer.h"
#include "StateStore.h"

#include <QString>

// Everything the register is made of. Commands work on it under the register's lock.
struct Device {
  explicit Device(const QString& stateFolder)
      : folder(stateFolder), clock(store), printer(stateFolder) {}

  QString folder;
  StateStore store;
  DeviceClock clock;
  Printer printer;
  const ModelProfile* profile = &defaultProfile();
  int previousMode = 0;
  FiscalRuntime fiscal;
  DumpStream dump;
  // Why the command now running was refused, in words the caller is shown beside the
  // result code; empty when the code says it all. Cleared before every command.
  QString refusalReason;
  GraphicsMemories graphics;
  BarcodeBlocks barcodeBlocks;
  // The boot loader runs instead of the firmware until the next restart (BootLoader.h).
  bool inBootLoader = false;
  // The serial line hands its next bytes to an XMODEM reception of a firmware image
  // (raw command 0xFE 0xF3); the line takes the request (VirtualRegister).
  bool xmodemUploadArmed = false;
  // Restarts so far in this process; the host watches it to take the network settings.
  int restarts = 0;
  FullReportRun fullReport;
};
