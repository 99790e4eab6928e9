/*
 * Reads values out of line edits and lists, naming a field by its fieldName property or, when that
 * is empty, its object name. Amount and integer checks are left to GetSumm and CheckIntStr, which
 * get that name for their messages.
 */
#include "FieldReaders.h"

#include "FieldChecks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

QString fieldNameOf(const QWidget& field) {
  const QString name = field.property("fieldName").toString();
  return name.isEmpty() ? field.objectName() : name;
}

Currency amountOf(const QLineEdit& field) { return GetSumm(field.text(), fieldNameOf(field)); }

void checkIntegerText(const QLineEdit& field) { CheckIntStr(field.text(), fieldNameOf(field)); }

std::int32_t codeOf(const QComboBox& list) {
  // An empty list yields 0 instead of reading an entry.
  if (list.count() == 0) return 0;
  // A current index of -1 (nothing chosen) falls back to entry 0.
  const int index = list.currentIndex() < 0 ? 0 : list.currentIndex();
  return list.itemData(index).toInt();
}
