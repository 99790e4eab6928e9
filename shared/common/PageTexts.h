#pragma once

#include <QString>

#include <functional>

// Texts a page composes while it runs (report lines, end messages, code texts), in the
// interface language. Form texts are translated when the form is created; these are
// translated when they are made. The program installs its catalogue here when it picks
// the language; until then, and in Russian, a text comes back as it is.
namespace PageTexts {

using Translator = std::function<QString(const QString& russian)>;

// An empty translator restores the Russian texts.
void setTranslator(Translator translator);
QString translate(const QString& russian);

}  // namespace PageTexts
