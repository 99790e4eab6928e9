#pragma once

#include <QStringList>

class QWidget;

// What a person would miss on the screen: each enabled, shown control among widget's
// children (widget itself too) that the window does not show whole — cut by what holds
// it, or outside the window — or whose caption or current entry is cut short. One line
// each, naming the control and where it stands in the window.
QStringList controlsOutOfView(const QWidget& widget, const QWidget& window);
