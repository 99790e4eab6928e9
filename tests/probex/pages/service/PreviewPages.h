#pragma once

#include <QString>
#include <QTabWidget>
#include <QWidget>

// Brings the page named "ts" + page to the front of its group's tabs, for the preview
// programs of the service pages; false when no group has it.
inline bool showPage(QWidget& window, const QString& page) {
  for (auto* tabs : window.findChildren<QTabWidget*>(QStringLiteral("pcPages")))
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->objectName() == QStringLiteral("ts") + page) {
        tabs->setCurrentIndex(i);
        return true;
      }
  return false;
}
