#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A page button with its object name and its hint, the driver method it calls.
QPushButton* makePageButton(QWidget* page, const QString& objectName, const QString& caption,
                            const QString& hint);
