/*
 * Reads a compiled gettext catalogue and translates program texts with it. decode checks the
 * header and reads the originals and translations tables entry by entry through MoReader. It fills
 * FTranslations with exact pairs and, through addFilledEntry, a list of patterns for Russian
 * entries with %N arguments, then sorts that list so the longest own text comes first. translate
 * tries the exact text first, then, for Russian text only, those patterns in that order.
 */
#include "GettextCatalogue.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t Magic = 0x950412de;
constexpr std::uint32_t SwappedMagic = 0xde120495;
// The header is five 32-bit words: magic, revision, entry count, and the offsets of the originals
// table and the translations table.
constexpr qsizetype HeaderSize = 20;
// Each table entry is two words: the string's length, then its offset.
constexpr qsizetype EntrySize = 8;
constexpr std::uint32_t MaxMajorRevision = 1;
// Gettext joins a context to its text with this byte; entries that contain it are skipped.
constexpr char ContextSeparator = '\x04';

// An argument of a message: %1 to %99.
const QRegularExpression& argumentPattern() {
  // One or two digits only, so "%100" reads as argument 10 followed by "0".
  static const QRegularExpression pattern(QStringLiteral("%(\\d{1,2})"));
  return pattern;
}

bool isRussian(const QString& text) {
  // Any character in the Cyrillic block U+0400 to U+04FF makes the text count as Russian.
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Reads the file's 32-bit words in its own byte order; every read is bounds-checked.
class MoReader {
 public:
  MoReader(const QByteArray& bytes, bool bigEndian) : FBytes(bytes), FBigEndian(bigEndian) {}

  std::optional<std::uint32_t> word(qint64 offset) const {
    // A negative offset, or fewer than four bytes left after it, gives none.
    if (offset < 0 || offset + 4 > FBytes.size()) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(FBytes.constData() + offset);
    // Read big-endian, the bytes 00 00 01 02 give 258.
    if (FBigEndian) return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    return std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
  }

  // The string described by the table entry at the offset: its length, then its offset.
  std::optional<QByteArray> string(qint64 entryOffset) const {
    const auto length = word(entryOffset);
    const auto offset = word(entryOffset + 4);
    if (!length || !offset) return std::nullopt;
    // The sum is formed in 64 bits, so a huge offset plus length cannot wrap around past the
    // check.
    if (qint64(*offset) + qint64(*length) > FBytes.size()) return std::nullopt;
    return FBytes.mid(qsizetype(*offset), qsizetype(*length));
  }

 private:
  // Holds a reference, so the reader must not outlive the bytes given to it.
  const QByteArray& FBytes;
  bool FBigEndian;
};

// Of a plural entry ("one\0many"), the first form.
QString firstForm(const QByteArray& text) {
  const qsizetype end = text.indexOf('\0');
  // Without a NUL, the whole text is the single form.
  return QString::fromUtf8(end < 0 ? text : text.first(end));
}

}  // namespace

std::optional<GettextCatalogue> GettextCatalogue::decode(const QByteArray& bytes) {
  if (bytes.size() < HeaderSize) return std::nullopt;
  // The magic is first read little-endian; reading it as the swapped value means the file is
  // big-endian.
  const auto magic = MoReader(bytes, false).word(0);
  if (magic != Magic && magic != SwappedMagic) return std::nullopt;
  const MoReader reader(bytes, magic == SwappedMagic);
  // These words lie within the first HeaderSize bytes, which were already checked, so they are
  // present.
  const std::uint32_t revision = *reader.word(4);
  const std::uint32_t count = *reader.word(8);
  const qint64 originals = *reader.word(12);
  const qint64 translations = *reader.word(16);
  // The major revision is the high half of the word; only 0 and 1 are accepted.
  if (revision >> 16 > MaxMajorRevision) return std::nullopt;
  // Each entry takes eight bytes in a table, so a count the file cannot hold is rejected before
  // the loop starts.
  if (qint64(count) * EntrySize > bytes.size()) return std::nullopt;

  GettextCatalogue catalogue;
  for (qint64 i = 0; i < count; ++i) {
    const auto original = reader.string(originals + i * EntrySize);
    const auto translation = reader.string(translations + i * EntrySize);
    if (!original || !translation) return std::nullopt;
    // The empty original is the catalogue's header, not a text of the program.
    if (original->isEmpty() || original->contains(ContextSeparator)) continue;
    const QString translated = firstForm(*translation);
    // An entry with an empty translation is left out, so translate gives the original back for it.
    if (translated.isEmpty()) continue;
    // For duplicate originals, the later entry replaces the earlier one in the hash, while both
    // are added as patterns.
    catalogue.FTranslations.insert(firstForm(*original), translated);
    catalogue.addFilledEntry(firstForm(*original), translated);
  }
  // The sort is stable, so entries with equal own text keep their file order and the longest own
  // text is tried first.
  std::stable_sort(
      catalogue.FFilled.begin(), catalogue.FFilled.end(),
      [](const FilledEntry& a, const FilledEntry& b) { return a.ownLength > b.ownLength; });
  return catalogue;
}

std::optional<GettextCatalogue> GettextCatalogue::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return decode(file.readAll());
}

QString GettextCatalogue::translate(const QString& original) const {
  if (const auto found = FTranslations.find(original); found != FTranslations.end()) return *found;
  // Non-Russian text with no exact entry is returned as it is, without trying the patterns.
  if (!isRussian(original)) return original;
  return translateFilled(original).value_or(original);
}

void GettextCatalogue::addFilledEntry(const QString& original, const QString& translation) {
  // An entry of arguments and punctuation alone ("%1: %2") would read any text as its own.
  if (!isRussian(original)) return;
  FilledEntry entry;
  QString pattern;
  qsizetype from = 0;
  // For "Ошибка %1: %2" the pattern is the escaped "Ошибка ", a lazy capture, the escaped ": " and
  // another lazy capture, anchored to the whole text. numbers becomes [1, 2] and ownLength 9.
  for (const QRegularExpressionMatch& argument : argumentPattern().globalMatch(original)) {
    const QString own = original.mid(from, argument.capturedStart() - from);
    pattern += QRegularExpression::escape(own) + QStringLiteral("(.+?)");
    entry.ownLength += own.size();
    entry.numbers << argument.captured(1).toInt();
    from = argument.capturedEnd();
  }
  if (entry.numbers.isEmpty()) return;
  // The text after the last argument closes the pattern and counts toward ownLength.
  pattern += QRegularExpression::escape(original.mid(from));
  entry.ownLength += original.size() - from;
  entry.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                     QRegularExpression::DotMatchesEverythingOption);
  entry.translation = translation;
  FFilled << entry;
}

std::optional<QString> GettextCatalogue::translateFilled(const QString& text) const {
  for (const FilledEntry& entry : FFilled) {
    const QRegularExpressionMatch match = entry.pattern.match(text);
    if (!match.hasMatch()) continue;
    QHash<int, QString> arguments;
    for (int i = 0; i < entry.numbers.size(); ++i) {
      const QString argument = match.captured(i + 1);
      // Each argument is replaced by its exact translation when the catalogue has one, otherwise
      // it is kept as captured.
      arguments.insert(entry.numbers[i], FTranslations.value(argument, argument));
    }
    QString translated;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& argument :
         argumentPattern().globalMatch(entry.translation)) {
      translated += entry.translation.mid(from, argument.capturedStart() - from) +
                    arguments.value(argument.captured(1).toInt(), argument.captured());
      from = argument.capturedEnd();
    }
    return translated + entry.translation.mid(from);
  }
  return std::nullopt;
}
