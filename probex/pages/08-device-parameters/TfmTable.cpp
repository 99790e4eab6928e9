/*
 * Works on the register's settings tables one field at a time through the driver. The spin boxes
 * and the value field are sent to the driver's properties, then a driver method runs. On success
 * the driver's answer goes into the report memo and, for reads and writes, back into the value
 * field. getTableStruct, getFieldStruct, readTable and writeTable each start the report first and
 * stop on a non-zero driver result. The file-name field feeds the export and import of all tables.
 * The tables dialog and the initialization go straight to the driver.
 */
#include "TfmTable.h"

#include "FieldBinding.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"
#include "TableStructLines.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

// Gathers the field description the driver holds after its last GetFieldStruct, ReadTable or
// WriteTable. It is called here only after one of those has returned 0.
FieldStructure fieldStructure() {
  return {Driver().FieldName(), Driver().FieldType(), Driver().FieldSize(),
          Driver().MINValueOfField(), Driver().MAXValueOfField()};
}

}  // namespace

TfmTable::TfmTable(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  // Table and field numbers go up to 255 and the row number up to 65535. All three start at 1.
  seTableNumber = form.add(Field::spin(QStringLiteral("seTableNumber"),
                                       QStringLiteral("Номер таблицы:"), PropertyId::TableNumber)
                               .range(0, 255)
                               .value(1));
  seRowNumber = form.add(Field::spin(QStringLiteral("seRowNumber"), QStringLiteral("Номер ряда:"),
                                     PropertyId::RowNumber)
                             .range(0, 65535)
                             .value(1));
  seFieldNumber = form.add(Field::spin(QStringLiteral("seFieldNumber"),
                                       QStringLiteral("Номер поля:"), PropertyId::FieldNumber)
                               .range(0, 255)
                               .value(1));
  edtValue = form.add(Field::edit(QStringLiteral("edtValue"), QStringLiteral("Значение:"),
                                  PropertyId::ValueOfFieldString)
                          .text(QStringLiteral("0123456789012345678901234567890123456789")));
  edtFileName = form.add(Field::edit(QStringLiteral("edtFileName"), QStringLiteral("Имя файла:"),
                                     PropertyId::FileName));
  form.attach(edtFileName, Button::local(QStringLiteral("btnFileName"), QStringLiteral("..."),
                                         QStringLiteral("FileName"), [this] { chooseFile(); }));
  form.buttonColumns(2);
  form.add(Button::action(QStringLiteral("btnGetTableStruct"),
                          QStringLiteral("Получить структуру таблицы"), {&TFerox::GetTableStruct},
                          [this] { getTableStruct(); }));
  form.add(Button::action(QStringLiteral("btnGetFieldStruct"),
                          QStringLiteral("Получить структуру поля"), {&TFerox::GetFieldStruct},
                          [this] { getFieldStruct(); }));
  form.add(Button::action(QStringLiteral("btnReadTable"), QStringLiteral("Прочитать таблицу"),
                          {&TFerox::ReadTable}, [this] { readTable(); }));
  form.add(Button::action(QStringLiteral("btnWriteTable"), QStringLiteral("Записать таблицу"),
                          {&TFerox::WriteTable}, [this] { writeTable(); }));
  form.add(Button::action(QStringLiteral("btnInitTable"),
                          QStringLiteral("Инициализировать таблицы"), {&TFerox::InitTable},
                          [this] { initTable(); }));
  form.add(Button::action(QStringLiteral("btnShowTablesDlg"),
                          QStringLiteral("Редактирование таблиц..."), {&TFerox::ShowTablesDlg},
                          [this] { showTablesDialog(); }));
  form.add(Button::action(QStringLiteral("btnExportTables"),
                          QStringLiteral("Сохранить таблицы в файл"), {&TFerox::ExportTables},
                          [this] { exportTables(); }));
  form.add(Button::action(QStringLiteral("btnImportTables"),
                          QStringLiteral("Загрузить таблицы из файла"), {&TFerox::ImportTables},
                          [this] { importTables(); }));
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Структура")));
}

