#pragma once

#include <QString>

class QWidget;

// Saves a picture of the window for the guide: 8-bit colour, which keeps a screenshot of
// forms and text a fraction of its full-colour size.
bool saveGuidePicture(QWidget& window, const QString& file);

// Clicks the named button of the widget and waits until the action it started has ended
// (the action cycle turns the buttons off while it runs); false when there is no such
// button or it stays off.
bool clickAndWait(QWidget& parent, const QString& buttonName);
