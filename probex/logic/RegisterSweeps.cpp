/*
 * Lists a device's operation and cash registers into a SweepListing, one line per register. A
 * caption comes first, and a closing note is added when a stop or an error ends the sweep. Each
 * sweep sets the register number on the driver, reads the register and formats its name and
 * content. The listing's stopRequested is asked before each register. SplitCounters carries the
 * low half of a split operation counter forward, so the line for the high half can show the joined
 * total.
 */
#include "RegisterSweeps.h"

#include "PageTexts.h"
#include "TDriver.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The read result that ends the operation sweep without any closing note.
constexpr std::int32_t NoSuchRegister = 51;

// Kept sorted so isExtendedCountRegister can binary-search it; the static_assert stops the build
// if an edit breaks the order.
constexpr std::array<int, 27> extendedCountRegisters = {
    4228, 4229, 4230, 4243, 4256, 4269, 4282, 4283, 4285, 4287, 4289, 4291, 4292, 4293,
    4306, 4319, 4332, 4345, 4346, 4348, 4350, 4352, 4354, 4355, 4357, 4359, 4361};
static_assert(std::ranges::is_sorted(extendedCountRegisters));

struct RegisterPair {
  int low;
  int high;
};
// 185/186 pair in both layouts; with a storage 196/197 and 198/199 pair, without one 195/196 and
// 197/198.
constexpr RegisterPair pairsWithFiscalStorage[] = {{185, 186}, {196, 197}, {198, 199}};
constexpr RegisterPair pairsWithoutFiscalStorage[] = {{185, 186}, {195, 196}, {197, 198}};

// Some operation counters outgrew 16 bits and went on in a second register: the low 16
// bits in the first, the high 16 bits in the second. Which registers pair up depends on
// whether the device has a fiscal storage.
class SplitCounters {
 public:
  explicit SplitCounters(bool withFiscalStorage) : FWithFiscalStorage(withFiscalStorage) {}

  // The line of one operation register; the low half of a pair is kept for its high half.
  QString line(int number, const QString& name, std::int32_t content) {
    // The low half is only remembered here and its own line is the plain one; this relies on the
    // ascending sweep reading the low register before its high partner.
    if (isLow(number)) FLowHalf = std::uint32_t(content) & 0xFFFF;
    if (!isHigh(number))
      return QStringLiteral(" %1.%2 : %3").arg(number, 3).arg(name.leftJustified(50)).arg(content);
    // The high register's low 16 bits are shifted up and joined to the kept half: a kept 0x0003
    // and a high content of 0x0001 give 0x00010003, 65539.
    const auto total = std::int32_t(((std::uint32_t(content) & 0xFFFF) << 16) | FLowHalf);
    return QStringLiteral(" %1.%2 : %3 (Total: %4)")
        .arg(number, 3)
        .arg(name.leftJustified(50))
        .arg(content)
        .arg(total);
  }

 private:
  template <class Member>
  bool inPairs(int number, Member member) const {
    // pair.*member selects low or high, so one search answers both questions.
    const auto matches = [&](const RegisterPair& pair) { return pair.*member == number; };
    return FWithFiscalStorage ? std::ranges::any_of(pairsWithFiscalStorage, matches)
                              : std::ranges::any_of(pairsWithoutFiscalStorage, matches);
  }
  bool isLow(int number) const { return inPairs(number, &RegisterPair::low); }
  bool isHigh(int number) const { return inPairs(number, &RegisterPair::high); }

  bool FWithFiscalStorage;
  std::uint32_t FLowHalf = 0;
};

void addLines(const SweepListing& listing, const QStringList& lines) {
  for (const QString& line : lines) listing.addLine(line);
}

void addStoppedByUser(const SweepListing& listing) {
  listing.addLine(PageTexts::translate(QStringLiteral("<Прервано пользователем>")));
}

