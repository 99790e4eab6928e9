#pragma once

#include "TPage.h"

class QLineEdit;
class QSpinBox;
class ReportMemo;

// "Таблицы": reads and writes the register's settings tables field by field, opens the
// control's own tables dialog and moves all the tables to a file and back.
class TfmTable : public TPage {
  Q_OBJECT

 public:
  explicit TfmTable(QWidget* parent = nullptr);

 private:
  void getTableStruct();
  void getFieldStruct();
  void readTable();
  void writeTable();
  void initTable();
  void showTablesDialog();
  void chooseFile();
  void exportTables();
  void importTables();

  void showValue();

  QSpinBox* seTableNumber;
  QSpinBox* seRowNumber;
  QSpinBox* seFieldNumber;
  QLineEdit* edtValue;
  QLineEdit* edtFileName;
  ReportMemo* Memo;
};
