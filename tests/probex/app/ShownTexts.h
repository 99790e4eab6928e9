#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every text a form shows or announces, as the user meets it: window titles, captions,
// button, check box and group texts, the texts of fields and memos as the form starts
// with them, placeholders, list and combo items, table and list headers, tab titles,
// menus, hints and accessible names. Windows of their own are left out.
struct ShownText {
  QString where;  // "form/object" (the class for an object without a name)
  QString text;
  bool takenFromCaption = false;  // a field's accessible name that its caption gave it
};
QList<ShownText> shownTexts(const QWidget& form);

// Whether a text holds a Cyrillic letter.
bool isRussian(const QString& text);
