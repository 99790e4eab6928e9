/*
 * Keeps a set of registered class names and one accessibility factory, installed on the first
 * registration. The factory gives a plain QAccessibleWidget with the Window role to a widget whose
 * class name is in the set. Registering a class twice adds nothing.
 */
#include "WindowRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace {

QSet<QString>& windowClasses() {
  static QSet<QString> classes;
  return classes;
}

QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType() || !windowClasses().contains(className)) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void announceAsWindow(const QMetaObject& windowClass) {
  static const bool installed = [] {
    QAccessible::installFactory(windowInterface);
    return true;
  }();
  Q_UNUSED(installed);
  windowClasses().insert(QString::fromLatin1(windowClass.className()));
}
