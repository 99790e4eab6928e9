/*
 * Each field's declaration is kept on the widget as two dynamic Qt properties holding integers:
 * its kind and its driver property. send reads every input through kindValue and then inputValue
 * into a list of property–value pairs, and only then writes them, so a failed parse leaves the
 * driver untouched. show fetches each property and picks the conversion by the widget's actual
 * class. An enabling rule is a QObject parented to its trigger: it watches the trigger's Show
 * event and is connected to its change signal.
 */
#include "FieldBinding.h"

#include "AmountText.h"
#include "FeroxError.h"
#include "FieldChecks.h"
#include "FieldReaders.h"
#include "IntegerText.h"
#include "PropertyAccess.h"
#include "TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <functional>
#include <stdexcept>
#include <utility>

namespace field_binding {
namespace {

// Names of the dynamic properties; declare writes them, kindOf and propertyOf read them back.
constexpr char KindKey[] = "boundKind";
constexpr char PropertyKey[] = "boundProperty";

// The driver's times are days since 30.12.1899 with the time of day as the fraction.
const QDate DriverZeroDay(1899, 12, 30);

// The message is "objectName: what", e.g. "edtPrice: declared without a property".
std::logic_error pageFault(const QWidget& field, const char* what) {
  return std::logic_error(
      QStringLiteral("%1: %2").arg(field.objectName(), QLatin1String(what)).toStdString());
}

// An invalid variant means declare never ran on this widget; the stored int is cast back to
// FieldKind unchecked.
FieldKind kindOf(const QWidget& field) {
  const QVariant kind = field.property(KindKey);
  if (!kind.isValid()) throw pageFault(field, "not a declared field");
  return FieldKind(kind.toInt());
}

PropertyId propertyOf(const QWidget& field) {
  const QVariant property = field.property(PropertyKey);
  // declare leaves this property unset when the field was declared with none.
  if (!property.isValid()) throw pageFault(field, "declared without a property");
  return PropertyId(property.toInt());
}

// A typed text as the property's type takes it.
DriverValue textValue(const QLineEdit& field, PropertyType type) {
  // Double goes through parseLocaleFloat and Currency through the amount reader; any other type
  // sends the text as typed.
  switch (type) {
    case PropertyType::Integer:
      return parseInteger(field.text());
    case PropertyType::Double:
      return parseLocaleFloat(field.text());
    case PropertyType::Currency:
      return amountOf(field);
    default:
      return field.text();
  }
}

DriverValue kindValue(const QWidget& field, FieldKind kind, PropertyType type) {
  switch (kind) {
    case FieldKind::Edit:
    case FieldKind::Output:  // filled by the page, then sent as it reads
      return textValue(static_cast<const QLineEdit&>(field), type);
    // For example 4294967295 arrives in the 32 bits as -1; shownText turns it back for Unsigned
    // fields.
    case FieldKind::Unsigned:
      // Carried in the 32 bits of the property as they are.
      return std::int32_t(parseUnsigned32(static_cast<const QLineEdit&>(field).text()));
    case FieldKind::Amount:
      return amountOf(static_cast<const QLineEdit&>(field));
    case FieldKind::Integer: {
      const auto& edit = static_cast<const QLineEdit&>(field);
      // The length check runs first, so a text too long to be a number fails here and does not
      // reach the parser.
      checkIntegerText(edit);
      return textValue(edit, type);
    }
    case FieldKind::Spin:
      return std::int32_t(static_cast<const QSpinBox&>(field).value());
    case FieldKind::List:
      // An empty list sends 0 and a list with nothing selected sends its first entry's code.
      return codeOf(static_cast<const QComboBox&>(field));
    case FieldKind::Check:
      return static_cast<const QCheckBox&>(field).isChecked();
    case FieldKind::Radio:
      return std::int32_t(static_cast<const TRadioGroup&>(field).ItemIndex());
    case FieldKind::Memo:
      return static_cast<const QPlainTextEdit&>(field).toPlainText();
    case FieldKind::Date:
      return QDateTime(static_cast<const QDateEdit&>(field).date(), QTime(0, 0));
    case FieldKind::Time:
      // Putting the time on the zero day leaves the day part at 0, so only the fraction carries
      // the time.
      return QDateTime(DriverZeroDay, static_cast<const QTimeEdit&>(field).time());
    default:
      // Option, Report and Display fields have no value to send.
      throw pageFault(field, "not an input");
  }
}

// A box feeding a number sends 1 or 0; a list feeding a flag sends whether its code is not 0.
DriverValue inputValue(const QWidget& field, FieldKind kind, PropertyType type) {
  // E.g. a checked box feeding an Integer property sends 1; a list entry with code 2 feeding a
  // Boolean sends true.
  const DriverValue value = kindValue(field, kind, type);
  if (const auto* flag = std::get_if<bool>(&value); flag && type == PropertyType::Integer)
    return std::int32_t(*flag ? 1 : 0);
  if (const auto* code = std::get_if<std::int32_t>(&value); code && type == PropertyType::Boolean)
    return *code != 0;
  return value;
}

// The Currency case reads PointPosition from the same access, so the amount is worded as the
// register currently shows it.
QString shownText(const QWidget& field, const DriverValue& value, PropertyAccess& from) {
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  if (const auto* number = std::get_if<std::int32_t>(&value))
    return kindOf(field) == FieldKind::Unsigned ? QString::number(std::uint32_t(*number))
                                                : QString::number(*number);
  if (const auto* amount = std::get_if<Currency>(&value))
    return amountText(*amount, valueToBool(from.get(PropertyId::PointPosition)));
  // Flags, dates and other variants have no generic wording here.
  throw pageFault(field, "a property the page must word itself");
}

// Applies an enabling rule when the switch changes and each time it is shown.
class EnablingRule : public QObject {
 public:
  // Parented to the trigger, the rule is deleted with it; it is applied once at construction so
  // the fields start out right.
  EnablingRule(QWidget& trigger, std::function<bool()> enabled, Fields fields)
      : QObject(&trigger), enabled_(std::move(enabled)), fields_(std::move(fields)) {
    trigger.installEventFilter(this);
    apply();
  }

