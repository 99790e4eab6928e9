/*
 * Shows the register's tables and lets their cells be edited, driving the register through call_,
 * with the numbers and values of each call passed in properties_. loadTables probes every table
 * number with GetTableStruct and keeps each table's number, row count and field count with its
 * list entry. showTable rebuilds the grid from that entry, using GetFieldStruct for the headers
 * and ReadTable for each cell. writeCell sends one edited cell with WriteTable and reads it back.
 * The filling_ flag keeps the grid's own itemChanged signals, raised while the code fills cells,
 * from being written to the register.
 */
#include "TablesDialog.h"

#include "LabelledComboBox.h"
#include "ResultCodes.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The highest number loadTables tries: each of 1 to 255 costs one GetTableStruct call, even when
// the register has only a few tables.
constexpr std::int32_t lastTableNumber = 255;

}  // namespace

FeroxTablesDialog::FeroxTablesDialog(PropertyBag& properties, tables_transfer::DeviceCall call,
                                     QWidget* parent)
    : QDialog(parent), properties_(properties), call_(std::move(call)) {
  setObjectName(QStringLiteral("FeroxTablesDialog"));
  setWindowTitle(QStringLiteral("Таблицы ККТ"));
  tables_ = new LabelledComboBox;
  tables_->setObjectName(QStringLiteral("cbTables"));
  auto* tablesLabel = new QLabel(QStringLiteral("&Таблица:"));
  tablesLabel->setBuddy(tables_);
  grid_ = new QTableWidget;
  grid_->setObjectName(QStringLiteral("sgTable"));
  // Each field as wide as its name and values, the last one taking the room left over.
  grid_->horizontalHeader()->setStretchLastSection(true);
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("lblStatus"));
  status_->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tablesLabel);
  layout->addWidget(tables_);
  layout->addWidget(grid_, 1);
  layout->addWidget(status_);
  layout->addWidget(buttons);
  resize(720, 480);

  connect(tables_, &QComboBox::currentIndexChanged, this, &FeroxTablesDialog::showTable);
  // itemChanged also fires when the code itself creates or sets a cell; writeCell drops those
  // through filling_.
  connect(grid_, &QTableWidget::itemChanged, this, &FeroxTablesDialog::writeCell);
}

std::int32_t FeroxTablesDialog::loadTables() {
  // Without the blocker, clear and each addItem would fire currentIndexChanged and call showTable,
  // reading the register once per table found; the single showTable at the end draws the chosen
  // one instead.
  const QSignalBlocker quiet(tables_);
  tables_->clear();
  for (std::int32_t number = 1; number <= lastTableNumber; ++number) {
    properties_.setTableNumber(number);
    const std::int32_t code = call_("GetTableStruct");
    // A number the register does not have is skipped; any other refusal ends the scan and is
    // returned, with the tables found so far left in the list.
    if (code == result::NoSuchTableItem) continue;
    if (code != result::Ok) return code;
    // The list of three values is what showTable and writeCell read back, in this order: index 0
    // is the table number, then the row count, then the field count.
    tables_->addItem(QStringLiteral("%1. %2").arg(number).arg(properties_.TableName()),
                     QList<QVariant>{number, properties_.RowNumber(), properties_.FieldNumber()});
  }
  // Called directly because the signal was blocked; with no table found the current data is empty
  // and the grid stays cleared.
  showTable();
  return result::Ok;
}

void FeroxTablesDialog::showTable() {
  // Set before clear, since clearing and filling the grid both emit itemChanged.
  filling_ = true;
  grid_->clear();
  status_->clear();
  const QList<QVariant> chosen = tables_->currentData().toList();
  // No entry chosen means no three values, so the grid is left empty.
  if (chosen.size() == 3) {
    const std::int32_t table = chosen[0].toInt();
    const std::int32_t rows = chosen[1].toInt();
    const std::int32_t fields = chosen[2].toInt();
    grid_->setRowCount(rows);
    grid_->setColumnCount(fields);
    for (std::int32_t field = 1; field <= fields; ++field) {
      properties_.setTableNumber(table);
      properties_.setFieldNumber(field);
      const std::int32_t code = call_("GetFieldStruct");
      // A field whose description the register refuses is headed by its 1-based number instead.
      grid_->setHorizontalHeaderItem(
          field - 1, new QTableWidgetItem(code == result::Ok ? properties_.FieldName()
                                                             : QString::number(field)));
    }
    for (std::int32_t row = 1; row <= rows; ++row) {
      for (std::int32_t field = 1; field <= fields; ++field) {
        bool ok = false;
        auto* item = new QTableWidgetItem(cellText(table, row, field, ok));
        // A cell the register would not read shows empty and is locked, so its empty text can
        // never be written back as a value.
        if (!ok) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row - 1, field - 1, item);
      }
    }
    grid_->resizeColumnsToContents();
  }
  filling_ = false;
}

QString FeroxTablesDialog::cellText(std::int32_t table, std::int32_t row, std::int32_t field,
                                    bool& ok) {
  properties_.setTableNumber(table);
  properties_.setRowNumber(row);
  properties_.setFieldNumber(field);
  const std::int32_t code = call_("ReadTable");
  ok = code == result::Ok;
  if (!ok) {
    // Each refused read replaces the status text, so after a grid with several refusals only the
    // last one stays shown.
    showRefusal(code);
    return {};
  }
  return properties_.ValueOfFieldString();
}

// The text goes to the register as typed; it reads a number field's text as a number.
void FeroxTablesDialog::writeCell(QTableWidgetItem* item) {
  if (filling_) return;
  // Grid indices start at 0 and the register's at 1: grid cell (1, 2) is row 2, field 3.
  const std::int32_t table = tables_->currentData().toList().value(0).toInt();
  properties_.setTableNumber(table);
  properties_.setRowNumber(item->row() + 1);
  properties_.setFieldNumber(item->column() + 1);
  properties_.setValueOfFieldString(item->text());
  const std::int32_t code = call_("WriteTable");
  // The cell is read back under filling_, so putting the register's text into it does not call
  // writeCell again.
  filling_ = true;
  bool ok = false;
  const QString held = cellText(table, item->row() + 1, item->column() + 1, ok);
  // After a refused write the read-back restores the register's value; if the read fails too, the
  // typed text stays in the cell.
  if (ok) item->setText(held);
  grid_->resizeColumnToContents(item->column());
  filling_ = false;
  // Shown last, so a refused write wins over any refusal the read-back put in the status line.
  if (code != result::Ok) showRefusal(code);
}

void FeroxTablesDialog::showRefusal(std::int32_t code) {
  status_->setText(QStringLiteral("Ошибка %1: %2").arg(code).arg(resultCodeDescription(code)));
}

std::int32_t showTablesDialog(PropertyBag& properties, const tables_transfer::DeviceCall& call) {
  const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The cast fails in a program with only a QCoreApplication, which has no widgets.
  if (!application || QThread::currentThread() != application->thread())
    return result::NotSupported;
  // ParentWnd is taken as a native window id; when no widget of this process has it, the active
  // window, possibly none, becomes the parent.
  QWidget* parent = QWidget::find(WId(properties.ParentWnd()));
  FeroxTablesDialog dialog(properties, call, parent ? parent : QApplication::activeWindow());
  // Any nonzero code from the scan is returned without the dialog being shown.
  if (const std::int32_t code = dialog.loadTables()) return code;
  // The result of exec is not needed: the only button closes, and edits have already been written.
  dialog.exec();
  return result::Ok;
}
