#pragma once

#include "ControlSettings.h"
#include "LinkFactory.h"
#include "PropertyBag.h"

#include <cstdint>
#include <functional>

// Shows the control's settings dialog over the connection properties and services. OK puts the values
// into the properties and saves them for the user; Cancel changes nothing. The dialog
// needs the application's interface thread; called from any other thread, or in a
// program without a window system, it answers result::NotSupported and shows nothing.
// The virtual register's page reaches the register through linkFactory, after beforeUse
// has let the control's own link go.
std::int32_t showSettingsDialog(PropertyBag& properties, ServiceSettings& services,
                                LinkFactory linkFactory, std::function<void()> beforeUse);
