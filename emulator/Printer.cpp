/*
 * Models the printer's state between commands: a paper stop at one station (stoppedAt_), prints
 * held until the document ends (held_), the presenter, a test run, and a ring of recently printed
 * lines. Whatever reaches paper is appended to PaperTape files. Every print first passes
 * readiness(), which records where paper ran out so that later prints keep failing until
 * continuePrinting() clears the stop. Results go through finish() into lastResult_. configure()
 * must run before any query, because the abilities are read through profile_.
 */
#include "Printer.h"

#include "ModelProfile.h"
#include "ResultCodes.h"

namespace {

using Station = PaperTape::Station;

std::int32_t noPaperCode(Station station) {
  return station == Station::Receipt ? result::NoReceiptPaper : result::NoJournalPaper;
}

// The order is receipt, journal, slip: readiness stops at the first of these without paper, and
// prints are written in that order.
QList<Station> chosen(Stations stations) {
  QList<Station> list;
  if (stations.receipt) list << Station::Receipt;
  if (stations.journal) list << Station::Journal;
  if (stations.slip) list << Station::Slip;
  return list;
}

}  // namespace

void Printer::configure(const ModelProfile& profile, const PrinterSettings& settings) {
  profile_ = &profile;
  settings_ = settings;
}

bool Printer::hasJournal() const { return profile_->hasJournal; }

bool Printer::hasCutter() const { return profile_->hasCutter; }

bool Printer::hasPresenter() const { return profile_->presenter; }

bool Printer::hasSlipStation() const { return profile_->slipStation; }

// The slip station takes the sheet the operator puts in for each print.
bool Printer::paperIn(Station station) const {
  switch (station) {
    case Station::Receipt:
      return settings_.receiptPaper;
    case Station::Journal:
      return hasJournal() && settings_.journalPaper;
    case Station::Slip:
      return hasSlipStation();
  }
  return false;
}

int Printer::subMode() const {
  // The result is 3 when a stop can be continued because paper is back, 2 while paper is still
  // missing, 1 when a roll is out with no stop, and 0 otherwise.
  if (stoppedAt_) return paperIn(*stoppedAt_) ? 3 : 2;
  const bool emptyRoll = !settings_.receiptPaper || (hasJournal() && !settings_.journalPaper);
  return emptyRoll ? 1 : 0;
}

std::optional<PrintFlags> Printer::accepted(PrintFlags requested) const {
  const PrintFlags flags{.stations = {.receipt = requested.stations.receipt,
                                      .journal = requested.stations.journal && hasJournal(),
                                      .slip = requested.stations.slip && hasSlipStation()},
                         .delayed = requested.delayed && profile_->delayedPrint,
                         .slipCheck = requested.slipCheck && hasSlipStation()};
  // For example, a journal-only request on a model without a journal and without a slip check
  // gives none.
  if (chosen(flags.stations).isEmpty() && !flags.slipCheck) return std::nullopt;
  return flags;
}

std::int32_t Printer::pendingError() const {
  if (!stoppedAt_) return result::Ok;
  // Even after paper is back, a stop keeps refusing prints with ContinuePrintExpected until
  // continuePrinting is called.
  return paperIn(*stoppedAt_) ? result::ContinuePrintExpected : noPaperCode(*stoppedAt_);
}

std::int32_t Printer::finish(std::int32_t code) {
  lastResult_ = code;
  return code;
}

std::int32_t Printer::readiness(Stations stations) {
  // An open cover refuses without recording a stop, so closing it is enough to go on.
  if (settings_.coverOpen) return result::CoverOpen;
  // Once the printer is stopped, prints fail even for stations that have paper.
  if (stoppedAt_) return pendingError();
  for (const Station station : chosen(stations))
    if (!paperIn(station)) {
      // The stop is recorded at the first empty station, so that subMode and later commands report
      // it.
      stoppedAt_ = station;
      return noPaperCode(station);
    }
  return result::Ok;
}

std::int32_t Printer::print(Stations stations, const QStringList& lines) {
  if (const std::int32_t refused = readiness(stations)) return finish(refused);
  for (const Station station : chosen(stations))
    if (!tape_.append(station, lines)) return finish(result::PrinterFault);
  // Lines enter the buffer once per call, not once per station.
  keep(lines);
  return finish(result::Ok);
}

void Printer::keep(const QStringList& lines) {
  for (const QString& line : lines) buffer_.push_back(line);
  while (buffer_.size() > std::size_t(BufferCapacity)) buffer_.pop_front();
  printedLines_ += lines.size();
}

void Printer::clearBuffer() {
  buffer_.clear();
  printedLines_ = 0;
}

std::int32_t Printer::printPicture(Stations stations, const QImage& picture) {
  if (const std::int32_t refused = readiness(stations)) return finish(refused);
  for (const Station station : chosen(stations))
    if (!tape_.appendPicture(station, picture)) return finish(result::PrinterFault);
  // Pictures are written to the tapes only and never enter the line buffer.
  return finish(result::Ok);
}

