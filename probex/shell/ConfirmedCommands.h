#pragma once

class QWidget;

// The raw service commands two pages share. A refused command stops the action.

// Empties the memory card: every file on it is gone, so it is sent only once the user has
// said yes to its warning; a "no" sends nothing (UserDeclined).
void formatSdCard(QWidget* parent);
// Hands the register over to its boot loader: it takes only a firmware image and a
// restart until it is restarted.
void enterBootLoader();
