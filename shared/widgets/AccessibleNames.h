#pragma once

#include <QString>

class QWidget;

// Screen readers announce a field by its accessible name. A field that stands beside a
// caption label (the label is its buddy) is named after the caption as the user reads
// it: without the mnemonic '&' and without the trailing colon ("&Цена:" is "Цена"). A
// field without a caption label gets a name of its own where it is made.
namespace AccessibleNames {

// The name a caption gives its field.
QString ofCaption(const QString& caption);

// Names a field after a caption that is not its label: the caption of the field it
// completes (the time beside a date) or the button whose answer it shows. The name
// follows that caption as a label's buddy follows its label; a field whose own label has
// a caption is named by that label.
void nameAfter(QWidget& field, const QWidget& caption);

// Names every field under the form that is a caption label's buddy or was given a
// caption by nameAfter, and has no name of its own. Names taken from captions before are
// taken again, so running it after the captions were translated or changed keeps the
// names in step with them.
void nameFieldsAfterCaptions(QWidget& form);

// Whether the field's name was taken from its caption (and is not a text of its own).
bool isTakenFromCaption(const QWidget& field);

}  // namespace AccessibleNames
