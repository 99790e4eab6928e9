/*
 * Runs the multi-receipt test. MultiReceiptRunner locks the port, cancels a receipt that was left
 * open, then prints shifts of receipts. Each receipt is opened, filled with items, subtotalled,
 * paid with a single sum, closed, and optionally looked up in the storage. Item and receipt
 * parameters are fixed, cycled or drawn through FDraw, which is backed by an mt19937 seeded from
 * the settings. Progress goes to the hooks after each receipt and each shift. A stop request or a
 * false processEvents throws MultiReceiptStopped, which runMultiReceiptTest turns into false, and
 * other exceptions pass through.
 */
#include "MultiReceiptRun.h"

#include "BusyRetry.h"
#include "DriverErrors.h"
#include "PaymentMethodSigns.h"
#include "TDriver.h"
#include "TaxSystems.h"

#include <QScopeGuard>

#include <algorithm>
#include <random>

namespace {

// When ECRMode reports this value before the run starts, the open receipt is cancelled.
constexpr int ModeReceiptOpen = 8;
// These are the upper bounds of the random receipt and item counts, whose lower bound is 1.
constexpr int RandomReceiptsMax = 100;
constexpr int RandomItemsMax = 20;

using SumSetter = void (TFerox::*)(const Currency&);
// The payment sums by number, 1 to 20.
constexpr SumSetter paymentSums[] = {
    &TFerox::setSumm1,  &TFerox::setSumm2,  &TFerox::setSumm3,  &TFerox::setSumm4,
    &TFerox::setSumm5,  &TFerox::setSumm6,  &TFerox::setSumm7,  &TFerox::setSumm8,
    &TFerox::setSumm9,  &TFerox::setSumm10, &TFerox::setSumm11, &TFerox::setSumm12,
    &TFerox::setSumm13, &TFerox::setSumm14, &TFerox::setSumm15, &TFerox::setSumm16,
    &TFerox::setSumm17, &TFerox::setSumm18, &TFerox::setSumm19, &TFerox::setSumm20,
};
// The tax values 1 to 10 are all cleared before each receipt is closed.
constexpr SumSetter taxValues[] = {
    &TFerox::setTaxValue1, &TFerox::setTaxValue2,  &TFerox::setTaxValue3, &TFerox::setTaxValue4,
    &TFerox::setTaxValue5, &TFerox::setTaxValue6,  &TFerox::setTaxValue7, &TFerox::setTaxValue8,
    &TFerox::setTaxValue9, &TFerox::setTaxValue10,
};

// Unwinds the run when the user asked it to stop or its window closed.
struct MultiReceiptStopped {};

// The position (from 1) of the entry carrying the code; 0 when no entry does.
template <class Entries, class CodeOfEntry>
int positionOf(const Entries& entries, std::int64_t code, CodeOfEntry entryCode) {
  // Searches by the projected code; for example, with codes {1, 2, 4} the code 4 gives position 3.
  const auto found = std::ranges::find(entries, code, entryCode);
  return found == std::ranges::end(entries) ? 0 : int(found - std::ranges::begin(entries)) + 1;
}

// The item subject by its apply type: the chosen one, any of the list at random, or the one
// at the cycle value of the receipt's number up to the chosen one's position.
int appliedItemSubject(ApplyType type, int exact, int receipt, const Uniform& uniform) {
  const auto& subjects = itemSubjects();
  const int position = positionOf(subjects, exact, &CodeEntry::code);
  // applied chooses a position from 1 to the list size. An Exact type, or a result below 1, keeps
  // the given code; otherwise the code at that position is used.
  const int chosen = applied(type, position, 1, int(subjects.size()), receipt, uniform);
  if (type == ApplyType::Exact || chosen < 1) return exact;
  return int(subjects[std::size_t(chosen - 1)].code);
}

void retryWhileBusy(TDriver& driver, std::int32_t (TFerox::*method)()) {
  // The method is called through callWhileBusy, and only the result that comes back from it is
  // checked.
  TDriver::Check(callWhileBusy([&driver, method] { return (driver.*method)(); }));
}

class MultiReceiptRunner {
 public:
  MultiReceiptRunner(TDriver& driver, const MultiReceiptSettings& settings,
                     const MultiReceiptHooks& hooks)
      : FDriver(driver),
        FParams(settings.receipts),
        FRequestDocument(settings.requestDocument),
        FHooks(hooks),
        FRandom(settings.seed) {}

