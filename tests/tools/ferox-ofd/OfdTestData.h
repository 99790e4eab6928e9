#pragma once

// The documents the tests send, and how they compare the report's lines.

#include "FiscalTagNumbers.h"
#include "Tlv.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <string>

// One and a half loaves at 30 roubles.
inline fiscal::TlvWriter breadItem() {
  using namespace fiscal::tag;
  return fiscal::TlvWriter()
      .add(ItemName, QStringLiteral("Хлеб"))
      .addNumber(Price, 3000)
      .addFvln(Quantity, 1500, 3)
      .addNumber(ItemAmount, 4500);
}

// A sale of one item in format 1.2, the records as a register sends them to the OFD.
inline QByteArray smallReceipt(const fiscal::TlvWriter& item = breadItem()) {
  using namespace fiscal::tag;
  return fiscal::TlvWriter()
      .addNumber(FormatVersion, 4)
      .addNumber(ReceiptInShift, 1)
      .addDateTime(DateTime, QDateTime(QDate(2031, 5, 17), QTime(9, 15), Qt::UTC))
      .addNumber(ShiftNumber, 1)
      .addNumber(OperationType, 1)
      .add(RegistrationNumber, QStringLiteral("0000000001002347"))
      .add(SettlementAddress, QStringLiteral("г. Москва, ул. Тестовая, 1"))
      .add(SettlementPlace, QStringLiteral("Магазин"))
      .addStructure(Item, item)
      .addNumber(Total, 4500)
      .addNumber(CashAmount, 4500)
      .addNumber(DocumentNumber, 5)
      .add(StorageSerial, QStringLiteral("9990026320835946"))
      .addBytes(FiscalSign, fiscal::fiscalSignValue(123456789))
      .bytes();
}

// The records without the tag on their top level.
inline QByteArray withoutTag(const QByteArray& records, std::uint16_t tag) {
  QByteArray kept;
  for (const fiscal::TlvRecord& record : fiscal::TlvReader::decode(records).records)
    if (record.tag != tag) kept += record.encoded();
  return kept;
}

// A line of the report as its compact text, for failures that read as JSON.
inline std::string compactJson(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
