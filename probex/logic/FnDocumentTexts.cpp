/*
 * Builds the texts of the storage page's document list and the names of archive files.
 * FNDocumentTypeToStr takes the kind's name from kindName. It adds the settlement sign only for
 * the kinds that documentHasSum accepts, and a session number only for shift openings and
 * closings. documentRowTexts uses the same test to show either the rounded sum or "-". Kind and
 * sign names go through PageTexts::translate. proposedArchiveName and archiveTarget handle archive
 * files on their own and share nothing with the list code.
 */
#include "FnDocumentTexts.h"

#include "FeroxError.h"
#include "PageTexts.h"
#include "SettlementSigns.h"

#include <cmath>

namespace {

// In the interface's language: the storage page lists documents by these names.
QString text(const char16_t* russian) { return PageTexts::translate(QString::fromUtf16(russian)); }

// Codes 1–7, 11, 21, 31 and 41 have names, and any other code gets "неизв.". Every name is
// translated.
QString kindName(int type) {
  switch (type) {
    case 1:
      return text(u"регистрация ФН");
    case 2:
      return text(u"откр. смены");
    case 3:
      return text(u"чек");
    case 4:
      return text(u"БСО");
    case 5:
      return text(u"закр. смены");
    case 6:
      return text(u"закр. фн");
    case 7:
      return text(u"подтв. оператора");
    case 11:
      return text(u"изм. парам. регистрации");
    case 21:
      return text(u"отч. о тек. сост. расч.");
    case 31:
      return text(u"чек корр.");
    case 41:
      return text(u"БСО корр.");
    default:
      return text(u"неизв.");
  }
}

// The operation is the settlement sign (tag 1054); anything else is named by nothing.
QString operationName(int operation) {
  // An unknown sign gives an empty string, and FNDocumentTypeToStr then adds neither a space nor a
  // sign.
  const SettlementSign* sign = settlementSigns().find(operation);
  return sign ? PageTexts::translate(sign->shortGenitiveText.toString()) : QString();
}

// An amount rounded half away from zero to kopecks, without a detour through floating point.
QString twoDecimals(Currency amount) {
  const std::int64_t scaled = amount.scaled();
  // Integer division truncates toward zero, so adding ±50 first rounds half away from zero. For
  // example, 12350 gives 12400/100 = 124, shown as "1.24", and -12350 gives -124, shown as
  // "-1.24".
  const std::int64_t kopecks = (scaled + (scaled < 0 ? -50 : 50)) / 100;
  // The sign is written on its own and the digits come from the absolute value. This keeps -5
  // kopecks as "-0.05", because whole/100 would otherwise be 0 and lose the sign.
  const std::int64_t whole = kopecks < 0 ? -kopecks : kopecks;
  return QStringLiteral("%1%2.%3")
      .arg(kopecks < 0 ? QStringLiteral("-") : QString())
      .arg(whole / 100)
      .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

bool documentHasSum(int type) { return type == 3 || type == 4 || type == 31 || type == 41; }

// For example, type 2 with session 14 gives "откр. смены №14", and type 3 gives "чек" followed by
// its sign's text. For any kind without a sum, the operation is ignored.
QString FNDocumentTypeToStr(int type, int operation, int session) {
  QString name = kindName(type);
  const QString operationText = documentHasSum(type) ? operationName(operation) : QString();
  if (!operationText.isEmpty()) name += QLatin1Char(' ') + operationText;
  if (type == 2 || type == 5) name += QStringLiteral(" №") + QString::number(session);
  return name;
}

int rangeProgressPercent(qint64 first, qint64 number, qint64 last) {
  // An empty range (last before first) counts as finished.
  if (last < first) return 100;
  // For example, first 10, last 19 and number 14 give 5 × 100 / 10 = 50. The +1 terms count both
  // ends, so first = number = last gives 100.
  return int(std::lround(double(number - first + 1) * 100.0 / double(last - first + 1)));
}

QStringList documentRowTexts(const TDocumentRec& document) {
  // Dates use "dd.MM.yyyy hh:mm:ss". The sum column uses the same documentHasSum test as the kind
  // text.
  return {QString::number(document.DocNumber),
          document.DocDate.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
          FNDocumentTypeToStr(document.DocType, document.DocOperation, document.DocSession),
          documentHasSum(document.DocType) ? twoDecimals(document.DocSum) : QStringLiteral("-"),
          document.DocFS};
}

QString proposedArchiveName(const QString& storageSerial, qint64 first, qint64 last) {
  bool ok = false;
  // Blanks around the serial are ignored. An empty serial fails toLongLong and so throws.
  const qint64 serial = storageSerial.trimmed().toLongLong(&ok);
  if (!ok)
    throw FeroxError(
        QStringLiteral("\"%1\" не является целым числом").arg(storageSerial.trimmed()));
  // For example, serial "123" with documents 5 to 17 gives "Arc_0000000000000123_05_17". Numbers
  // wider than their field are not cut.
  return QStringLiteral("Arc_%1_%2_%3")
      .arg(serial, 16, 10, QLatin1Char('0'))
      .arg(first, 2, 10, QLatin1Char('0'))
      .arg(last, 2, 10, QLatin1Char('0'));
}

ArchiveTarget archiveTarget(const QString& chosenName, int chosenFilter) {
  constexpr int TextListing = 1;
  // Every filter other than 1 means the read report, kind 0.
  const int archiveType = chosenFilter == TextListing ? TextListing : 0;
  const QString extension =
      archiveType == TextListing ? QStringLiteral(".txt") : QStringLiteral(".crpt");
  // The check ignores case, so "a.CRPT" stays as it is. A name ending in the other kind's
  // extension still gets this kind's: "a.crpt" with the text filter becomes "a.crpt.txt".
  if (chosenName.endsWith(extension, Qt::CaseInsensitive)) return {chosenName, archiveType};
  return {chosenName + extension, archiveType};
}
