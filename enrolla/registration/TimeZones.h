#pragma once

#include <QString>
#include <QStringList>

namespace Enrolla {

// The eleven time zones of the places of settlements: "1-я часовая зона (МСК-1, UTC+2)" …
QStringList TimeZoneNames();
// The hint of a zone (0 for the first): its name, offset and regions; the request to
// choose one for none (-1).
QString TimeZoneHint(int index);

}  // namespace Enrolla
