#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QSpinBox;

// "Выберите диапазон документов": the first and the last of the storage's documents to
// list, each from 1 to the last one the storage holds.
class TfmSelectFNDocumentRange : public QDialog {
  Q_OBJECT

 public:
  struct Range {
    int first = 1;
    int last = 1;
  };
  // Answers the dialog in its place (tests); the last document number in, the range or
  // nothing (cancelled) out. Returns the hook installed before; an empty one restores the
  // dialog.
  using Hook = std::function<std::optional<Range>(int lastDocument)>;
  static Hook setHook(Hook hook);

  TfmSelectFNDocumentRange(int lastDocument, QWidget* parent = nullptr);

  Range range() const;

 private:
  QLabel* lblAvailable;
  QSpinBox* seFirst;
  QSpinBox* seLast;
};

// Shows the dialog for a storage whose last document is lastDocument; the range chosen
// with "OK", nothing with "Отмена".
std::optional<TfmSelectFNDocumentRange::Range> QuerySelectFNDocumentRange(QWidget* parent,
                                                                          int lastDocument);
