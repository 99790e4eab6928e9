/*
 * Carries out each parsed script command against the control by dispatching the command variant to
 * one handler per alternative; each handler returns an Outcome that is Done unless an expectation
 * fails or the command cannot be carried out. A DriverCallError thrown anywhere in a handler
 * becomes an Error outcome and does not propagate further. call records the last result code and
 * its description, and expect-result later compares against them, so an expect-result before any
 * call is an error. The two generate commands read SerialNumber as it stands, so the script must
 * fill it first with the matching method.
 */
#include "ScriptRunner.h"

#include "MarkingCrypto.h"

#include "DriverErrors.h"
#include "Overloaded.h"
#include "RegistrationNumber.h"
#include "ValueText.h"

namespace {

using Outcome = ScriptRunner::Outcome;

// A mismatch between what the script asked for and what the register holds, as opposed to Error,
// where the check itself could not be made.
Outcome failedExpectation(const QString& message) {
  return {Outcome::Kind::ExpectationFailed, message};
}

}  // namespace

// Nothing, the command for blank and comment lines, yields a default Outcome: Done with an empty
// message.
Outcome ScriptRunner::run(const script::Command& command) {
  try {
    return std::visit(
        Overloaded{
            [](const script::Nothing&) { return Outcome{}; },
            [this](const script::SetProperty& c) { return set(c); },
            [this](const script::GetProperty& c) { return get(c); },
            [this](const script::CallMethod& c) { return call(c); },
            [this](const script::ExpectProperty& c) { return expect(c); },
            [this](const script::ExpectResult& c) { return expectResult(c); },
            [this](const script::GenerateRegistrationNumber& c) { return generateRnm(c); },
            [this](const script::GenerateMarkingCode& c) { return generateMarkingCode(c); },
        },
        command);
  } catch (const DriverCallError& error) {
    // Only DriverCallError is turned into an outcome; any other exception passes to the caller.
    return {Outcome::Kind::Error, error.message()};
  }
}

// std::endl flushes after each line, so each command's output appears as soon as that command
// finishes.
void ScriptRunner::print(const QString& line) { out_ << line.toStdString() << std::endl; }

Outcome ScriptRunner::set(const script::SetProperty& command) {
  control_.setProperty(command.property->name, command.value);
  return {};
}

Outcome ScriptRunner::get(const script::GetProperty& command) {
  const DriverValue value = control_.getProperty(command.property->name);
  print(script::nameText(command.property->name) + u'=' + displayText(value));
  return {};
}

Outcome ScriptRunner::call(const script::CallMethod& command) {
  lastResult_ = control_.callMethod(command.method->name);
  // The description is taken right after the call, so expect-result still reports the text that
  // belongs to this code even after later get or set commands.
  lastDescription_ = valueToString(control_.getProperty("ResultCodeDescription"));
  print(QStringLiteral("%1: %2 %3")
            .arg(script::nameText(command.method->name))
            .arg(*lastResult_)
            .arg(lastDescription_));
  return {};
}

Outcome ScriptRunner::expect(const script::ExpectProperty& command) {
  const PropertyInfo& property = *command.property;
  const DriverValue actual = control_.getProperty(property.name);
  // The result is empty when the expected text cannot be read as a value of the property's type;
  // otherwise it says whether the two values are equal.
  const auto matches = matchesText(property.type, actual, command.expected);
  const QString name = script::nameText(property.name);
  // Text that cannot be compared is a script error, not a failed expectation.
  if (!matches)
    return {Outcome::Kind::Error, QStringLiteral("значение \"%1\" нельзя сравнить со значением "
                                                 "свойства %2 (\"%3\")")
                                      .arg(command.expected, name, displayText(actual))};
  if (*matches) return {};
  return failedExpectation(QStringLiteral("ожидалось %1=%2, получено %1=%3")
                               .arg(name, command.expected, displayText(actual)));
}

Outcome ScriptRunner::expectResult(const script::ExpectResult& command) {
  // lastResult_ stays empty until this runner has carried out its first call command.
  if (!lastResult_)
    return {Outcome::Kind::Error, QStringLiteral("expect-result до первого вызова метода")};
  if (*lastResult_ == command.code) return {};
  return failedExpectation(QStringLiteral("ожидался результат %1, получен %2 (%3)")
                               .arg(command.code)
                               .arg(*lastResult_)
                               .arg(lastDescription_));
}

Outcome ScriptRunner::generateRnm(const script::GenerateRegistrationNumber& command) {
  // generate-rnm does not read the serial number from the register itself; it uses whatever
  // SerialNumber already holds, so ReadSerialNumber must come first.
  const QString serial = valueToString(control_.getProperty("SerialNumber"));
  control_.setProperty("KKTRegistrationNumber",
                       GenerateRNM(command.number, command.inn, serial, RnmPadding::KeepLonger));
  return {};
}

Outcome ScriptRunner::generateMarkingCode(const script::GenerateMarkingCode& command) {
  const QString storage = valueToString(control_.getProperty("SerialNumber"));
  // The storage number must be exactly 16 digits; anything else, including an empty property, is
  // an Error and nothing is generated.
  if (storage.size() != 16 || !std::ranges::all_of(storage, [](QChar c) { return c.isDigit(); }))
    return {Outcome::Kind::Error,
            QStringLiteral("в SerialNumber нет номера ФН из 16 цифр (сначала call FNGetSerial)")};
  const QByteArray code = marking::crypto::sampleCode(
      storage, command.gtin.toLatin1(), command.serial.toLatin1(), command.signatureLength);
  control_.setProperty("BarCode", QString::fromLatin1(code));
  // Only the printed copy shows each group separator as the text <0x1D>; BarCode itself receives
  // the raw separator characters.
  print(QStringLiteral("BarCode=") + QString::fromLatin1(code).replace(
                                         QChar(marking::GroupSeparator), QStringLiteral("<0x1D>")));
  return {};
}
