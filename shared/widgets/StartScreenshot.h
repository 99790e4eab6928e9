#pragma once

#include <QString>

class QWidget;

// For scripts that need a picture of a program as it starts: once the event loop runs,
// saves the shown window to the file and closes it, which ends the program as the user's
// closing would (settings stored, driver freed). A picture that cannot be saved is
// reported on standard error and the program ends with 1: nobody is there to answer a
// message box.
void screenshotOnceShown(QWidget& window, const QString& file);
