#pragma once

#include <QByteArray>
#include <QStringView>

// TLV data the user types as hexadecimal text before handing it to the storage: pairs of
// hexadecimal digits, blanks and line breaks between bytes allowed. Anything else (an odd
// digit, a character that is no digit) refuses the whole text with FeroxError naming the
// character's position (from 1) and the text found there, and so does a text whose bytes
// are not a whole list of records (cut short, a length past the end, a broken structure):
// a cut-short TLV is never sent.
QByteArray tlvFromHexText(QStringView text);
