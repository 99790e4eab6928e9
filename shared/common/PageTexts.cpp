/*
 * Keeps one process-wide translator in a function-local static. translate passes each text through
 * it, or returns the text unchanged while none is set.
 */
#include "PageTexts.h"

#include <utility>

namespace {

PageTexts::Translator& installedTranslator() {
  static PageTexts::Translator translator;
  return translator;
}

}  // namespace

namespace PageTexts {

void setTranslator(Translator translator) { installedTranslator() = std::move(translator); }

QString translate(const QString& russian) {
  const Translator& translator = installedTranslator();
  return translator ? translator(russian) : russian;
}

}  // namespace PageTexts
