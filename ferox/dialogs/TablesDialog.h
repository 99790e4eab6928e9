#pragma once

#include "TablesTransfer.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

// The control's own tables dialog (ShowTablesDlg): the register's tables in a list, the
// chosen table as a grid of rows and fields. A cell edited is written to the register at
// once; a value the register refuses is put back and the reason shown under the grid.
class FeroxTablesDialog : public QDialog {
  Q_OBJECT

 public:
  FeroxTablesDialog(PropertyBag& properties, tables_transfer::DeviceCall call, QWidget* parent = nullptr);

  // The tables the register has; the first refusal other than "no such table" when it
  // cannot tell.
  std::int32_t loadTables();

 private:
  void showTable();
  void writeCell(QTableWidgetItem* item);
  void showRefusal(std::int32_t code);
  QString cellText(std::int32_t table, std::int32_t row, std::int32_t field, bool& ok);

  PropertyBag& properties_;
  tables_transfer::DeviceCall call_;
  QComboBox* tables_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* status_ = nullptr;
  bool filling_ = false;  // the grid is being filled from the register, not edited
};

// Shows the dialog over the window ParentWnd names (the active window when it names
// none). It needs the application's interface thread; from any other thread, or in a
// program without a window system, it answers result::NotSupported and shows nothing.
std::int32_t showTablesDialog(PropertyBag& properties, const tables_transfer::DeviceCall& call);
