#pragma once

#include "GettextCatalogue.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>

// Whether a text the program shows comes from the catalogue: an entry itself, an entry
// numbered in a list ("  01. Состояние"), or an entry with its arguments filled in
// ("В ФН доступно %1 документов").
class CatalogueEntries {
 public:
  explicit CatalogueEntries(const GettextCatalogue& catalogue);
  bool cover(const QString& text) const;

 private:
  QSet<QString> originals_;
  QList<QRegularExpression> patterns_;
};
