/*
 * Serves the register's ware commands: reading, writing and removing one stored ware by its code,
 * and reporting one ware's amounts in the open receipt and in the shift. Each command checks the
 * code against 1..MaxCode before anything else. The writing commands only queue their work on a
 * StateChange through the ware store and hand it to sales::commit, so nothing is stored until that
 * commit. Reads go straight to device.store.
 */
#include "SalesCommands.h"

#include "Device.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSupport.h"
#include "StateStore.h"
#include "WareStore.h"

namespace ware_commands {
namespace {

// Codes run from 1 to wares::MaxCode (99999); 0 and negative codes fail with InvalidParameters
// before the store is looked at.
bool validCode(int code) { return code >= 1 && code <= wares::MaxCode; }

}  // namespace

std::int32_t readWare(Device& device, Call& call) {
  PropertyBag& io = call.properties;
  if (!validCode(io.WareCode())) return result::InvalidParameters;
  const auto ware = wares::find(device.store, io.WareCode());
  if (!ware) return result::NoSuchWare;
  io.setStringForPrinting(ware->name);
  io.setPrice(ware->price);
  io.setDepartment(ware->department);
  io.setTax1(ware->taxGroups[0]);
  io.setTax2(ware->taxGroups[1]);
  io.setTax3(ware->taxGroups[2]);
  io.setTax4(ware->taxGroups[3]);
  return result::Ok;
}

std::int32_t updateWare(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const auto taxes = sales::taxGroups(in);
  // Department 0 passes as well as 1..DepartmentCount, and a missing tax-group set from
  // sales::taxGroups fails the whole update.
  if (!validCode(in.WareCode()) || !taxes || !sales::validAmount(in.Price()) ||
      in.Department() < 0 || in.Department() > DepartmentCount)
    return result::InvalidParameters;
  StateChange change;
  // An existing ware with this code is overwritten; a new code is also added to the stored list of
  // codes.
  wares::save(change, device.store,
              Ware{in.WareCode(), in.StringForPrinting(), in.Price(), in.Department(), *taxes});
  return sales::commit(device, change);
}

std::int32_t removeWare(Device& device, Call& call) {
  const int code = call.properties.WareCode();
  if (!validCode(code)) return result::InvalidParameters;
  // An unknown code reports NoSuchWare, and no empty change is committed.
  if (!wares::find(device.store, code)) return result::NoSuchWare;
  StateChange change;
  wares::remove(change, device.store, code);
  return sales::commit(device, change);
}

// The ware's amounts in the open receipt and in the shift, by receipt type.
std::int32_t getWareBaseCashRegs(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  const int code = out.WareCode();
  if (!validCode(code)) return result::InvalidParameters;
  if (!wares::find(device.store, code)) return result::NoSuchWare;
  // One slot per receipt type, all zero. Only the open receipt's own type can get a nonzero sum:
  // for example, an open Sale receipt with two lines of this ware adds both signed amounts into
  // the Sale slot, and the other three stay zero.
  Currency inReceipt[ReceiptTypeCount]{};
  if (const auto open = receipt_store::open(device.store))
    for (const ReceiptLine& line : open->lines)
      if (line.wareCode == code)
        inReceipt[int(open->type)] = inReceipt[int(open->type)] + line.signedAmount();
  // Shift figures come from the registers for each type, not from the receipt lines.
  const auto session = [&](ReceiptType type) {
    return registers::wareTotal(device.store, code, type);
  };
  out.setRegSaleRec(inReceipt[int(ReceiptType::Sale)]);
  out.setRegBuyRec(inReceipt[int(ReceiptType::Buy)]);
  out.setRegSaleReturnRec(inReceipt[int(ReceiptType::ReturnSale)]);
  out.setRegBuyReturnRec(inReceipt[int(ReceiptType::ReturnBuy)]);
  out.setRegSaleSession(session(ReceiptType::Sale));
  out.setRegBuySession(session(ReceiptType::Buy));
  out.setRegSaleReturnSession(session(ReceiptType::ReturnSale));
  out.setRegBuyReturnSession(session(ReceiptType::ReturnBuy));
  return result::Ok;
}

}  // namespace ware_commands
