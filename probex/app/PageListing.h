#pragma once

#include "PageRegistry.h"

#include <QStringList>

// The registry as the interface names it, one line per page in the window's order:
// the group's number in two digits, the page class, the group's caption and the page's
// caption, separated by tabs, captions in the current language. Scripts read it to walk
// the pages without a list of their own.
QStringList pageListing(const PageRegistry& registry);
