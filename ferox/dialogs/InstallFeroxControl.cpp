/*
 * Installs the settings and tables dialogs, then the factory that makes each new control a
 * FeroxControl.
 */
#include "InstallFeroxControl.h"

#include "ControlDialogs.h"
#include "DriverControlFactory.h"
#include "FeroxControl.h"
#include "ShowSettingsDialog.h"
#include "TablesDialog.h"

void installControlDialogs() { setControlDialogs({showSettingsDialog, showTablesDialog}); }

void installFeroxControl() {
  installControlDialogs();
  setDriverControlFactory([] { return std::make_unique<FeroxControl>(); });
}
