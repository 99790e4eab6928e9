#pragma once

#include "PropertyBag.h"

#include <QString>

#include <cstdint>

// The control's Ping: whether the host named by URL answers, and how quickly. An ordinary
// user may not send ICMP echoes, so the control opens a TCP connection to the URL's port
// (given, or 80 for http and bare host names, 443 for https) and closes it at once.
// PingResult is 0 and PingTime the milliseconds the connection took when the host
// accepted it; otherwise PingResult is the failure's code and the method answers it too.
// A URL that names no host answers 51 with the reason.
std::int32_t ping(PropertyBag& properties, QString& reason);
