/*
 * Loads a chosen text file into a memo and saves a memo's lines to a chosen file, each inside
 * ErrorReporter::guard, so a FeroxError thrown on the way is reported for the page. readText
 * throws before the memo changes, when the file will not open or its text is longer than
 * MaxMemoLength characters.
 */
#include "MemoFiles.h"

#include "CodePageTexts.h"
#include "ErrorReporter.h"
#include "FeroxError.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "TextFiles.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

// Counted in QString characters after UTF-8 decoding, not in file bytes.
constexpr qint64 MaxMemoLength = 4096;

QString textFilter() {
  return PageTexts::translate(QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*.*)"));
}

QString readText(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw FeroxError(PageTexts::translate(QStringLiteral("Не удалось открыть файл \"%1\": %2"))
                         .arg(fileName, file.errorString()));
  const QString text = QString::fromUtf8(file.readAll());
  if (text.size() > MaxMemoLength)
    throw FeroxError(PageTexts::translate(QStringLiteral("Файл \"%1\" длиннее %2 символов"))
                         .arg(fileName)
                         .arg(MaxMemoLength));
  return text;
}

}  // namespace

void loadMemoFromFile(QWidget& page, QPlainTextEdit& memo) {
  ErrorReporter::guard(&page, [&] {
    const auto fileName = MessageBoxes::chooseFile(
        &page, {.mode = MessageBoxes::FileMode::Open,
                .caption = PageTexts::translate(QStringLiteral("Открыть файл")),
                .fileName = {},
                .filter = textFilter(),
                .defaultSuffix = {}});
    if (fileName) memo.setPlainText(readText(*fileName));
  });
}

void saveMemoToFile(QWidget& page, const QPlainTextEdit& memo) {
  ErrorReporter::guard(&page, [&] {
    const auto fileName = MessageBoxes::chooseFile(
        &page, {.mode = MessageBoxes::FileMode::Save,
                .caption = PageTexts::translate(QStringLiteral("Сохранить в файл")),
                .fileName = {},
                .filter = textFilter(),
                .defaultSuffix = QStringLiteral("txt")});
    // The memo is split by code_page_texts::memoLines, the same splitting the line counter and
    // line printer use.
    if (fileName) saveTextLines(*fileName, code_page_texts::memoLines(memo.toPlainText()));
  });
}
