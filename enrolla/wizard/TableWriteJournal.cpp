/*
 * Records each table field's value before the wizard first overwrites it, so that the writes can
 * be undone. A thread-local pointer marks the journal open on its thread: construction opens it,
 * and the static NoteWrite forwards to it, which reads the field's type and current value through
 * the driver, once per field. Restore closes the journal, then writes the kept values back in
 * reverse order and collects the fields that fail instead of stopping at the first.
 */
#include "TableWriteJournal.h"

#include "FeroxError.h"
#include "WizardDriver.h"

#include <algorithm>
#include <ranges>

namespace Enrolla {
namespace {

// One journal per thread: a newer one replaces the pointer, and an older one's destructor then
// leaves the newer one open.
thread_local TableWriteJournal* openJournal = nullptr;

bool sameField(const TableField& a, const TableField& b) {
  return a.table == b.table && a.row == b.row && a.field == b.field;
}

}  // namespace

TableWriteJournal::TableWriteJournal() { openJournal = this; }

TableWriteJournal::~TableWriteJournal() {
  if (openJournal == this) openJournal = nullptr;
}

void TableWriteJournal::NoteWrite(const TableField& field) {
  if (openJournal) openJournal->Keep(field);
}

void TableWriteJournal::Keep(const TableField& field) {
  // A field already kept keeps its first value, so a second write cannot replace the value to
  // restore with an intermediate one.
  if (std::ranges::any_of(FKept, [&](const Kept& kept) { return sameField(kept.field, field); }))
    return;
  TFerox& driver = Driver();
  Kept kept;
  kept.field = field;
  driver.setTableNumber(correctTableNumber(driver, WizardPolicy, field.table));
  driver.setRowNumber(field.row);
  driver.setFieldNumber(field.field);
  CheckResult(driver.GetFieldStruct());
  kept.text = driver.FieldType();
  if (kept.text)
    kept.textValue = readTableStr(driver, WizardPolicy, field);
  else
    kept.number = readTableInt(driver, WizardPolicy, field);
  FKept.push_back(std::move(kept));
}

QStringList TableWriteJournal::Restore() {
  // The values go back through the same functions: closed first, so that they are not
  // kept again.
  if (openJournal == this) openJournal = nullptr;
  QStringList failed;
  for (const Kept& kept : std::views::reverse(FKept)) {
    try {
      if (kept.text)
        writeTableStr(Driver(), WizardPolicy, kept.field, kept.textValue);
      else
        writeTableInt(Driver(), WizardPolicy, kept.field, kept.number);
    } catch (const FeroxError&) {
      failed << QStringLiteral("таблица %1, ряд %2, поле %3")
                    .arg(kept.field.table)
                    .arg(kept.field.row)
                    .arg(kept.field.field);
    }
  }
  FKept.clear();
  return failed;
}

}  // namespace Enrolla