  void runShifts() {
    TDriver::Check(FDriver.LockPort());
    // The scope guard unlocks the port on a normal return and on any exception, a stop included.
    const auto unlock = qScopeGuard([this] { FDriver.UnlockPort(); });
    TDriver::Check(FDriver.GetECRStatus());
    // The open receipt is cancelled so that the run starts with no receipt open.
    if (FDriver.ECRMode() == ModeReceiptOpen) TDriver::Check(FDriver.SysAdminCancelCheck());
    TDriver::Check(FDriver.WaitForPrinting());
    // A storage that does not answer ends the run before its first receipt.
    if (FRequestDocument) TDriver::Check(FDriver.FNGetStatus());
    // The run is endless only when both CloseDay and UnlimitedDayCount are set. Without CloseDay
    // there is exactly one shift, and with CloseDay and a DayCount of 3 there are three.
    const bool endless = FParams.CloseDay && FParams.UnlimitedDayCount;
    const int shifts = FParams.CloseDay ? FParams.DayCount : 1;
    while (endless || FDone.shifts < shifts) {
      stopIfRequested();
      runShift();
      ++FDone.shifts;
      FHooks.progress(FDone);
    }
  }

 private:
  void runShift() {
    const int receipts = FParams.RandomReceiptCount ? randomBetween(FDraw, 1, RandomReceiptsMax)
                                                    : FParams.ReceiptCount;
    for (int receipt = 1; receipt <= receipts; ++receipt) {
      // The receipt type lies in the range 1 to 3 and, depending on its apply type, may follow the
      // receipt number.
      printReceipt(receipt, applied(FParams.ReceiptTypeApplyType, FParams.ReceiptType, 1, 3,
                                    receipt, FDraw));
      ++FDone.receipts;
      FHooks.progress(FDone);
      processEvents();
    }
    // The shift is closed with a cleaning report only when CloseDay is set.
    if (FParams.CloseDay) retryWhileBusy(FDriver, &TFerox::PrintReportWithCleaning);
    TDriver::Check(FDriver.WaitForPrinting());
  }

  void printReceipt(int receipt, int type) {
    FDriver.setCheckType(classicCheckType(type));
    TDriver::Check(FDriver.OpenCheck());
    const int items = FParams.RandomOperationCount ? randomBetween(FDraw, 1, RandomItemsMax)
                                                   : FParams.OperationCount;
    for (int item = 1; item <= items; ++item) {
      stopIfRequested();
      registerItem(item, receipt, type);
      processEvents();
    }
    FDriver.setStringForPrinting(QStringLiteral("Чек #%1 ").arg(receipt));
    retryWhileBusy(FDriver, &TFerox::CheckSubTotal);
    // Summ1 is read after CheckSubTotal and is paid as the receipt total.
    pay(receipt, FDriver.Summ1());
    closeReceipt(receipt);
    if (FRequestDocument) findDocument();
    TDriver::Check(FDriver.WaitForPrinting());
  }

