#pragma once

#include "TableHelpers.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Enrolla {

// While a journal is open on a thread, every write through the wizard's table functions
// (DeviceTables.h) on that thread first keeps the field's value as it was, once per field,
// so that a refused registration can put every field back. Journals do not nest.
class TableWriteJournal {
 public:
  TableWriteJournal();
  ~TableWriteJournal();
  TableWriteJournal(const TableWriteJournal&) = delete;
  TableWriteJournal& operator=(const TableWriteJournal&) = delete;

  // Called by the table functions before a write: reads and keeps the field's value
  // unless the open journal already has it. Does nothing while no journal is open.
  static void NoteWrite(const TableField& field);

  // Writes every kept value back, the last written first, and closes the journal; the
  // fields that could not be put back, as "таблица T, ряд R, поле F".
  QStringList Restore();

 private:
  struct Kept {
    TableField field;
    bool text = false;
    QString textValue;
    std::int32_t number = 0;
  };
  void Keep(const TableField& field);

  std::vector<Kept> FKept;
};

}  // namespace Enrolla
