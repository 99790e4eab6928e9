#pragma once

#include "RegisterFixture.h"

#include "Currency.h"
#include "Tlv.h"

#include <vector>

// A register with its storage registered, driven as a cashier's program drives it: every
// call with the system administrator's password.
class SalesTest : public RegisterTest {
 public:
  std::int32_t run(const char* method, wire::Properties inputs = {});
  void openShift();
  // An item: price, quantity, department, the first tax group and a name.
  // FNOperation: one income item of 100 at VAT rate 1, full settlement, goods.
  std::int32_t fnSale(const QString& name);
  std::int32_t item(const char* method, const char* price, double quantity = 1,
                    std::int32_t department = 1, std::int32_t tax = 0);
  std::int32_t close(const char* cash, const char* card = "0", double discountPercent = 0);
  int mode();
  Currency cashRegister(int number);
  std::int32_t operationRegister(int number);
  Currency subtotal();
  // Moves the device clock by seconds, as if that much time had passed.
  void advanceClock(qint64 seconds);
  // What the receipt station printed since markTape().
  void markTape() { tapeMark = tape().size(); }
  QString newTape() const { return tape().mid(tapeMark); }

  qsizetype tapeMark = 0;
};

Currency money(const char* text);

// Every record of a stored document, read block by block as a program reads it.
std::vector<fiscal::TlvRecord> documentRecords(SalesTest& test, std::int32_t number);
