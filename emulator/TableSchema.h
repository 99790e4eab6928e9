#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <variant>

// The register's settings tables: every table, its rows and the type, size, range and
// default of each field. This is the only description of the tables; the register's
// reads, writes, initialisation and raw commands all go through it.

enum class FieldKind { Number, Text };

// The fields the register itself reads or writes, by what they mean. Each name is given
// to its field in the catalogue (TableCatalogue.cpp), the one place in the register that
// knows the field's table and number; fieldOf finds it there. Where programs address the
// same field by number, the register's table map (RegisterTables.h) gives that number.
enum class NamedField {
  None,
  // Тип и режим кассы
  ShopNumber,
  ZeroCashOnShiftClose,
  DrawerOnReceipt,
  CutType,
  PrintCliche,
  PrintAdvertising,
  PrintNonClearable,
  ComputeTaxes,
  PrintTaxes,
  ClicheLines,
  AdvertisingLines,
  PrintCashierNumber,
  PrintCashierName,
  DrawerOnCashMoves,
  CashControl,
  OpenShiftByItself,
  // Кассиры и администраторы, Типы оплаты, Клише и рекламный текст, Налоговые ставки
  OperatorPassword,
  OperatorName,
  PaymentTypeName,
  ReceiptText,
  TaxRate,
  TaxName,
  // Региональные настройки
  FormatVersion,
  // Параметры кассового ядра
  CashCoreFormatVersion,
  CashCoreRegistrationFormat,
  // Фискальный накопитель
  RegisterSerial,
  TaxSystems,
  Inn,
  RegistrationNumber,
  StorageSerial,
  WorkModes,
  StorageFormatVersion,
  UserName,
  Cashier,
  Address,
  OfdName,
  OfdInn,
  TaxAuthoritySite,
  Place,
  SenderEmail,
  WorkModesEx,
  ChangeReasons,
  // Параметры ОФД
  OfdServer,
  OfdPort,
  OfdTimeout,
  // Состояние обмена с ОФД
  ExchangeConnected,
  ExchangeWaiting,
  ExchangeFirstNumber,
  ExchangeFirstDate,
  LastExchange,
  ExchangeAnswerError,
  ExchangeAnswerCode,
  FirstExchangeLogLine,
  LastExchangeLogLine,
  // Автомат
  AutomatNumber,
  // Устройство модернизации, Сетевые параметры
  UpgradeBoardLink,
  FastEthernet,
  // Сетевые параметры, Сетевой обмен: where the register listens
  StaticAddressing,
  DhcpState,
  AddressFirstOctet,
  ServerPort,
  Count
};

struct FieldSchema {
  const char16_t* name;
  FieldKind kind;
  int size;              // a number's width in bytes; a text's greatest length
  std::int64_t min = 0;  // numbers only
  std::int64_t max = 0;
  std::int64_t defaultNumber = 0;
  const char16_t* defaultText = u"";  // "%1" stands for the row number
  bool defaultIsRowNumber = false;
  NamedField meaning = NamedField::None;
  bool readOnly = false;  // the register fills it itself; WriteTable refuses it
};

// A field only the register writes.
constexpr FieldSchema readOnly(FieldSchema field) {
  field.readOnly = true;
  return field;
}

// The field, known to the register by what it means.
constexpr FieldSchema named(NamedField meaning, FieldSchema field) {
  field.meaning = meaning;
  return field;
}

constexpr FieldSchema numberField(const char16_t* name, int size, std::int64_t min,
                                  std::int64_t max, std::int64_t defaultValue) {
  return {name, FieldKind::Number, size, min, max, defaultValue};
}

constexpr FieldSchema textField(const char16_t* name, int size,
                                const char16_t* defaultValue = u"") {
  return {name, FieldKind::Text, size, 0, 0, 0, defaultValue};
}

// A default that differs from the field's own in one row.
struct RowDefault {
  int row;  // from 1; below 0 counted back from the table's last row (-1 the last)
  int field;
  std::int64_t number;
  const char16_t* text;
};

struct TableSchema {
  const char16_t* name;
  int rows;  // the family's; a model may have fewer operators (rowCount)
  std::span<const FieldSchema> fields;
  std::span<const RowDefault> rowDefaults = {};
};

using FieldValue = std::variant<std::int64_t, QString>;

struct ModelProfile;

// The value a field holds after initialisation in a table of that many rows (row and field
// count from 1).
FieldValue defaultFieldValue(const TableSchema& table, int rows, int row, int field);
// The same in a table of its own rows.
inline FieldValue defaultFieldValue(const TableSchema& table, int row, int field) {
  return defaultFieldValue(table, table.rows, row, field);
}

// The tables other parts of the register address by meaning rather than by number.
namespace tables {
extern const TableSchema cashRegister;   // the register's number in the shop and its habits
extern const TableSchema operators;      // passwords and names of cashiers and administrators
extern const TableSchema fiscalStorage;  // the owner's details for the fiscal storage
extern const TableSchema ofdLink;        // the fiscal data operator's server
extern const TableSchema automat;        // the automatic device the register is built into
extern const TableSchema paymentTypes;   // names of the sixteen kinds of payment
extern const TableSchema taxRates;       // rate and name of the six tax groups
extern const TableSchema receiptTexts;   // the cliché and the advertising text
extern const TableSchema regional;       // the country's rules: format version, printing
extern const TableSchema ofdExchange;    // the state of the exchange with the OFD
}  // namespace tables

// Where a named field stands: its table and its number there (from 1).
struct FieldAddress {
  const TableSchema* table;
  int number;
};
FieldAddress fieldOf(NamedField name);

// Which table stands at which number on a model: tables count from 1 without gaps, each at
// the number the register's table map gives it.
struct TableLayout {
  std::span<const TableSchema* const> tables;
};

namespace layouts {
extern const TableLayout printerRegister;
extern const TableLayout cashCore;
}  // namespace layouts

const TableSchema* tableAt(const TableLayout& layout, int number);
// The rows the table has on the model: the operators table's follow the model's cash desks.
int rowCount(const ModelProfile& profile, const TableSchema& table);
// 0 when the layout has no such table.
int tableNumberOf(const TableLayout& layout, const TableSchema& table);
