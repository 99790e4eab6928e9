/*
 * Lists every page of the registry as one tab-separated line, in registry order. The group number
 * is padded to two digits (3 gives "03"), and both captions go through Translation::translate.
 */
#include "PageListing.h"

#include "Translation.h"

QStringList pageListing(const PageRegistry& registry) {
  QStringList lines;
  for (const PageGroup& group : registry)
    for (const PageEntry& page : group.pages)
      lines << QStringLiteral("%1\t%2\t%3\t%4")
                   .arg(group.number, 2, 10, QLatin1Char('0'))
                   .arg(page.className, Translation::translate(group.caption),
                        Translation::translate(page.caption));
  return lines;
}
