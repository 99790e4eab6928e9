/*
 * Keeps every original of the catalogue for exact lookup, and turns each original with %N
 * arguments into an anchored regular expression. cover tries the text whole, then without a
 * leading list number, then each pattern in turn.
 */
#include "CatalogueEntries.h"

#include <QStringList>

#include <algorithm>

CatalogueEntries::CatalogueEntries(const GettextCatalogue& catalogue) {
  static const QRegularExpression argument(QStringLiteral("%\\d+"));
  for (const QString& original : catalogue.originals()) {
    originals_.insert(original);
    if (!original.contains(argument)) continue;
    QStringList parts;
    // Literal parts are escaped and joined by .+, so each argument must be filled with at least
    // one character, newlines included.
    for (const QString& part : original.split(argument)) parts << QRegularExpression::escape(part);
    patterns_ << QRegularExpression(QRegularExpression::anchoredPattern(parts.join(".+")),
                                    QRegularExpression::DotMatchesEverythingOption);
  }
}

bool CatalogueEntries::cover(const QString& text) const {
  static const QRegularExpression numbering(QStringLiteral("^\\s*\\d+\\.\\s*"));
  if (originals_.contains(text) || originals_.contains(QString(text).remove(numbering)))
    return true;
  return std::any_of(patterns_.begin(), patterns_.end(), [&](const QRegularExpression& pattern) {
    return pattern.match(text).hasMatch();
  });
}
