/*
 * Names any code a table lacks: code 9 gives "Неизвестно (9)".
 */
#include "CodeTable.h"

QString unknownCodeText(std::int64_t code) { return QStringLiteral("Неизвестно (%1)").arg(code); }
