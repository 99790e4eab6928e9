#pragma once

#include "Currency.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class StateChange;
class StateStore;

// The kinds of receipt, numbered as CheckType numbers them.
enum class ReceiptType { Sale = 0, Buy = 1, ReturnSale = 2, ReturnBuy = 3 };
constexpr int ReceiptTypeCount = 4;

std::optional<ReceiptType> receiptType(int code);
// "ПРОДАЖА", "ПОКУПКА", ... as the receipt prints it.
QString receiptTypeTitle(ReceiptType type);
// The sign of settlement of the fiscal data format (tag 1054): 1 income, 2 return of
// income, 3 expense, 4 return of expense.
int calculationSign(ReceiptType type);
// The kind of receipt a sign of settlement stands for; nothing for a number other than 1
// to 4.
std::optional<ReceiptType> receiptTypeOfSign(int sign);

enum class LineKind { Item, Storno, Discount, Charge, StornoDiscount, StornoCharge };

constexpr int TaxGroupCount = 6;  // rows of the tax rates table
constexpr int DepartmentCount = 16;

// One operation of an open receipt.
struct ReceiptLine {
  LineKind kind = LineKind::Item;
  QString text;
  Currency price;
  std::int64_t quantity = 0;  // millionths
  Currency amount;            // always positive; the kind gives the sign
  int department = 0;
  std::array<int, 4> taxGroups{};     // 0 or a row of the tax rates table
  int vatRate = 0;                    // newer-format operations: the rate code 1-10
  std::optional<Currency> vatAmount;  // a tax the caller computed itself
  int paymentTypeSign = 0;
  int paymentItemSign = 0;
  int measureUnit = 0;  // the measure of the quantity in the newer formats (0 pieces)
  int productStatus = 0;  // the status a marked product is given (0: the register's choice)
  int wareCode = 0;     // 0: not from the ware store
  QString barcode;
  int exciseCode = 0;
  QByteArray tags;  // the caller's own records of the item (FNSendTagOperation), as TLV
  QByteArray markingCode;  // a checked marking code put on the item; its sale is notified

  // + for items and charges, − for the cancelling and the discounts.
  Currency signedAmount() const;
};

// The receipt open on the register: its kind and its operations so far. Kept whole in the
// state store, so that a command either changes it entirely or not at all.
struct Receipt {
  ReceiptType type = ReceiptType::Sale;
  bool correction = false;
  int operatorNumber = 0;
  std::vector<ReceiptLine> lines;

  Currency subtotal() const;
  // Items less their cancelling in one department.
  Currency departmentNet(int department) const;
  Currency discountsNet() const;
  Currency chargesNet() const;
  int itemCount() const;
};

namespace receipt_store {

// The largest number of operations one receipt takes.
constexpr int MaxLines = 200;

bool isOpen(const StateStore& store);
std::optional<Receipt> open(const StateStore& store);
void save(StateChange& change, const Receipt& receipt);
void discard(StateChange& change);

}  // namespace receipt_store
