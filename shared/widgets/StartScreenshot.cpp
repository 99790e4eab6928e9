/*
 * Grabs the window from a zero-delay timer, which first fires once the event loop runs. The window
 * is parented as the timer's context, so no grab happens if it is destroyed first.
 */
#include "StartScreenshot.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int NotSaved = 1;

}  // namespace

void screenshotOnceShown(QWidget& window, const QString& file) {
  QTimer::singleShot(0, &window, [&window, file] {
    if (window.grab().save(file)) {
      window.close();
      return;
    }
    QTextStream(stderr)
        << QStringLiteral("Не удалось сохранить снимок окна в файл \"%1\"\n").arg(file);
    QApplication::exit(NotSaved);
  });
}