void TfmTable::getTableStruct() {
  Memo->startReport();
  field_binding::send({seTableNumber});
  // The report is started before the call, so a non-zero result ends the action with the report
  // started and nothing added to it.
  if (Driver().GetTableStruct() != 0) return;
  Memo->showLines(
      tableStructLines({Driver().TableName(), Driver().RowNumber(), Driver().FieldNumber()}));
}

void TfmTable::getFieldStruct() {
  Memo->startReport();
  // The field structure needs only the table and field numbers; the row is not sent.
  field_binding::send({seTableNumber, seFieldNumber});
  if (Driver().GetFieldStruct() != 0) return;
  Memo->showLines(fieldStructLines(fieldStructure()));
}

void TfmTable::readTable() {
  Memo->startReport();
  // A read also needs the row. The field's structure is listed first, and then its value goes into
  // the value field.
  field_binding::send({seTableNumber, seFieldNumber, seRowNumber});
  if (Driver().ReadTable() != 0) return;
  Memo->showLines(fieldStructLines(fieldStructure()));
  showValue();
}

// The register reports the field and the value it now holds, which may differ from the
// text sent (a number written as "007" reads back as 7).
void TfmTable::writeTable() {
  Memo->startReport();
  // edtValue is sent along with the three numbers, and showValue later overwrites it with what the
  // register reports.
  field_binding::send({seTableNumber, seFieldNumber, seRowNumber, edtValue});
  if (Driver().WriteTable() != 0) return;
  Memo->showLines(
      QStringList{PageTexts::translate(QStringLiteral("Структура поля")) + QLatin1Char(':')} +
      fieldStructLines(fieldStructure(), true));
  showValue();
}

void TfmTable::initTable() {
  const bool sure = MessageBoxes::ask(
      this, {.caption = PageTexts::translate(QStringLiteral("Инициализировать таблицы")),
             .text = PageTexts::translate(QStringLiteral("Вы уверены?")),
             .buttons = MessageBoxes::Buttons::YesNo,
             .icon = MessageBoxes::Icon::Warning});
  // Only a yes answer calls the driver.
  if (sure) Driver().InitTable();
}

// The dialog stands over the program's window. The page's own handle would make the page
// a native window of its own, which breaks the painting and stacking of its neighbours.
void TfmTable::showTablesDialog() {
  Driver().setParentWnd(std::int32_t(window()->winId()));
  Driver().ShowTablesDlg();
}

void TfmTable::chooseFile() {
  const auto fileName =
      MessageBoxes::chooseFile(this, {.mode = MessageBoxes::FileMode::Save,
                                      .caption = {},
                                      .fileName = edtFileName->text(),
                                      .filter = QStringLiteral("CSV (*.csv);;ALL (*.*)"),
                                      .defaultSuffix = QStringLiteral("csv")});
  // A cancelled dialog gives no name, and the field stays as it was.
  if (fileName) edtFileName->setText(*fileName);
}

void TfmTable::exportTables() {
  // Only the file name is sent, and the driver's result is not checked here; the same holds for
  // importTables.
  field_binding::send({edtFileName});
  Driver().ExportTables();
}

void TfmTable::importTables() {
  field_binding::send({edtFileName});
  Driver().ImportTables();
}

// A field that holds no negative number is unsigned: a four-byte value above 2^31 crosses
// as its bit pattern and reads as the register holds it.
void TfmTable::showValue() {
  // A non-zero field type is shown as the driver's text; type zero is shown as a number.
  if (Driver().FieldType()) {
    edtValue->setText(Driver().ValueOfFieldString());
    return;
  }
  const std::int32_t value = Driver().ValueOfFieldInteger();
  // Example: for a field with minimum 0 whose value the driver returns as -1, the field shows
  // 4294967295. With a negative minimum it shows -1.
  edtValue->setText(Driver().MINValueOfField() >= 0 ? QString::number(std::uint32_t(value))
                                                    : QString::number(value));
}
