#pragma once

class QWidget;

// The raw service commands that cannot be taken back, each sent only once the user has
// said yes to its warning; a "no" sends nothing. A refused command stops the action.

// Empties the memory card: every file on it is gone.
void formatSdCard(QWidget* parent);
// Hands the register over to its boot loader: it takes only a firmware image and a
// restart until it is restarted.
void enterBootLoader(QWidget* parent);
