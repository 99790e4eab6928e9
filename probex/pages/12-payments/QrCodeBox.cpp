/*
 * Keeps a QR picture and paints it on white from the top left corner, scaled so it fits the
 * widget's narrower side.
 */
#include "QrCodeBox.h"

#include <QPainter>

QrCodeBox::QrCodeBox(QWidget* parent) : QWidget(parent) {
  // At least 160 by 160 pixels, and it grows with the layout.
  setMinimumSize(160, 160);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QrCodeBox::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

// The scale follows the box's narrower side, so the whole code shows.
void QrCodeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // With no picture set, only the white background shows.
  if (picture_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // In a 300x200 box with a 50x50 picture, height is the narrower side, so the scale is 200/50 = 4
  // and the code fills 200x200.
  const double scale = width() < height() ? double(width()) / picture_.width()
                                          : double(height()) / picture_.height();
  painter.drawImage(QRect(0, 0, int(picture_.width() * scale), int(picture_.height() * scale)),
                    picture_);
}
