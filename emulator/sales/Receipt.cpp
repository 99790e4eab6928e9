/*
 * Maps receipt types to and from settlement signs, sums a receipt from its lines, and keeps the
 * open receipt in the state store as one compact JSON text under a single key. Each line's sign
 * comes from its kind, and the subtotal and the department, discount and charge sums add up those
 * signed amounts. receipt_store::save writes the whole receipt into a StateChange and open reads
 * it back, so every command replaces the receipt as one value; isOpen only tests whether the key
 * exists.
 */
#include "Receipt.h"

#include "SettlementSigns.h"
#include "StateStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString OpenReceiptKey = QStringLiteral("receipt/open");

// Money and quantities are stored as decimal strings of their integers rather than as JSON
// numbers, so they read back exactly.
QJsonValue money(Currency amount) { return QString::number(amount.scaled()); }
Currency moneyOf(const QJsonValue& value) {
  // A missing or non-numeric field reads as 0.
  return Currency::fromScaled(value.toString().toLongLong());
}

QJsonObject toJson(const ReceiptLine& line) {
  QJsonObject object{
      {"kind", int(line.kind)},
      {"text", line.text},
      {"price", money(line.price)},
      {"quantity", QString::number(line.quantity)},
      {"amount", money(line.amount)},
      {"department", line.department},
      {"taxes",
       QJsonArray{line.taxGroups[0], line.taxGroups[1], line.taxGroups[2], line.taxGroups[3]}},
      {"vatRate", line.vatRate},
      {"paymentTypeSign", line.paymentTypeSign},
      {"paymentItemSign", line.paymentItemSign},
      {"measureUnit", line.measureUnit},
      {"productStatus", line.productStatus},
      {"wareCode", line.wareCode},
      {"barcode", line.barcode},
      {"exciseCode", line.exciseCode},
  };
  // Optional fields are written only when set, and lineOf restores vatAmount only when its key is
  // present, so "no tax given" stays distinct from a zero tax.
  if (line.vatAmount) object.insert("vatAmount", money(*line.vatAmount));
  // Byte arrays are stored as hex text so every byte survives inside a JSON string; an absent key
  // decodes to an empty array.
  if (!line.tags.isEmpty()) object.insert("tags", QString::fromLatin1(line.tags.toHex()));
  if (!line.markingCode.isEmpty())
    object.insert("markingCode", QString::fromLatin1(line.markingCode.toHex()));
  return object;
}

ReceiptLine lineOf(const QJsonObject& object) {
  ReceiptLine line;
  // Any field absent from the object reads as 0, an empty string or an empty array.
  line.kind = LineKind(object.value("kind").toInt());
  line.text = object.value("text").toString();
  line.price = moneyOf(object.value("price"));
  line.quantity = object.value("quantity").toString().toLongLong();
  line.amount = moneyOf(object.value("amount"));
  line.department = object.value("department").toInt();
  const QJsonArray taxes = object.value("taxes").toArray();
  // At most four tax groups are read; a shorter array leaves the rest at 0, and extra entries are
  // ignored.
  for (int i = 0; i < 4 && i < taxes.size(); ++i) line.taxGroups[i] = taxes[i].toInt();
  line.vatRate = object.value("vatRate").toInt();
  if (object.contains("vatAmount")) line.vatAmount = moneyOf(object.value("vatAmount"));
  line.paymentTypeSign = object.value("paymentTypeSign").toInt();
  line.paymentItemSign = object.value("paymentItemSign").toInt();
  line.measureUnit = object.value("measureUnit").toInt();
  line.productStatus = object.value("productStatus").toInt();
  line.wareCode = object.value("wareCode").toInt();
  line.barcode = object.value("barcode").toString();
  line.exciseCode = object.value("exciseCode").toInt();
  line.tags = QByteArray::fromHex(object.value("tags").toString().toLatin1());
  line.markingCode = QByteArray::fromHex(object.value("markingCode").toString().toLatin1());
  return line;
}

}  // namespace

std::optional<ReceiptType> receiptType(int code) {
  // Codes 0 to 3 map directly onto the enum; any other code gives nullopt.
  if (code < 0 || code >= ReceiptTypeCount) return std::nullopt;
  return ReceiptType(code);
}

