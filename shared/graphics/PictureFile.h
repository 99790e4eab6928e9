#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

// Pictures read from outside (BMP, PNG, GIF) for printing. A file that is not one of
// those formats, is damaged, or is larger than any printer could use is refused with a
// message, before its pixels take memory.
namespace picture_file {

constexpr int MaxSide = 4096;          // dots on either side
constexpr int AllocationLimitMb = 64;  // memory the decoder may take for the pixels

using Result = std::variant<QImage, QString>;

Result read(const QString& path);
Result decode(const QByteArray& bytes);

}  // namespace picture_file
