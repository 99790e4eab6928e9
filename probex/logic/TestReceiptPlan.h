#pragma once

#include "CodeTable.h"
#include "Currency.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

// What the multi-receipt load test draws for each receipt and item: the page's settings
// (TTestReceiptParams), and how each value is applied: exactly, at random, or cycling
// from 1 up to the chosen value.

enum class ApplyType { Exact = 0, Random = 1, Cycle = 2 };

struct TTestReceiptParams {
  int ReceiptType = 1;  // 1 "приход" … 4 "возврат расхода"
  int Department = 0;
  ApplyType DepartmentApplyType = ApplyType::Exact;
  double Quantity = 1;
  bool RandomQuantity = false;
  Currency Price = Currency::fromUnits(100);
  bool RandomPrice = false;
  int OperationCount = 1;
  bool RandomOperationCount = false;
  int ReceiptCount = 1;
  bool RandomReceiptCount = false;
  bool CloseDay = false;
  int DayCount = 1;
  bool UnlimitedDayCount = false;
  ApplyType PaymentApplyType = ApplyType::Exact;
  int PaymentType = 1;  // the payment sum's number, 1 to 16
  int SNO = 1;          // the tax system's bit
  ApplyType SNOApplyType = ApplyType::Exact;
  QString PositionName = QStringLiteral("Товар");
  bool PositionAddNumber = true;
  int Tax = 1;
  ApplyType TaxApplyType = ApplyType::Exact;
  ApplyType ReceiptTypeApplyType = ApplyType::Exact;
  int ItemType = 1;
  int ItemSign = 1;  // the code of the item subject
  ApplyType ItemTypeApplyType = ApplyType::Exact;
  ApplyType ItemSignApplyType = ApplyType::Exact;
};

// 1, 2, …, bound, 1, 2, … for n = 1, 2, …. A bound below 1 makes no cycle and gives n
// back; `applied` keeps the exact value then.
int GetCycleValue(int n, int bound);

// A source of uniform numbers in [0, 1); tests give their own.
using Uniform = std::function<double()>;
// A whole number from low to high, both included.
int randomBetween(const Uniform& uniform, int low, int high);

// The value by its apply type: exact, from low to high at random, or the cycle value of
// the receipt's number up to the exact value (exact again when that is below 1).
int applied(ApplyType type, int exact, int low, int high, int receipt, const Uniform& uniform);

// The receipt's tax system (a bit of the table of tax systems) by its apply type: the chosen
// one; any system of the table at random; or, cycling, the system at the cycle value of the
// receipt's number up to the chosen system's position in the table (from 1).
int appliedTaxSystem(ApplyType type, int exact, int position, int receipt, const Uniform& uniform);

// The receipt's classic check type for OpenCheck: 1 → 0, 2 → 2, 3 → 1, 4 → 3; 0 for a
// type that is no kind of settlement.
int classicCheckType(int receiptType);

// A random price from 1 to 1001, in whole kopecks: the register takes no finer amount.
Currency randomPrice(const Uniform& uniform);
// A random quantity from 1 to 11, to the thousandth.
double randomQuantity(const Uniform& uniform);

// The item's text: "i Товар" with the number added, cut to 128 characters.
QString positionText(const TTestReceiptParams& params, int item);

// The item subjects a receipt's items are drawn from, in the list's order: every subject of
// tag 1212 (28 and 29 do not occur).
std::span<const CodeEntry> itemSubjects();
