/*
 * Picks a file for the two-dimensional barcode pages and returns its bytes, or nothing when the
 * dialog is cancelled. The file's size is checked against the barcode block memory before anything
 * is read. Any open, size or short-read problem becomes a FeroxError carrying the path or the
 * sizes.
 */
#include "BarcodeFile.h"

#include "BarcodeData.h"
#include "FeroxError.h"
#include "MessageBoxes.h"
#include "PageTexts.h"

#include <QFile>

namespace barcode_file {

std::optional<QByteArray> choose(QWidget* page) {
  const auto path = MessageBoxes::chooseFile(page, {.mode = MessageBoxes::FileMode::Open,
                                                    .caption = QStringLiteral("Открыть файл"),
                                                    .fileName = {},
                                                    .filter = QStringLiteral("Все файлы (*)"),
                                                    .defaultSuffix = {}});
  // Cancelling the dialog is not an error: the caller gets an empty optional.
  if (!path) return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly))
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось открыть файл \"%1\": %2"))
                         .arg(*path, file.errorString()));
  // Checked before readAll, so an oversized file is never loaded.
  if (file.size() > barcode_data::MaxDataLength)
    throw FeroxError(
        PageTexts::translate(QStringLiteral("Файл длиной %1 байт не помещается в память штрихкода: "
                                            "%2 блоков по %3 байта вмещают не более %4 байт"))
            .arg(file.size())
            .arg(barcode_data::BlockNumbers)
            .arg(barcode_data::BlockSize)
            .arg(barcode_data::MaxDataLength));
  const QByteArray data = file.readAll();
  // A read that returns fewer bytes than the file size counts as a failure.
  if (data.size() != file.size())
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось прочитать файл \"%1\": %2"))
                         .arg(*path, file.errorString()));
  return data;
}

QString openedStatus(const QByteArray& data) {
  return PageTexts::translate(QStringLiteral("Файл открыт, длина %1 байт")).arg(data.size());
}

}  // namespace barcode_file
