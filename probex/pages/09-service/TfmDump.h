#pragma once

#include <QByteArray>
#include <QDialog>

class QTableView;

// "Дамп": a downloaded dump as a grid of offsets and bytes, saved to a file or compared
// with a reference file.
class TfmDump : public QDialog {
  Q_OBJECT

 public:
  explicit TfmDump(QByteArray dump, QWidget* parent = nullptr);

 private:
  void save();
  void compare();

  QByteArray FDump;
  QTableView* sgDump;
};
