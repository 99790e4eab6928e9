#pragma once

#include <QString>

// Chooses the model a state folder's register is before it starts, as a host's command
// line asks: [Device] Profile in the folder's register.ini, written atomically (the
// folder is made when missing). Empty on success, else why it could not be written. The
// caller has checked that the profile exists (findProfile).
QString chooseModel(const QString& stateDir, const QString& profileId);
