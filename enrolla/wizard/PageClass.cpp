/*
 * Maps each PageClass to its class name and caption by expanding PageClasses.def inside each
 * switch, so the enum and both functions cover the same pages.
 */
#include "PageClass.h"

namespace Enrolla {

QString pageClassName(PageClass pageClass) {
  switch (pageClass) {
#define ENROLLA_PAGE(name, caption) \
  case PageClass::name:             \
    return QStringLiteral(#name);
#include "PageClasses.def"
#undef ENROLLA_PAGE
  }
  // Reached only for a value outside the listed pages, which gets an empty text.
  return {};
}

QString pageCaption(PageClass pageClass) {
  switch (pageClass) {
#define ENROLLA_PAGE(name, caption) \
  case PageClass::name:             \
    return QStringLiteral(caption);
#include "PageClasses.def"
#undef ENROLLA_PAGE
  }
  return {};
}

}  // namespace Enrolla
