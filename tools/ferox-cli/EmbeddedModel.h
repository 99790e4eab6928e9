#pragma once

#include "TFerox.h"

#include <QString>

// --model: the embedded register the run talks to becomes that model. The choice is kept
// in the register's register.ini, as the daemon keeps its own, so a later run (and the
// control's settings dialog) finds the register as this run left it. Throws FeroxError
// when the control is not on the embedded register or the file cannot be written.
void chooseEmbeddedModel(TFerox& driver, const QString& stateDir, const QString& profileId);
