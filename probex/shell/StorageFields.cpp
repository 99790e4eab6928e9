/*
 * Helpers for the storage pages: a key filter for numeric edits, and saving text lines to a file
 * the user picks.
 */
#include "StorageFields.h"

#include "ErrorReporter.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "TextFiles.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void acceptDigitKeysOnly(QLineEdit& edit) {
  // Built once for all edits; each validator is parented to its edit and goes with it, and a
  // string like "1..2" still passes this filter.
  static const QRegularExpression digits(QStringLiteral("[0-9.]*"));
  edit.setValidator(new QRegularExpressionValidator(digits, &edit));
}

void saveLinesToChosenFile(QWidget* form, const QStringList& lines) {
  ErrorReporter::guard(form, [form, &lines] {
    // With the default suffix and the filter, a bare name such as "report" becomes "report.txt".
    const auto fileName = MessageBoxes::chooseFile(
        form, {.mode = MessageBoxes::FileMode::Save,
               .caption = PageTexts::translate(QStringLiteral("Сохранить")),
               .fileName = {},
               .filter = QStringLiteral("*.txt;;*.*"),
               .defaultSuffix = QStringLiteral("txt")});
    if (fileName) saveTextLines(*fileName, lines);
  });
}
