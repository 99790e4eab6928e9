#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

// The data file of the two-dimensional barcode pages: chosen in a dialog and read whole.
// A file larger than the barcode block memory reaches is refused with a message.
namespace barcode_file {

// The file's bytes; none when the dialog is cancelled. Throws FeroxError when the file
// cannot be read or is too large.
std::optional<QByteArray> choose(QWidget* page);
// "Файл открыт, длина %d байт".
QString openedStatus(const QByteArray& data);

}  // namespace barcode_file
