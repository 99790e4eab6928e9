#pragma once

#include "DriverSurface.h"
#include "TFerox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class ReportMemo;
class TRadioGroup;

// What a page declares once per field and per button; PageForm lays the declarations out.
// A field's hint names the driver property it feeds, taken from the surface table, and a
// button's hint the driver methods it calls, so neither can be misspelt.

enum class FieldKind {
  Edit,      // free text
  Amount,    // an amount, read with GetSumm
  Integer,   // a number typed as text, its length checked with CheckIntStr
  Unsigned,  // a number from 0 to 4294967295 typed in digits (document numbers, signs)
  Spin,      // an integer within a range
  List,      // a drop-down list whose entries carry the codes the driver takes
  Check,     // a check box
  Radio,     // a titled group of exclusive choices
  Option,    // one of several exclusive choices standing side by side, each kept on its own
  Memo,      // several lines of text the user types
  Report,    // a read-only memo a page writes its report into
  Date,
  Time,
  Output,   // a read-only edit showing what the driver gave back; not kept between runs
  Display,  // a read-only figure the page updates while it works (a counter)
};

// One entry of a list field: its text and the code sent for it.
struct ListEntry {
  QString text;
  std::int32_t code;
};

struct FieldDeclaration {
  FieldKind kind = FieldKind::Edit;
  QString name;   // the object name: settings are kept and tests find the field by it
  QString label;  // the caption beside the field (a check box's own text); its buddy
  QString hint;   // the driver property the field feeds; empty when none
  std::optional<PropertyId> property;  // the same, for sending and showing the field
  QString text;                        // the default text of edits and memos
  int value = 0;                       // the default of spins, lists (the index) and radio groups
  int minimum = std::numeric_limits<int>::min();
  int maximum = std::numeric_limits<int>::max();
  int maxLength = 0;  // 0: the widget's own limit
  bool checked = false;
  bool fixedPitch = false;
  bool stored = true;           // kept between runs
  bool narrow = false;          // a list takes the width the layout gives it
  bool fittedDropDown = false;  // a list drops down as wide as its widest entry
  std::vector<ListEntry> entries;
};

// A field declaration that knows the widget it becomes, so PageForm::add returns it typed.
template <class Widget>
class FieldOf {
 public:
  explicit FieldOf(FieldDeclaration declaration) : declaration_(std::move(declaration)) {}

  FieldOf& text(const QString& text) {
    declaration_.text = text;
    return *this;
  }
  FieldOf& value(int value) {
    declaration_.value = value;
    return *this;
  }
  FieldOf& range(int minimum, int maximum) {
    declaration_.minimum = minimum;
    declaration_.maximum = maximum;
    return *this;
  }
  FieldOf& maxLength(int length) {
    declaration_.maxLength = length;
    return *this;
  }
  FieldOf& checked(bool checked = true) {
    declaration_.checked = checked;
    return *this;
  }
  // A field that shows the driver's state and must not be restored into it at start.
  FieldOf& notStored() {
    declaration_.stored = false;
    return *this;
  }
  FieldOf& fixedPitch() {
    declaration_.fixedPitch = true;
    return *this;
  }
  // A list as narrow as the layout makes it; with a fitted drop-down its entries still
  // show whole when it drops down.
  FieldOf& narrow(bool fittedDropDown = false) {
    declaration_.narrow = true;
    declaration_.fittedDropDown = fittedDropDown;
    return *this;
  }

  const FieldDeclaration& declaration() const { return declaration_; }

 private:
  FieldDeclaration declaration_;
};

namespace Field {

using Property = std::optional<PropertyId>;

FieldOf<QLineEdit> edit(const QString& name, const QString& label, Property property = {});
FieldOf<QLineEdit> amount(const QString& name, const QString& label, Property property = {});
FieldOf<QLineEdit> integer(const QString& name, const QString& label, Property property = {});
// Document numbers and fiscal signs run to 4294967295 and travel in a 32-bit property.
FieldOf<QLineEdit> unsigned32(const QString& name, const QString& label, Property property = {});
FieldOf<QSpinBox> spin(const QString& name, const QString& label, Property property = {});
FieldOf<QComboBox> list(const QString& name, const QString& label, Property property,
                        std::vector<ListEntry> entries);
// A list whose entries are sent by position: entry i carries the code i.
FieldOf<QComboBox> list(const QString& name, const QString& label, Property property,
                        const QStringList& entries);
FieldOf<QCheckBox> check(const QString& name, const QString& caption, Property property = {});
FieldOf<TRadioGroup> radio(const QString& name, const QString& caption, Property property,
                           const QStringList& items);
// Options added one after another form one row and one exclusive choice.
FieldOf<QRadioButton> option(const QString& name, const QString& caption);
FieldOf<QPlainTextEdit> memo(const QString& name, const QString& label, Property property = {});
// The label of a report is its accessible name: it stands on its own, without a caption.
FieldOf<ReportMemo> report(const QString& name, const QString& label);
FieldOf<QDateEdit> date(const QString& name, const QString& label, Property property = {});
FieldOf<QTimeEdit> time(const QString& name, const QString& label, Property property = {});
FieldOf<QLineEdit> output(const QString& name, const QString& label, Property property = {});
FieldOf<QLabel> display(const QString& name, const QString& label);

}  // namespace Field

struct ButtonDeclaration {
  QString name;
  QString caption;
  QString hint;                  // the driver methods the button calls, or what it does
  std::function<void()> action;  // what a click does
  bool driverAction = true;      // run through the page's action cycle
  QString note;                  // a remark beside the button; none when empty
};

// A method of the driver, as the typed wrapper names it: &TFerox::Sale.
using DriverMethod = std::int32_t (TFerox::*)();

// The method's name on the control's surface.
QString driverMethodName(DriverMethod method);

namespace Button {

// A driver action, run through the page's action cycle; the hint lists the methods it calls.
ButtonDeclaration action(const QString& name, const QString& caption,
                         std::initializer_list<DriverMethod> methods, std::function<void()> action);
// A driver action that reads a property and calls no method; the hint names the property.
ButtonDeclaration reading(const QString& name, const QString& caption, PropertyId property,
                          std::function<void()> action);
// A driver action that is one call of the method, its result shown and not checked.
ButtonDeclaration call(const QString& name, const QString& caption, DriverMethod method);
// A button that reaches no driver method (a dialog, a field filled from the computer's
// clock, a stop flag): it is not an action, so it is never refused while one runs.
ButtonDeclaration local(const QString& name, const QString& caption, const QString& hint,
                        std::function<void()> onClick);
// The declaration with a remark shown beside the button.
ButtonDeclaration noted(ButtonDeclaration button, const QString& note);

}  // namespace Button