void addStoppedByError(TDriver& driver, const SweepListing& listing) {
  const QString format =
      PageTexts::translate(QStringLiteral("<Прервано в результате ошибки: %d %s>"));
  // The translated format goes to asprintf, so it must keep %d and then %s in that order.
  listing.addLine(QString::asprintf(qUtf8Printable(format), int(driver.ResultCode()),
                                    qUtf8Printable(driver.ResultCodeDescription())));
}

// The loop shared by the cash register sweeps; `read` reads one register and gives its
// line, or nothing when the read failed.
template <class Read>
void sweepCashRegisters(TDriver& driver, const SweepListing& listing, const QString& caption,
                        int first, int last, Read read) {
  addLines(listing, listingCaption(caption));
  for (int number = first; number <= last; ++number) {
    // Returning the void call both writes the stop note and ends the sweep.
    if (listing.stopRequested()) return addStoppedByUser(listing);
    driver.setRegisterNumber(number);
    const std::optional<QString> line = read(number);
    // Any failed read ends the sweep, with the driver's result code and description read back
    // after the failure.
    if (!line) return addStoppedByError(driver, listing);
    listing.addLine(*line);
    // Here events run after the line is added; the operation sweep runs them before adding its
    // line.
    listing.processEvents();
  }
}

QString cashLine(int number, const QString& name, const QString& content) {
  return QStringLiteral(" %1.%2 : %3").arg(number, 3).arg(name.leftJustified(56)).arg(content);
}

// Rounds half away from zero to whole units, so 2.5 gives 3 and -2.5 gives -3.
QString wholeNumber(Currency amount) {
  const std::int64_t scaled = amount.scaled();
  const std::int64_t half = Currency::Scale / 2;
  return QString::number(scaled < 0 ? -((-scaled + half) / Currency::Scale)
                                    : (scaled + half) / Currency::Scale);
}

}  // namespace

QStringList listingCaption(const QString& caption) {
  // A blank line, the caption, and a rule of 54 dashes after one blank.
  return {QString(), caption, ' ' + QString(54, '-')};
}

bool isExtendedCountRegister(int number) {
  return std::ranges::binary_search(extendedCountRegisters, number);
}

void AddAllOperationRegisters(TDriver& driver, const SweepListing& listing) {
  addLines(listing,
           listingCaption(PageTexts::translate(QStringLiteral(" ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"))));
  // CapFN decides which register pairs count as split.
  SplitCounters counters(driver.CapFN());
  for (int number = 0; number <= 255; ++number) {
    if (listing.stopRequested()) return addStoppedByUser(listing);
    driver.setRegisterNumber(number);
    const std::int32_t result = driver.GetOperationReg();
    // A result of 51 ends the sweep without any note, after the lines already added.
    if (result == NoSuchRegister) return;
    if (result != 0) return addStoppedByError(driver, listing);
    listing.processEvents();
    listing.addLine(
        counters.line(number, driver.NameOperationReg(), driver.ContentsOfOperationRegister()));
  }
}

void AddAllCashRegisters(TDriver& driver, const SweepListing& listing) {
  sweepCashRegisters(driver, listing, PageTexts::translate(QStringLiteral(" ДЕНЕЖНЫЕ РЕГИСТРЫ:")),
                     0, 255, [&driver](int number) -> std::optional<QString> {
                       // Any non-zero result from GetCashReg ends the sweep with the error note.
                       if (driver.GetCashReg() != 0) return std::nullopt;
                       return cashLine(number, driver.NameCashReg(),
                                       driver.AmountToStr(driver.ContentsOfCashRegister()));
                     });
}

void AddAllCashRegistersEx(TDriver& driver, const SweepListing& listing) {
  sweepCashRegisters(
      driver, listing, PageTexts::translate(QStringLiteral(" ДЕНЕЖНЫЕ РЕГИСТРЫ (К):")), 4096, 4522,
      [&driver](int number) -> std::optional<QString> {
        if (driver.GetCashRegEx() != 0) return std::nullopt;
        const Currency content = driver.ContentsOfCashRegister();
        return cashLine(
            number, driver.NameCashRegEx(),
            isExtendedCountRegister(number) ? wholeNumber(content) : driver.AmountToStr(content));
      });
}
