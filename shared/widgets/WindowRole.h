#pragma once

class QMetaObject;

// A top-level window made from a plain QWidget is announced to screen readers as a pane
// (role "filler"), not as a window. Registering its class has every widget of exactly
// that class announced with the window role, its name and children as before.
void announceAsWindow(const QMetaObject& windowClass);
