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
  // Whether the text is an entry itself, as a text passed whole to the catalogue must be:
  // an entry that merely matches it with its arguments filled in does not translate it.
  bool holds(const QString& text) const { return originals_.contains(text); }

 private:
  QSet<QString> originals_;
  QList<QRegularExpression> patterns_;
};
