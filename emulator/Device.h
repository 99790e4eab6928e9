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
  FullReportRun fullReport;
};
