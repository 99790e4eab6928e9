#pragma once

#include <QLocale>

// The toolkit's own texts (file and font dialogs, the standard buttons, the command
// line's usage) and the formatting of dates and numbers follow the interface's language,
// whatever locale the machine has (often only C): Qt's translation of its own texts is
// installed on the application and the language's locale becomes the default.
namespace ToolkitLanguage {

// Russian or English (QLocale::Russian, QLocale::English). False when Qt's translation
// of its texts is not installed on this machine (the texts stay English); the formats
// follow the language either way.
bool use(QLocale::Language language);

}  // namespace ToolkitLanguage
