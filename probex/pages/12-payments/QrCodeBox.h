#pragma once

#include <QImage>
#include <QWidget>

// A paint box showing a QR code picture: white behind it, stretched from the top left
// corner without smoothing, so each module stays a sharp square and the quiet zone drawn
// into the picture stays white.
class QrCodeBox : public QWidget {
  Q_OBJECT

 public:
  explicit QrCodeBox(QWidget* parent = nullptr);

  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
