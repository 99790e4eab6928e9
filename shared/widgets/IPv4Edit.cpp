#include "IPv4Edit.h"

#include <QHostAddress>
#include <QRegularExpression>

QValidator::State IPv4Validator::validate(QString& input, int&) const {
  static const QRegularExpression partial(QStringLiteral("^\\d{0,3}(\\.\\d{0,3}){0,3}$"));
  if (!partial.match(input).hasMatch()) return Invalid;
  const QStringList parts = input.split(u'.');
  // A number above 255 is kept as typed, never a whole address: refusing the keystroke
  // would drop a digit unseen and turn "300.1.1.1" into another address.
  for (const QString& part : parts)
    if (!part.isEmpty() && part.toInt() > 255) return Intermediate;
  QHostAddress address;
  const bool whole = parts.size() == 4 && !parts.contains(QString()) && address.setAddress(input) &&
                     address.protocol() == QAbstractSocket::IPv4Protocol;
  return whole ? Acceptable : Intermediate;
}

IPv4Edit::IPv4Edit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new IPv4Validator(this));
  setMaxLength(15);
}
