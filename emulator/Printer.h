#pragma once

#include "PaperTape.h"
#include "RegisterSettings.h"

#include <QDateTime>

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

struct ModelProfile;

// The stations a print command asks for.
struct Stations {
  bool receipt = false;
  bool journal = false;
  bool slip = false;  // the slip document (ПД)
};

// What a print command's flags ask for: its stations, whether the print waits for the end
// of the document (DelayedPrint), and whether it goes into the slip check (UseSlipCheck).
struct PrintFlags {
  Stations stations;
  bool delayed = false;
  bool slipCheck = false;
};

// What the presenter's sensors see: a cut receipt at its entry, or held at its exit, and
// whether the slot cover in front of it is open.
struct PresenterState {
  bool in = false;
  bool out = false;
  bool screenOpen = true;
};

// The print mechanism: its stations, the paper in them and the cover, and the state the
// last print left it in. A print that finds a roll empty is refused and leaves the printer
// waiting: first for paper, then for the command to continue.
class Printer {
 public:
  explicit Printer(const QString& folder) : tape_(folder) {}

  void configure(const ModelProfile& profile, const PrinterSettings& settings);

  bool hasJournal() const;
  bool hasCutter() const;
  bool hasPresenter() const;
  bool hasSlipStation() const;
  bool paperIn(PaperTape::Station station) const;
  bool coverOpen() const { return settings_.coverOpen; }

  // The printer sub-mode: 0 paper present, 1 a roll is empty, 2 a print stopped for lack
  // of paper, 3 paper is back and the stopped print waits for ContinuePrint.
  int subMode() const;
  std::int32_t lastPrintResult() const { return lastResult_; }

  // What of the flags this model honours: stations it lacks and abilities it has not are
  // dropped; none when nothing is left to print on.
  std::optional<PrintFlags> accepted(PrintFlags requested) const;
  std::int32_t print(Stations stations, const QStringList& lines);
  // A picture as wide as the paper, printed as dots.
  std::int32_t printPicture(Stations stations, const QImage& picture);
  // The same, at once or held for the end of the document as the (accepted) flags ask.
  std::int32_t printAsFlagged(const PrintFlags& flags, const QStringList& lines);
  std::int32_t printPictureAsFlagged(const PrintFlags& flags, const QImage& picture);
  // The document ends: what was held for its end goes on paper, in the order it came. A
  // cut ends the document too, before its mark; a print that fails keeps the rest held.
  std::int32_t endDocument();
  bool holdsPrints() const { return !held_.empty(); }
  std::int32_t cut(bool partial);
  std::int32_t continuePrinting();
  // What keeps the printer from finishing: 0 when nothing does.
  std::int32_t pendingError() const;
  // The presenter: a cut receipt enters it; OutputReceipt hands it out (0), holds it inside
  // (1), or hands it out and holds it at the exit (2); handing out needs the cover open.
  const PresenterState& presenter() const { return presenter_; }
  std::int32_t outputReceipt(int outputType);
  std::int32_t setScreenOpen(bool open);

  // The journal since it was last cleared, and its clearing.
  QStringList journalSinceCleared() const;
  std::int32_t clearJournal();
  // Power cycle: a stopped print and the prints held for a document are forgotten.
  void restart();

  // The print buffer: the last lines put on paper, oldest first, kept in the printer's
  // volatile memory, and how many lines were printed since it was last cleared.
  static constexpr int BufferCapacity = 1000;
  const std::deque<QString>& buffer() const { return buffer_; }
  std::int64_t printedLines() const { return printedLines_; }
  void clearBuffer();

  // The test run: until its end (none for a run that goes on until interrupted) the
  // printer counts as running it.
  bool testRunning(const QDateTime& now) const;
  void startTestRun(std::optional<QDateTime> end);
  void stopTestRun() { testRun_ = false; }

 private:
  using Printed = std::variant<QStringList, QImage>;
  struct HeldPrint {
    Stations stations;
    Printed content;
  };

  std::int32_t readiness(Stations stations);
  std::int32_t finish(std::int32_t code);
  void keep(const QStringList& lines);
  std::int32_t put(Stations stations, const Printed& content);
  std::int32_t printOrHold(const PrintFlags& flags, const Printed& content);

  PaperTape tape_;
  const ModelProfile* profile_ = nullptr;
  PrinterSettings settings_;
  std::optional<PaperTape::Station> stoppedAt_;
  std::int32_t lastResult_ = 0;
  std::deque<QString> buffer_;
  std::int64_t printedLines_ = 0;
  PresenterState presenter_;
  bool testRun_ = false;
  std::optional<QDateTime> testRunEnd_;
  // Volatile, as the printer's own memory is.
  std::vector<HeldPrint> held_;
};
