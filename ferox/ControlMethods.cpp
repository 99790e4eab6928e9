/*
 * Lists, in one static table built on the first call, the control's methods that it runs itself
 * instead of sending them to the register, each paired with a function that takes the control and
 * returns a result code. Most rows forward to a member of the control or to a helper namespace
 * given the control's property bag. Helpers that send commands to the register get the control's
 * deviceCall. The four port-lock rows carry the third field as true, and every other row leaves it
 * at its default.
 */
#include "FeroxControl.h"

#include "LogicalDevices.h"
#include "Ping.h"
#include "ResultCodes.h"

// The methods the control answers itself, as the register's command tables list its own;
// every method without a row here goes to the register.
std::span<const FeroxControl::OwnMethod> FeroxControl::ownMethods() {
  namespace graphics = driver_graphics;
  namespace ld = logical_devices;
  namespace pc = payment_client;
  namespace ra = receipt_archive;
  using Control = FeroxControl;
  // Names the third field of a row; only the port-lock rows set it.
  constexpr bool ServerAnswers = true;
  // Static, so the span returned below stays valid after the function returns.
  static const OwnMethod methods[] = {
      // The connection and the waits.
      {MethodId::Connect, [](Control& c) { return c.connect(); }},
      {MethodId::Disconnect, [](Control& c) { return c.disconnect(); }},
      {MethodId::WaitConnection, [](Control& c) { return c.waitConnection(); }},
      {MethodId::WaitForPrinting, [](Control& c) { return c.waitForPrinting(); }},
      {MethodId::WaitForCheckClose, [](Control& c) { return c.waitForCheckClose(); }},
      {MethodId::SetExchangeParam, [](Control& c) { return c.setExchangeParam(); }},
      {MethodId::ExchangeBytes, [](Control& c) { return c.exchangeBytes(); }},
      {MethodId::FindDevice, [](Control& c) { return c.findDevice(); }},
      {MethodId::Ping, [](Control& c) { return ping(c.properties_, c.refusalReason_); }},
      // The port locks: lock files on this computer, or the print server's.
      {MethodId::LockPort, [](Control& c) { return c.portLock_.lock(c.portName()); },
       ServerAnswers},
      {MethodId::UnlockPort,
       [](Control& c) {
         // The result of unlocking is not examined; the row always answers Ok.
         c.portLock_.unlock();
         return result::Ok;
       },
       ServerAnswers},
      {MethodId::AdminUnlockPort,
       [](Control& c) {
         // Breaks the lock on the port named in the control's settings by name, not through the
         // control's own portLock_.
         PortLock::breakLock(c.portName());
         return result::Ok;
       },
       ServerAnswers},
      {MethodId::AdminUnlockPorts,
       [](Control&) {
         // Uses nothing from the control: every port lock is broken.
         PortLock::breakAllLocks();
         return result::Ok;
       },
       ServerAnswers},
      {MethodId::ServerConnect, [](Control& c) { return c.serverConnect(); }},
      {MethodId::ServerDisconnect, [](Control& c) { return c.serverDisconnect(); }},
      // The firmware and the font: files on this computer.
      {MethodId::UpdateFirmware, [](Control& c) { return c.updateFirmware(); }},
      {MethodId::CancelFirmwareUpdate,
       [](Control& c) {
         // Answers Ok without any result from the cancel itself.
         c.upload_.cancel();
         return result::Ok;
       }},
      {MethodId::LoadFont, [](Control& c) { return c.loadFont(); }},
      // Logical devices.
      {MethodId::AddLD, [](Control& c) { return ld::add(c.properties_); }},
      {MethodId::DeleteLD, [](Control& c) { return ld::remove(c.properties_); }},
      {MethodId::GetCountLD, [](Control& c) { return ld::count(c.properties_); }},
      {MethodId::EnumLD, [](Control& c) { return ld::enumerate(c.properties_); }},
      {MethodId::SetParamLD, [](Control& c) { return ld::setParams(c.properties_); }},
      {MethodId::GetParamLD, [](Control& c) { return ld::getParams(c.properties_); }},
      {MethodId::SetActiveLD, [](Control& c) { return ld::setActive(c.properties_); }},
      {MethodId::GetActiveLD, [](Control& c) { return ld::getActive(c.properties_); }},
      // The dialogs.
      {MethodId::ShowProperties, [](Control& c) { return c.showProperties(); }},
      {MethodId::ShowTablesDlg, [](Control& c) { return c.showTables(); }},
      // Pictures and barcodes, drawn here and sent as the register's graphics commands.
      {MethodId::LoadImage,
       [](Control& c) {
         // Unlike the barcode rows, loading an image gets the control's refusalReason_ and may
         // record a reason there.
         return graphics::loadImage(c.properties_, c.deviceCall(), c.refusalReason_);
       }},
      {MethodId::PrintBarcodeGraph,
       [](Control& c) { return graphics::printBarcodeGraph(c.properties_, c.deviceCall()); }},
      {MethodId::PrintBarcodeLine,
       [](Control& c) { return graphics::printBarcodeLine(c.properties_, c.deviceCall()); }},
      {MethodId::LoadAndPrint2DBarcode,
       [](Control& c) {
         // The 2D barcode row also gets the control's twoDimensionalSource_.
         return graphics::loadAndPrint2DBarcode(c.properties_, c.deviceCall(),
                                                c.twoDimensionalSource_);
       }},
      // The register's tables.
      {MethodId::ExportTables,
       [](Control& c) { return c.transferTables(tables_transfer::exportTables); }},
      {MethodId::ImportTables,
       [](Control& c) { return c.transferTables(tables_transfer::importTables); }},
      {MethodId::WriteTable, [](Control& c) { return c.writeTable(); }},
      // The payment service.
      {MethodId::TilloCreatePayData, [](Control& c) { return c.createPayData(); }},
      {MethodId::TilloCreatePayDataByCode,
       [](Control& c) { return c.payment(pc::createPayDataByCode); }},
      {MethodId::TilloGetPayStatus, [](Control& c) { return c.payment(pc::getPayStatus); }},
      {MethodId::TilloCancel, [](Control& c) { return c.payment(pc::cancel); }},
      {MethodId::TilloRefund, [](Control& c) { return c.payment(pc::refund); }},
      {MethodId::TilloCreateCashRegisterCode,
       [](Control& c) { return c.payment(pc::createCashRegisterCode); }},
      // The receipt database.
      {MethodId::DBFindDocument, [](Control& c) { return ra::findDocument(c.receiptDatabase()); }},
      {MethodId::DBPrintDocument,
       [](Control& c) { return ra::printDocument(c.receiptDatabase()); }},
      {MethodId::DBQueryDocumentsInSession,
       [](Control& c) {
         // This row and the two next-document rows share the control's receiptCursor_, the state
         // kept between these calls.
         return ra::queryDocumentsInSession(c.receiptDatabase(), c.receiptCursor_);
       }},
      {MethodId::DBGetNextDocument,
       [](Control& c) { return ra::getNextDocument(c.receiptDatabase(), c.receiptCursor_); }},
      {MethodId::DBPrintNextDocument,
       [](Control& c) { return ra::printNextDocument(c.receiptDatabase(), c.receiptCursor_); }},
      // The storage's archive file.
      {MethodId::FNBeginReadArchive, [](Control& c) { return c.beginReadArchive(); }},
      {MethodId::FNReadArchiveItem, [](Control& c) { return c.readArchiveItem(); }},
      {MethodId::FNSaveArchive, [](Control& c) { return c.saveArchive(); }},
      // The control's settings and its result.
      {MethodId::SaveParams, [](Control& c) { return c.saveParams(); }},
      {MethodId::ClearResult, [](Control&) { return result::Ok; }},
  };
  // A span over the static array: its size is the row count, with no closing marker row.
  return methods;
}
