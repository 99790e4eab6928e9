#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

// The code field of the marking pages as the driver takes it. The group separator (0x1D)
// cannot be typed or seen, so the field shows it as the text "<0x1D>".

inline constexpr QLatin1StringView GroupSeparatorText("<0x1D>");

// The field's text with every line break ("\r\n" or "\n") removed.
QString codeFieldText(const QString& text);
// Every "<0x1D>", in any letter case, turned into the separator character.
QString withGroupSeparators(const QString& text);
// Every separator character turned into "<0x1D>", so that it shows in the field.
QString separatorsAsText(const QString& text);
// The bytes of hex text: pairs of hexadecimal digits, blanks allowed between bytes, a
// single digit before a blank or at the end counting as one byte. Anything else refuses
// the whole text with FeroxError naming the position: no partial code is ever sent.
QByteArray codeHexBytes(const QString& text);
