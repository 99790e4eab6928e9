/*
 * Builders turn a page's field and button descriptions into declarations. Every field builder goes
 * through declared, which sets the hint from the surface table's property name and keeps the
 * property beside it, and then wraps the result in a typed FieldOf. driverMethodName maps a method
 * pointer to its name by expanding the surface table with only its methods. The Button builders
 * fill ButtonDeclaration in member order, so driverAction and note take their places by position.
 */
#include "FormDeclarations.h"

#include "TDriver.h"

#include <QStringList>

namespace {

// No property gives an empty hint; otherwise the table's Latin-1 name is used.
QString hintOf(Field::Property property) {
  return property ? QString::fromLatin1(propertyInfo(*property).name) : QString();
}

// The one place hint and property are set, so the two always agree.
FieldDeclaration declared(FieldKind kind, const QString& name, const QString& label,
                          Field::Property property) {
  FieldDeclaration declaration;
  declaration.kind = kind;
  declaration.name = name;
  declaration.label = label;
  declaration.hint = hintOf(property);
  declaration.property = property;
  return declaration;
}

}  // namespace

namespace Field {

FieldOf<QLineEdit> edit(const QString& name, const QString& label, Property property) {
  return FieldOf<QLineEdit>(declared(FieldKind::Edit, name, label, property));
}

FieldOf<QLineEdit> amount(const QString& name, const QString& label, Property property) {
  return FieldOf<QLineEdit>(declared(FieldKind::Amount, name, label, property));
}

FieldOf<QLineEdit> integer(const QString& name, const QString& label, Property property) {
  return FieldOf<QLineEdit>(declared(FieldKind::Integer, name, label, property));
}

FieldOf<QLineEdit> unsigned32(const QString& name, const QString& label, Property property) {
  return FieldOf<QLineEdit>(declared(FieldKind::Unsigned, name, label, property));
}

FieldOf<QSpinBox> spin(const QString& name, const QString& label, Property property) {
  return FieldOf<QSpinBox>(declared(FieldKind::Spin, name, label, property));
}

FieldOf<QComboBox> list(const QString& name, const QString& label, Property property,
                        std::vector<ListEntry> entries) {
  FieldDeclaration declaration = declared(FieldKind::List, name, label, property);
  declaration.entries = std::move(entries);
  return FieldOf<QComboBox>(std::move(declaration));
}

FieldOf<QComboBox> list(const QString& name, const QString& label, Property property,
                        const QStringList& entries) {
  std::vector<ListEntry> coded;
  // The size is read before each push: entries "A", "B", "C" get codes 0, 1, 2.
  for (const QString& entry : entries) coded.push_back({entry, std::int32_t(coded.size())});
  return list(name, label, property, std::move(coded));
}

FieldOf<QCheckBox> check(const QString& name, const QString& caption, Property property) {
  return FieldOf<QCheckBox>(declared(FieldKind::Check, name, caption, property));
}

FieldOf<TRadioGroup> radio(const QString& name, const QString& caption, Property property,
                           const QStringList& items) {
  FieldDeclaration declaration = declared(FieldKind::Radio, name, caption, property);
  // Radio items are numbered the same way, matching the ItemIndex that kindValue sends.
  for (const QString& item : items)
    declaration.entries.push_back({item, std::int32_t(declaration.entries.size())});
  return FieldOf<TRadioGroup>(std::move(declaration));
}

// Options, reports and displays are declared with no property, so send and show fault on them.
FieldOf<QRadioButton> option(const QString& name, const QString& caption) {
  return FieldOf<QRadioButton>(declared(FieldKind::Option, name, caption, {}));
}

FieldOf<QPlainTextEdit> memo(const QString& name, const QString& label, Property property) {
  return FieldOf<QPlainTextEdit>(declared(FieldKind::Memo, name, label, property));
}

FieldOf<ReportMemo> report(const QString& name, const QString& label) {
  return FieldOf<ReportMemo>(declared(FieldKind::Report, name, label, {}));
}

FieldOf<QDateEdit> date(const QString& name, const QString& label, Property property) {
  return FieldOf<QDateEdit>(declared(FieldKind::Date, name, label, property));
}

FieldOf<QTimeEdit> time(const QString& name, const QString& label, Property property) {
  return FieldOf<QTimeEdit>(declared(FieldKind::Time, name, label, property));
}

FieldOf<QLineEdit> output(const QString& name, const QString& label, Property property) {
  return FieldOf<QLineEdit>(declared(FieldKind::Output, name, label, property));
}

FieldOf<QLabel> display(const QString& name, const QString& label) {
  return FieldOf<QLabel>(declared(FieldKind::Display, name, label, {}));
}

}  // namespace Field

QString driverMethodName(DriverMethod method) {
  struct Named {
    DriverMethod method;
    const char* name;
  };
  // The surface table's property entries expand to nothing here and each method entry to a pointer
  // and its stringized name.
  static const Named methods[] = {
#define FEROX_PROPERTY(name, type, access, role)
#define FEROX_METHOD(name) {&TFerox::name, #name},
#include "DriverSurface.def"
#undef FEROX_PROPERTY
#undef FEROX_METHOD
  };
  // A linear search comparing member-function pointers; a method missing from the table gives an
  // empty name.
  for (const Named& named : methods)
    if (named.method == method) return QString::fromLatin1(named.name);
  return {};
}

namespace Button {

ButtonDeclaration action(const QString& name, const QString& caption,
                         std::initializer_list<DriverMethod> methods,
                         std::function<void()> action) {
  QStringList names;
  for (DriverMethod method : methods) names << driverMethodName(method);
  // Members in order: name, caption, hint, action, driverAction true, empty note. The hint is the
  // method names joined with ", ", e.g. "ResetSummary, ResetSettings".
  return {name, caption, names.join(QStringLiteral(", ")), std::move(action), true, {}};
}

ButtonDeclaration reading(const QString& name, const QString& caption, PropertyId property,
                          std::function<void()> action) {
  return {name, caption, hintOf(property), std::move(action), true, {}};
}

ButtonDeclaration call(const QString& name, const QString& caption, DriverMethod method) {
  // The pointer is copied into the lambda, which drops the method's int32 result.
  return action(name, caption, {method}, [method] { (Driver().*method)(); });
}

ButtonDeclaration local(const QString& name, const QString& caption, const QString& hint,
                        std::function<void()> onClick) {
  // driverAction is false, which is what keeps the button out of the page's action cycle.
  return {name, caption, hint, std::move(onClick), false, {}};
}

// Takes the declaration by value and returns the changed copy, so it wraps any other builder's
// result.
ButtonDeclaration noted(ButtonDeclaration button, const QString& note) {
  button.note = note;
  return button;
}

}  // namespace Button