  void registerItem(int item, int receipt, int type) {
    FDriver.setPrice(FParams.RandomPrice ? randomPrice(FDraw) : FParams.Price);
    FDriver.setQuantity(FParams.RandomQuantity ? randomQuantity(FDraw) : FParams.Quantity);
    FDriver.setDepartment(
        applied(FParams.DepartmentApplyType, FParams.Department, 0, 15, receipt, FDraw));
    FDriver.setTax1(
        applied(FParams.TaxApplyType, FParams.Tax, 1, MultiReceiptTaxCount, receipt, FDraw));
    FDriver.setPaymentTypeSign(applied(FParams.ItemTypeApplyType, FParams.ItemType, 1,
                                       int(paymentMethodSigns().entries().size()), receipt, FDraw));
    FDriver.setPaymentItemSign(
        appliedItemSubject(FParams.ItemSignApplyType, FParams.ItemSign, receipt, FDraw));
    // The other taxes and sums are cleared so that values from an earlier item or receipt do not
    // carry over.
    FDriver.setTax2(0);
    FDriver.setTax3(0);
    FDriver.setTax4(0);
    FDriver.setSumm1(Currency());
    FDriver.setSumm2(Currency());
    // Every item gets a fresh random number from 0 to 1234567889 as its barcode.
    FDriver.setBarCode(QString::number(randomBetween(FDraw, 0, 1234567889)));
    FDriver.setSumm1Enabled(false);
    FDriver.setTaxValueEnabled(false);
    FDriver.setCheckType(type);
    FDriver.setStringForPrinting(positionText(FParams, item));
    retryWhileBusy(FDriver, &TFerox::FNOperation);
  }

  void pay(int receipt, Currency total) {
    // All 20 sums are cleared first, then one sum, picked from 1 to 16 and clamped to 1 to 20,
    // receives the whole total.
    for (const SumSetter setter : paymentSums) (FDriver.*setter)(Currency());
    const int sum = applied(FParams.PaymentApplyType, FParams.PaymentType, 1, 16, receipt, FDraw);
    (FDriver.*paymentSums[std::clamp(sum, 1, 20) - 1])(total);
  }

  void closeReceipt(int receipt) {
    FDriver.setTax1(0);
    FDriver.setTax2(0);
    FDriver.setTax3(0);
    FDriver.setTax4(0);
    FDriver.setRoundingSumm(0);
    for (const SumSetter setter : taxValues) (FDriver.*setter)(Currency());
    FDriver.setDiscountOnCheck(0);
    // This is the position of SNO among the tax systems, and 0 when no entry has that code.
    const int position = positionOf(taxSystems().entries(), FParams.SNO, &CodeEntry::code);
    FDriver.setTaxType(
        appliedTaxSystem(FParams.SNOApplyType, FParams.SNO, position, receipt, FDraw));
    retryWhileBusy(FDriver, &TFerox::FNCloseCheckEx);
  }

  // The register numbers its documents; the run follows its count, not one of its own, so
  // that documents another program printed meanwhile do not shift it.
  void findDocument() {
    // The document number the driver reports is passed back as the number to find.
    FDriver.setDocumentNumber(FDriver.DocumentNumber());
    TDriver::Check(FDriver.FNFindDocument());
    TDriver::Check(FDriver.FNGetInfoExchangeStatus());
  }

  void stopIfRequested() const {
    if (FHooks.stopRequested()) throw MultiReceiptStopped();
  }

  void processEvents() const {
    if (!FHooks.processEvents()) throw MultiReceiptStopped();
  }

  TDriver& FDriver;
  const TTestReceiptParams& FParams;
  const bool FRequestDocument;
  const MultiReceiptHooks& FHooks;
  std::mt19937 FRandom;
  // Each draw advances FRandom, so the same seed repeats the same run. FRandom is declared
  // earlier, so it is constructed before this lambda can use it.
  const Uniform FDraw = [this] {
    return std::uniform_real_distribution<double>(0.0, 1.0)(FRandom);
  };
  // Holds the shifts and receipts done so far, and the hooks receive it after each one.
  MultiReceiptProgress FDone;
};

}  // namespace

bool runMultiReceiptTest(TDriver& driver, const MultiReceiptSettings& settings,
                         const MultiReceiptHooks& hooks) {
  try {
    // A fresh runner is made for each call, so no counters carry over between runs.
    MultiReceiptRunner(driver, settings, hooks).runShifts();
  } catch (const MultiReceiptStopped&) {
    return false;
  }
  return true;
}
