/*
 * Shows one dump in a dialog: a read-only table whose model, DumpGridModel, lays the bytes out as
 * an offset column followed by DumpGridModel::BytesPerRow byte columns, with two buttons below it.
 * Saving and comparing each ask for a file first and do nothing when the choice is cancelled. Both
 * run inside ErrorReporter::guard, so a failure while writing or reading the file is reported on
 * this dialog.
 */
#include "TfmDump.h"

#include "DumpData.h"
#include "ErrorReporter.h"
#include "MessageBoxes.h"
#include "PageTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fixed pixel widths: the first column holds a row's offset, every other column a single byte.
constexpr int OffsetColumnWidth = 60;
constexpr int ByteColumnWidth = 28;

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* created = new QPushButton(caption, parent);
  created->setObjectName(QLatin1String(name));
  return created;
}

}  // namespace

TfmDump::TfmDump(QByteArray dump, QWidget* parent) : QDialog(parent), FDump(std::move(dump)) {
  setObjectName(QStringLiteral("fmDump"));
  setWindowTitle(PageTexts::translate(QStringLiteral("Дамп")));
  sgDump = new QTableView(this);
  sgDump->setObjectName(QStringLiteral("sgDump"));
  sgDump->setAccessibleName(PageTexts::translate(QStringLiteral("Содержимое дампа")));
  // The model is parented to the view, so it is destroyed together with the table.
  sgDump->setModel(new DumpGridModel(FDump, sgDump));
  sgDump->verticalHeader()->hide();
  // Each row is the font's height plus 6 pixels.
  sgDump->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Fixed sections stop the user from dragging away the widths set just below.
  sgDump->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgDump->setColumnWidth(0, OffsetColumnWidth);
  for (int column = 1; column <= DumpGridModel::BytesPerRow; ++column)
    sgDump->setColumnWidth(column, ByteColumnWidth);
  sgDump->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* btnSave = button("btnSave", PageTexts::translate(QStringLiteral("Сохранить")), this);
  auto* btnCompare = button("btnCompare", PageTexts::translate(QStringLiteral("Сравнить с эталоном")), this);
  connect(btnSave, &QPushButton::clicked, this, [this] { ErrorReporter::guard(this, [this] { save(); }); });
  connect(btnCompare, &QPushButton::clicked, this, [this] { ErrorReporter::guard(this, [this] { compare(); }); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnCompare);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sgDump, 1);
  layout->addLayout(buttons);
  // The window is wide enough for the offset column, every byte column and 60 pixels more, and 480
  // pixels tall.
  resize(OffsetColumnWidth + DumpGridModel::BytesPerRow * ByteColumnWidth + 60, 480);
}

void TfmDump::save() {
  const auto fileName = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Save,
             .caption = {},
             .fileName = {},
             .filter = PageTexts::translate(QStringLiteral("Все файлы (*)")),
             .defaultSuffix = {}});
  if (fileName) saveDump(*fileName, FDump);
}

void TfmDump::compare() {
  const auto fileName = MessageBoxes::chooseFile(
      this, {.mode = MessageBoxes::FileMode::Open,
             .caption = PageTexts::translate(QStringLiteral("Выбрать эталонный файл")),
             .fileName = {},
             .filter = PageTexts::translate(QStringLiteral("Все файлы (*)")),
             .defaultSuffix = {}});
  if (!fileName) return;
  // The outcome is only reported: match or not, the dialog and its dump stay as they are.
  const bool same = dumpMatchesFile(*fileName, FDump);
  MessageBoxes::information(this, QApplication::applicationName(),
                            PageTexts::translate(same ? QStringLiteral("Прошивка совпадает с эталонной.")
                                                      : QStringLiteral("Прошивка не совпадает с эталонной.")));
}
