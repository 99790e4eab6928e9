/*
 * Implements the test fixture. One temporary folder holds the register's state, and every call is
 * encoded, passed to the session and decoded back, so the tests check the real bytes. A rising
 * sequence number tags each request and must come back in its answer. caller keeps a control's
 * view of the properties.
 */
#include "RegisterFixture.h"

#include <QFile>

// The constructor builds the first register and session on the folder.
RegisterTest::RegisterTest() { restart(); }

void RegisterTest::restart() {
  // Emptying caller is like starting a fresh control. sequence is not reset, so numbers keep
  // rising across restarts.
  caller = PropertyBag();
  // The session also holds the register, so both holders are released before a new register opens
  // the same folder.
  session.reset();
  device.reset();
  device = std::make_shared<VirtualRegister>(folder.path());
  session = std::make_unique<RegisterSession>(device);
}

std::optional<wire::Message> RegisterTest::send(const QByteArray& payload) {
  const QByteArray answer = session->handlePayload(payload);
  // An empty answer means the register said nothing, and callers get no message.
  if (answer.isEmpty()) return std::nullopt;
  const wire::Decoded decoded = wire::decode(answer);
  // A payload that does not decode records a non-fatal failure with the decoder's error text, and
  // the empty message is still returned.
  EXPECT_TRUE(decoded.message.has_value()) << decoded.error.toStdString();
  return decoded.message;
}

wire::MethodAnswer RegisterTest::call(const char* method, const wire::Properties& inputs) {
  const std::uint32_t number = ++sequence;
  // Inputs are copied into caller before the request is sent, so they stay there even when the
  // register refuses it.
  for (const wire::PropertyValue& input : inputs) caller.set(input.id, input.value);
  const auto answer = send(wire::encode(wire::MethodRequest{number, method, inputs}));
  const auto* methodAnswer = answer ? std::get_if<wire::MethodAnswer>(&*answer) : nullptr;
  if (!methodAnswer) {
    ADD_FAILURE() << method << " got no method answer";
    // Any other answer, such as an error answer, records a failure and gives a default-constructed
    // answer.
    return {};
  }
  EXPECT_EQ(methodAnswer->sequence, number);
  for (const wire::PropertyValue& property : methodAnswer->outputs)
    caller.set(property.id, property.value);
  return *methodAnswer;
}

std::int32_t RegisterTest::result(const char* method, const wire::Properties& inputs) {
  return call(method, inputs).result;
}

wire::RawAnswer RegisterTest::raw(const QByteArray& command) {
  const std::uint32_t number = ++sequence;
  const auto answer = send(wire::encode(wire::RawRequest{number, command}));
  const auto* rawAnswer = answer ? std::get_if<wire::RawAnswer>(&*answer) : nullptr;
  if (!rawAnswer) {
    ADD_FAILURE() << "no raw answer";
    return {};
  }
  EXPECT_EQ(rawAnswer->sequence, number);
  return *rawAnswer;
}

void RegisterTest::configure(const std::function<void(RegisterSettings&)>& change) {
  RegisterSettings settings = device->settings();
  change(settings);
  device->setSettings(settings);
}

QString RegisterTest::tape(PaperTape::Station station) const {
  QFile file(device->tapePath(station));
  // A tape that was never written reads as empty text.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

std::optional<DriverValue> output(const wire::MethodAnswer& answer, PropertyId id) {
  for (const wire::PropertyValue& property : answer.outputs)
    if (property.id == id) return property.value;
  return std::nullopt;
}

wire::Properties asAdmin(wire::Properties inputs) {
  // The password goes first, ahead of any given inputs.
  inputs.insert(inputs.begin(), {PropertyId::Password, std::int32_t(30)});
  return inputs;
}

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  // Each number is narrowed to one byte, so the values 0 to 255 become those byte values.
  for (const int value : values) out.append(char(value));
  return out;
}

QStringList tapeLines(const QString& tape) { return tape.split(u'\n', Qt::SkipEmptyParts); }
