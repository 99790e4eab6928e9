/*
 * Switches Qt's own texts and the default locale to one interface language, keeping at most one
 * installed translator alive from one call to the next.
 */
#include "ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace ToolkitLanguage {
namespace {

// The application keeps only a pointer to an installed translator, so this owns it for as long as
// it stays installed.
std::unique_ptr<QTranslator>& installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

bool use(QLocale::Language language) {
  const QLocale locale(language, language == QLocale::Russian ? QLocale::Russia
                                                              : QLocale::UnitedStates);
  QLocale::setDefault(locale);
  // Removed before it is destroyed, so the application never points at a deleted translator; if
  // the load below fails, no translation is left installed.
  if (installed()) QCoreApplication::removeTranslator(installed().get());
  installed().reset();
  // English is the toolkit's own language: nothing to translate.
  if (language == QLocale::English) return true;
  auto translator = std::make_unique<QTranslator>();
  // Looks in Qt's translations folder for qtbase_ plus the locale's name, such as qtbase_ru_RU or
  // then qtbase_ru.
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  installed() = std::move(translator);
  return true;
}

}  // namespace ToolkitLanguage
