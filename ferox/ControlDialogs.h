#pragma once

#include "ControlSettings.h"
#include "LinkFactory.h"
#include "PropertyBag.h"
#include "TablesTransfer.h"

#include <cstdint>
#include <functional>

// The control's dialogs need the window system, which the control itself does without:
// they live in a library of their own (ferox/dialogs), and a program with a user
// interface installs them at start (installControlDialogs). Without them ShowProperties
// and ShowTablesDlg answer result::NotSupported, saying that the program has no user
// interface, and show nothing.
struct ControlDialogs {
  // ShowProperties: the settings dialog over the connection properties and the services.
  // Its page for the virtual register reaches the register through linkFactory, after
  // beforeUse has let the control's own link go.
  std::function<std::int32_t(PropertyBag& properties, ServiceSettings& services,
                             LinkFactory linkFactory, std::function<void()> beforeUse)>
      showSettings;
  // ShowTablesDlg: the register's tables, each command sent through call.
  std::function<std::int32_t(PropertyBag& properties, const tables_transfer::DeviceCall& call)>
      showTables;
};

// For the whole process, like the driver control factory. Returns the dialogs installed
// before, so that a test can put them back.
ControlDialogs setControlDialogs(ControlDialogs dialogs);
ControlDialogs controlDialogs();
