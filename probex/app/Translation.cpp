/*
 * Keeps one process-wide gettext catalogue and sends every interface text through it. use() first
 * drops the old catalogue, hands translate to PageTexts and sets the toolkit's locale, and loads a
 * catalogue only for English. translate() and translateForm() then use whatever catalogue is
 * present and fall back to the Russian text when there is none, so a failed load leaves a fully
 * Russian interface.
 */
#include "Translation.h"

#include "AccessibleNames.h"
#include "FeroxError.h"
#include "FormTexts.h"
#include "GettextCatalogue.h"
#include "InterfaceLanguage.h"
#include "PageTexts.h"
#include "ToolkitLanguage.h"

#include <QDir>

#include <optional>

namespace {

constexpr auto TextDomain = "Probex";

// A function-local static, so the empty optional is built on first call rather than during static
// initialization.
std::optional<GettextCatalogue>& currentCatalogue() {
  static std::optional<GettextCatalogue> catalogue;
  return catalogue;
}

// Folder "/cat" with language "EN" gives "/cat/en/LC_MESSAGES/Probex.mo"; the language is
// lower-cased for the folder name.
QString cataloguePath(const QString& folder, const QString& language) {
  return QDir(folder).filePath(
      QStringLiteral("%1/LC_MESSAGES/%2.mo").arg(language.toLower(), QLatin1String(TextDomain)));
}

}  // namespace

namespace Translation {

void use(const QString& language, const QString& catalogueFolder) {
  // Dropping the old catalogue before anything else means a throw below leaves none, so translate
  // returns the Russian text unchanged.
  currentCatalogue().reset();
  PageTexts::setTranslator(translate);
  const bool english = language == InterfaceLanguage::English;
  ToolkitLanguage::use(english ? QLocale::English : QLocale::Russian);
  // Russian is the source language of every text, so it needs no catalogue.
  if (!english) return;
  const QString path = cataloguePath(catalogueFolder, language);
  currentCatalogue() = GettextCatalogue::load(path);
  if (!currentCatalogue())
    throw FeroxError(
        QStringLiteral("Не удалось прочитать каталог перевода \"%1\"; интерфейс остаётся на "
                       "русском языке")
            .arg(path));
}

QString translate(const QString& russian) {
  return currentCatalogue() ? currentCatalogue()->translate(russian) : russian;
}

void translateForm(QWidget& form) {
  // Accessible names are set in both languages, and after translation so that they copy the
  // captions as shown.
  if (currentCatalogue()) mapFormTexts(form, translate);
  AccessibleNames::nameFieldsAfterCaptions(form);
}

}  // namespace Translation
