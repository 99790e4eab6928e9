#pragma once

#include <QString>

// Hours, minutes and seconds of a span ("01:02:03"). A test may run for days: the hours go
// on past 24 ("27:04:09") instead of starting again from 00.
QString elapsedText(qint64 milliseconds);
