#pragma once

#include "Currency.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <optional>

class StateChange;
namespace fiscal {
struct IssuedDocument;
}
class StateStore;
struct Device;

// The text of a document the register prints: receipts, reports, cash in and out. Lines
// are laid out for the model's receipt width in the ordinary font.
// Every text is set at words (layout::atWords): nothing printed is cut off, and a value is
// not broken across lines unless it is longer than a line.
class PrintedDocument {
 public:
  explicit PrintedDocument(const Device& device);

  PrintedDocument& centered(const QString& text);
  // Carried over to as many lines as it needs; nothing for an empty text.
  PrintedDocument& text(const QString& text);
  // The label on the left, the value flush right: on one line when both fit, else the
  // value whole on the line after the label (layout::labelled).
  PrintedDocument& pair(const QString& label, const QString& value);
  PrintedDocument& amount(const QString& label, Currency value);
  PrintedDocument& separator();
  // Date and time, shift and operator: the head of every document.
  PrintedDocument& header(const Device& device, int operatorNumber, int shiftNumber);
  // The storage's marks of a signed document: its number, fiscal sign, time and the
  // format version it is written in.
  PrintedDocument& fiscalFooter(const fiscal::IssuedDocument& document);
  // What the format prints on the document's form without signing it: the user's name, the
  // settlement address and place of the shift reports.
  PrintedDocument& printedOnly(const Device& device, const fiscal::IssuedDocument& document);

  const QStringList& lines() const { return lines_; }

 private:
  int width_;
  QStringList lines_;
};

// "1234.50": roubles and kopecks.
QString moneyText(Currency amount);
// "1.000" or "0.125": a quantity in millionths with at least three decimals.
QString quantityText(std::int64_t millionths);

namespace documents {

// Prints on the receipt station, and on the journal where the model has one, under the
// cliché (and over the advertising text, for a receipt) and cuts as table 1 says where the
// model has a cutter; 0 or the printer's code, when nothing is printed.
enum class Kind { Report, Receipt };
std::int32_t print(Device& device, const QStringList& lines, Kind kind = Kind::Report);
// The last document printed, for RepeatDocument.
void remember(StateChange& change, const QStringList& lines);
// Nothing left to repeat.
void forget(StateChange& change);
std::optional<QStringList> last(const StateStore& store);

}  // namespace documents
