#pragma once

#include <QImage>
#include <QString>

// A text as a QR Code picture of one pixel per module, black on white, with a quiet zone
// of the given number of light modules around it. The encoder chooses the mode (numeric,
// alphanumeric, 8-bit) and the smallest version; the error correction level is M (15 %),
// which keeps a payment link's code small enough to scan from a screen or a narrow
// receipt while surviving a crease or a smudge. A null image when the text cannot be
// encoded (empty, or beyond a QR Code's capacity).
QImage qrCodeImage(const QString& text, int quietZone);
