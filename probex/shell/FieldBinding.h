#pragma once

#include "FormDeclarations.h"

#include <iterator>
#include <optional>
#include <vector>

class PropertyAccess;
class QCheckBox;
class QComboBox;
class QWidget;

// Sending and showing the fields a PageForm laid out, by their declarations: each field
// knows its kind and the driver property it feeds or shows, so that a page action reads
// "send, call, show". Conversions a declaration cannot tell stay explicit in the page.
//
//   send({edtPrice, edtQuantity, seDepartment});
//   Driver().Sale();
//   show({edtChange});
namespace field_binding {

using Inputs = std::vector<const QWidget*>;
using Fields = std::vector<QWidget*>;

// Kept on the widget by PageForm: what the field is and which property it stands for.
void declare(QWidget& field, FieldKind kind, std::optional<PropertyId> property);

// Writes each input's value to its property, in the order given, read as its kind says
// (an amount as an amount, a list as its entry's code, a date as that day's midnight, a
// time on the driver's zero day, a document number as 0 to 4294967295 …) and converted to
// the property's type (a box feeding a number sends 1 or 0, a list feeding a flag whether
// its code is not 0). Every value is read before the first is written: a text that is not a
// value stops the sending with FeroxError naming the field, and nothing is sent. A field
// declared without a property is a fault of the page (logic_error).
void send(const Inputs& inputs, PropertyAccess& to);
void send(const Inputs& inputs);
// The same for fields kept in an array or a list.
template <class Range>
requires(!std::same_as<Range, Inputs>) void send(const Range& inputs) {
  send(Inputs(std::begin(inputs), std::end(inputs)));
}

// Shows in each field the value its property holds now: an edit or a display shows texts
// as they are, whole numbers in decimal (document numbers unsigned) and amounts as the
// register's point position shows them (other types want the page's own wording and are
// shown by the page); a spin takes the number, a check box the flag, a list the entry
// carrying the code (none when no entry does).
void show(const Fields& fields, PropertyAccess& from);
void show(const Fields& fields);
template <class Range>
requires(!std::same_as<Range, Fields>) void show(const Range& fields) {
  show(Fields(std::begin(fields), std::end(fields)));
}

// Enabling the fields declared once, from now on; each rule is applied again whenever its
// box or list is shown, so that a choice restored from the settings (which sends no change
// signal) is followed too.
// Enabled while the box is checked.
void enabledBy(QCheckBox& box, const Fields& fields);
// Disabled while the box is checked.
void disabledBy(QCheckBox& box, const Fields& fields);
// Disabled while the list's chosen entry carries the code.
void disabledWhen(QComboBox& list, std::int32_t code, const Fields& fields);

}  // namespace field_binding
