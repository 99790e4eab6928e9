#pragma once

// The control's settings and tables dialogs become what ShowProperties and ShowTablesDlg
// show, for every control of this process (ControlDialogs.h).
void installControlDialogs();

// Makes the Ferox control the implementation of the driver contract for this process, as
// the programs with a user interface have it: every control they create from now on is a
// FeroxControl with the standard links, the embedded register's among them, and its
// dialogs are installed. Both programs call it once at start.
void installFeroxControl();
