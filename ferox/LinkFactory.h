#pragma once

#include "ConnectionTypes.h"
#include "Link.h"
#include "PropertyBag.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Makes the link that the connection properties describe; nullptr when ConnectionType
// names no connection this control can make.
using LinkFactory = std::function<std::unique_ptr<Link>(const PropertyBag&)>;

// The values a link is made from: a link opened with other values is not the link that
// the properties describe any more.
std::vector<DriverValue> linkSettingsOf(const PropertyBag& properties);

// Serial and TCP, and the embedded register where one is plugged in, its state in
// embeddedStateDir (the register's default folder when empty).
LinkFactory standardLinkFactory(const QString& embeddedStateDir = {});

// Makes the link to the virtual register inside this process over its state folder
// (empty: the register's default folder).
using EmbeddedLinkMaker = std::function<std::unique_ptr<Link>(const QString& stateDir)>;

// The register is no part of the control: the library that carries it (ferox/embedded)
// plugs its link in as the program loads. Without one, ConnectionType 100 names no
// connection and a call answers result::InvalidSetting. Link factories made from now on
// use maker; the one plugged in before is returned, so that a test can put it back.
EmbeddedLinkMaker plugInEmbeddedLink(EmbeddedLinkMaker maker);