  void apply() const {
    const bool enabled = enabled_();
    for (QWidget* field : fields_) field->setEnabled(enabled);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) apply();
    // The base result is returned, so the Show event still reaches the widget.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> enabled_;
  Fields fields_;
};

template <class Widget, class Signal>
void followWhileShown(Widget& trigger, Signal changed, std::function<bool()> enabled,
                      const Fields& fields) {
  auto* rule = new EnablingRule(trigger, std::move(enabled), fields);
  // The rule is the connection's context, so the connection ends when the rule is destroyed.
  QObject::connect(&trigger, changed, rule, [rule] { rule->apply(); });
}

}  // namespace

void declare(QWidget& field, FieldKind kind, std::optional<PropertyId> property) {
  field.setProperty(KindKey, int(kind));
  if (property) field.setProperty(PropertyKey, int(*property));
}

// Two passes: all values are read first, then written in the inputs' order, so any throw while
// reading sends nothing.
void send(const Inputs& inputs, PropertyAccess& to) {
  std::vector<std::pair<PropertyId, DriverValue>> values;
  for (const QWidget* field : inputs) {
    const PropertyId property = propertyOf(*field);
    values.emplace_back(property, inputValue(*field, kindOf(*field), propertyInfo(property).type));
  }
  for (const auto& [property, value] : values) to.set(property, value);
}

void send(const Inputs& inputs) {
  DriverProperties driver;
  send(inputs, driver);
}

void show(const Fields& fields, PropertyAccess& from) {
  for (QWidget* field : fields) {
    // The value is fetched before the widget class is checked, so an unsupported widget still
    // costs one read.
    const DriverValue value = from.get(propertyOf(*field));
    if (auto* spin = qobject_cast<QSpinBox*>(field))
      spin->setValue(valueToInt(value));
    else if (auto* box = qobject_cast<QCheckBox*>(field))
      box->setChecked(valueToBool(value));
    else if (auto* list = qobject_cast<QComboBox*>(field))
      list->setCurrentIndex(list->findData(valueToInt(value)));
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
      edit->setText(shownText(*field, value, from));
    else if (auto* label = qobject_cast<QLabel*>(field))
      label->setText(shownText(*field, value, from));
    else
      throw pageFault(*field, "a field the page must fill itself");
  }
}

void show(const Fields& fields) {
  DriverProperties driver;
  show(fields, driver);
}

void enabledBy(QCheckBox& box, const Fields& fields) {
  followWhileShown(
      box, &QCheckBox::toggled, [&box] { return box.isChecked(); }, fields);
}

void disabledBy(QCheckBox& box, const Fields& fields) {
  followWhileShown(
      box, &QCheckBox::toggled, [&box] { return !box.isChecked(); }, fields);
}

// Compares through codeOf, so an empty list counts as code 0.
void disabledWhen(QComboBox& list, std::int32_t code, const Fields& fields) {
  followWhileShown(
      list, &QComboBox::currentIndexChanged, [&list, code] { return codeOf(list) != code; },
      fields);
}

}  // namespace field_binding