std::int32_t Printer::put(Stations stations, const Printed& content) {
  if (const auto* lines = std::get_if<QStringList>(&content)) return print(stations, *lines);
  return printPicture(stations, std::get<QImage>(content));
}

// A print in the slip check goes onto the slip document with the rest of the check when
// the document ends; a delayed one waits too, for its own stations. A printer that cannot
// print refuses what it would keep as well, and a refused print keeps nothing, so that
// the caller's repeat does not print it twice.
std::int32_t Printer::printOrHold(const PrintFlags& flags, const Printed& content) {
  if (const std::int32_t refused = readiness(flags.stations)) return finish(refused);
  const bool onStations = !chosen(flags.stations).isEmpty();
  if (onStations && !flags.delayed)
    if (const std::int32_t code = put(flags.stations, content)) return code;
  if (onStations && flags.delayed) held_.push_back({flags.stations, content});
  // A slip-check copy is held for the slip station alone, besides any print of the same content on
  // the chosen stations: receipt plus slip check prints on the receipt now and once more on the
  // slip when the document ends.
  if (flags.slipCheck) held_.push_back({{.slip = true}, content});
  return finish(result::Ok);
}

std::int32_t Printer::printAsFlagged(const PrintFlags& flags, const QStringList& lines) {
  return printOrHold(flags, lines);
}

std::int32_t Printer::printPictureAsFlagged(const PrintFlags& flags, const QImage& picture) {
  return printOrHold(flags, picture);
}

std::int32_t Printer::endDocument() {
  while (!held_.empty()) {
    // A held print leaves the queue only after it prints, so after a failure it and the prints
    // behind it wait for the next endDocument.
    if (const std::int32_t code = put(held_.front().stations, held_.front().content)) return code;
    held_.erase(held_.begin());
  }
  return result::Ok;
}

std::int32_t Printer::cut(bool partial) {
  if (!hasCutter()) return result::NotSupported;
  // Held prints go out before the cut mark, so they land above it on the receipt tape.
  if (const std::int32_t code = endDocument()) return code;
  const std::int32_t code = print({.receipt = true}, {PaperTape::cutMark(partial)});
  // A successful cut on a presenter model puts the receipt into the presenter.
  if (code == result::Ok && hasPresenter()) presenter_.in = true;
  return code;
}

std::int32_t Printer::outputReceipt(int outputType) {
  enum { HandOut, Hold, HandOutHeld };
  if (!hasPresenter()) return result::NotSupported;
  if (outputType < HandOut || outputType > HandOutHeld) return result::InvalidParameters;
  if (!presenter_.in && !presenter_.out) return result::WrongMode;
  if (outputType != Hold && !presenter_.screenOpen) return result::WrongMode;
  // Type 1 leaves only in set and type 2 leaves only out set; type 0 leaves neither, so a further
  // output is refused with WrongMode.
  presenter_.in = outputType == Hold;
  presenter_.out = outputType == HandOutHeld;
  return result::Ok;
}

std::int32_t Printer::setScreenOpen(bool open) {
  if (!hasPresenter()) return result::NotSupported;
  presenter_.screenOpen = open;
  return result::Ok;
}

std::int32_t Printer::continuePrinting() {
  if (!stoppedAt_) return result::WrongMode;
  // While paper is still missing, the stop stays and the station's code is returned.
  if (!paperIn(*stoppedAt_)) return noPaperCode(*stoppedAt_);
  stoppedAt_.reset();
  return result::Ok;
}

QStringList Printer::journalSinceCleared() const {
  const QStringList lines = tape_.lines(Station::Journal);
  // lastIndexOf gives -1 when there is no mark, so the whole tape is returned; otherwise only the
  // lines after the last mark.
  return lines.mid(lines.lastIndexOf(PaperTape::clearedMark()) + 1);
}

std::int32_t Printer::clearJournal() {
  if (!hasJournal()) return result::NotSupported;
  // Clearing only appends a mark; the tape file keeps every earlier line.
  return tape_.append(Station::Journal, {PaperTape::clearedMark()}) ? result::Ok
                                                                    : result::PrinterFault;
}

bool Printer::testRunning(const QDateTime& now) const {
  // With no end time, the test run lasts until restart.
  return testRun_ && (!testRunEnd_ || now < *testRunEnd_);
}

void Printer::startTestRun(std::optional<QDateTime> end) {
  testRun_ = true;
  testRunEnd_ = end;
}

// Drops the held prints without printing them and clears the paper stop, the presenter and the
// buffer; the tape files and settings_ stay as they are.
void Printer::restart() {
  stoppedAt_.reset();
  held_.clear();
  testRun_ = false;
  presenter_ = {};
  clearBuffer();
  lastResult_ = result::Ok;
}
