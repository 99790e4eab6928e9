/*
 * Saves an 8-bit PNG grab of a window, and clicks a named button and waits for it to be enabled
 * again.
 */
#include "GuideImage.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

constexpr int ActionTimeoutMs = 10000;
constexpr int SettleMs = 150;

}  // namespace

bool saveGuidePicture(QWidget& window, const QString& file) {
  QApplication::processEvents();
  const QImage picture = window.grab().toImage().convertToFormat(
      QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  return picture.save(file, "PNG", 0);
}

bool clickAndWait(QWidget& parent, const QString& buttonName) {
  auto* button = parent.findChild<QPushButton*>(buttonName);
  if (!button) return false;
  button->click();
  // The pause lets the action turn the button off first; otherwise a still-enabled button would
  // end the wait at once.
  QTest::qWait(SettleMs);
  return QTest::qWaitFor([button] { return button->isEnabled(); }, ActionTimeoutMs);
}
