#include "CommandHandlers.h"

#include "CashDrawer.h"
#include "Device.h"
#include "DeviceStatus.h"
#include "FiscalStorage.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "Shift.h"

// The status a register answers where it stands in for an IBM-style receipt printer:
// eight status bytes of the printer and, in the long form, the shift's figures.
namespace ibm_status {
namespace {

constexpr int Bit(int n) { return 1 << n; }

struct StatusBytes {
  int bytes[8];
};

StatusBytes statusBytes(const Device& device) {
  const Printer& printer = device.printer;
  const bool printFailed = printer.lastPrintResult() != result::Ok;
  StatusBytes s{};
  // 1: the command is complete; the cover and a failed print are shown.
  s.bytes[0] = Bit(0) | (printer.coverOpen() ? Bit(5) : 0) | (printFailed ? Bit(6) : 0);
  // 2: bit 3 is always set; bit 6 while no print waits in the printer for its document's end.
  s.bytes[1] = Bit(3) | (printer.holdsPrints() ? 0 : Bit(6));
  // 3: the command is complete.
  s.bytes[2] = Bit(7);
  s.bytes[3] = 0;
  // 5: a reserved bit that defaults to 1.
  s.bytes[4] = Bit(5);
  // 6: the line count, in a byte.
  s.bytes[5] = int(printer.printedLines() % 256);
  // 7: the cash drawer, a reserved bit that defaults to 1.
  s.bytes[6] = (drawer_state::isOpen(device) ? Bit(3) : 0) | Bit(5);
  // 8: the fiscal part is online.
  s.bytes[7] = 0;
  return s;
}

void reportBytes(const Device& device, PropertyBag& out) {
  const StatusBytes s = statusBytes(device);
  out.setIBMStatusByte1(s.bytes[0]);
  out.setIBMStatusByte2(s.bytes[1]);
  out.setIBMStatusByte3(s.bytes[2]);
  out.setIBMStatusByte4(s.bytes[3]);
  out.setIBMStatusByte5(s.bytes[4]);
  out.setIBMStatusByte6(s.bytes[5]);
  out.setIBMStatusByte7(s.bytes[6]);
  out.setIBMStatusByte8(s.bytes[7]);
}

std::int32_t receipts(const Device& device, ReceiptType type) {
  return std::int32_t(
      registers::count(device.store, registers::byType(registers::ReceiptCount, type)));
}

void reportShiftStart(const Device& device, PropertyBag& out) {
  const QDateTime start = shift::openedAt(device.store).value_or(QDateTime());
  const bool open = start.isValid();
  out.setIBMSessionDay(open ? start.date().day() : 0);
  out.setIBMSessionMonth(open ? start.date().month() : 0);
  out.setIBMSessionYear(open ? start.date().year() % 100 : 0);
  out.setIBMSessionHour(open ? start.time().hour() : 0);
  out.setIBMSessionMin(open ? start.time().minute() : 0);
  out.setIBMSessionSec(open ? start.time().second() : 0);
}

}  // namespace

std::int32_t getIBMStatus(Device& device, Call& call) {
  PropertyBag& out = call.properties;
  const QDateTime now = device.clock.now();
  out.setDate(wallClock(now.date(), QTime(0, 0)));
  out.setTime(now);
  out.setSessionNumber(shift::lastClosedNumber(device.store));
  out.setIBMDocumentNumber(std::int32_t(status::documentCount(device)));
  out.setIBMLastSaleReceiptNumber(receipts(device, ReceiptType::Sale));
  out.setIBMLastBuyReceiptNumber(receipts(device, ReceiptType::Buy));
  out.setIBMLastReturnSaleReceiptNumber(receipts(device, ReceiptType::ReturnSale));
  out.setIBMLastReturnBuyReceiptNumber(receipts(device, ReceiptType::ReturnBuy));
  reportShiftStart(device, out);
  out.setSumm1(registers::cashAmount(device.store, registers::CashInHand));
  reportBytes(device, out);
  const bool registered = fiscal::currentRegistration(device).has_value();
  out.setIBMFlags(Bit(0) | (fiscal::fiscalized(device) ? Bit(1) : 0) | (registered ? Bit(2) : 0) |
                  (shift::isOpen(device.store) ? Bit(3) : 0) |
                  (shift::isOpen(device.store) && shift::isExpired(device) ? Bit(4) : 0));
  return result::Ok;
}

std::int32_t getShortIBMStatus(Device& device, Call& call) {
  reportBytes(device, call.properties);
  // Bit 0: the print buffer is empty: no print waits for its document's end.
  call.properties.setIBMFlags(device.printer.holdsPrints() ? 0 : Bit(0));
  return result::Ok;
}

}  // namespace ibm_status