QString receiptTypeTitle(ReceiptType type) {
  // The title is the settlement-sign table's text for this check type, in upper case.
  return settlementSignOfCheckType(int(type))->checkTypeText.toString().toUpper();
}

// The sign code comes from the same table entry, looked up by check type.
int calculationSign(ReceiptType type) { return int(settlementSignOfCheckType(int(type))->code); }

std::optional<ReceiptType> receiptTypeOfSign(int sign) {
  // This is the reverse lookup: a sign found in the table gives its check type, and an unknown
  // sign gives nullopt.
  const SettlementSign* found = settlementSigns().find(sign);
  if (!found) return std::nullopt;
  return ReceiptType(found->checkType);
}

Currency ReceiptLine::signedAmount() const {
  // Items, charges and cancelled discounts raise the total; cancelled items, discounts and
  // cancelled charges lower it.
  switch (kind) {
    case LineKind::Item:
    case LineKind::Charge:
    case LineKind::StornoDiscount:
      return amount;
    case LineKind::Storno:
    case LineKind::Discount:
    case LineKind::StornoCharge:
      return -amount;
  }
  // A value outside the enum is counted as positive.
  return amount;
}

Currency Receipt::subtotal() const {
  Currency total;
  // Every line is added with its sign; for example, an item of 100.00, a discount of 10.00 and a
  // cancelled discount of 10.00 give 100.00.
  for (const ReceiptLine& line : lines) total = total + line.signedAmount();
  return total;
}

Currency Receipt::departmentNet(int department) const {
  Currency net;
  for (const ReceiptLine& line : lines)
    if ((line.kind == LineKind::Item || line.kind == LineKind::Storno) &&
        line.department == department)
      net = net + line.signedAmount();
  return net;
}

Currency Receipt::discountsNet() const {
  Currency net;
  for (const ReceiptLine& line : lines) {
    // The result is positive when discounts outweigh their cancellations; for example, discounts
    // of 15.00 and 5.00 with a cancelled 5.00 give 15.00.
    if (line.kind == LineKind::Discount) net = net + line.amount;
    if (line.kind == LineKind::StornoDiscount) net = net - line.amount;
  }
  return net;
}

Currency Receipt::chargesNet() const {
  Currency net;
  for (const ReceiptLine& line : lines) {
    // This mirrors discountsNet: charges add and cancelled charges subtract.
    if (line.kind == LineKind::Charge) net = net + line.amount;
    if (line.kind == LineKind::StornoCharge) net = net - line.amount;
  }
  return net;
}

int Receipt::itemCount() const {
  int count = 0;
  // Only Item lines count; Storno lines are not subtracted, so an item and its cancellation still
  // count as one.
  for (const ReceiptLine& line : lines) count += line.kind == LineKind::Item ? 1 : 0;
  return count;
}

namespace receipt_store {

// The receipt counts as open whenever the key is present, whatever its text.
bool isOpen(const StateStore& store) { return store.value(OpenReceiptKey).has_value(); }

std::optional<Receipt> open(const StateStore& store) {
  const auto text = store.value(OpenReceiptKey);
  if (!text) return std::nullopt;
  // Text that is not a JSON object yields an empty object, which reads as a sale receipt with
  // operator 0 and no lines.
  const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
  Receipt receipt;
  receipt.type = ReceiptType(object.value("type").toInt());
  receipt.correction = object.value("correction").toBool();
  receipt.operatorNumber = object.value("operator").toInt();
  for (const QJsonValue& line : object.value("lines").toArray())
    receipt.lines.push_back(lineOf(line.toObject()));
  return receipt;
}

void save(StateChange& change, const Receipt& receipt) {
  QJsonArray lines;
  for (const ReceiptLine& line : receipt.lines) lines.append(toJson(line));
  const QJsonObject object{
      {"type", int(receipt.type)},
      {"correction", receipt.correction},
      {"operator", receipt.operatorNumber},
      {"lines", lines},
  };
  // The whole receipt is rewritten each time and replaces whatever the key held in the change.
  change.put(OpenReceiptKey,
             QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

// Removing the key is what makes isOpen false and open return nullopt.
void discard(StateChange& change) { change.remove(OpenReceiptKey); }

}  // namespace receipt_store
