#include "CatalogueEntries.h"
#include "GettextCatalogue.h"
#include "ResultCodes.h"
#include "ShownTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One statement of a source file: its code without literals and comments, and its
// string literals (adjacent ones joined, escapes decoded).
struct Statement {
  QString code;
  QStringList literals;
};

QChar escaped(QChar c) {
  switch (c.unicode()) {
    case 'n':
      return u'\n';
    case 'r':
      return u'\r';
    case 't':
      return u'\t';
    default:
      return c;
  }
}

// Splits C++ source at ';', '{' and '}' outside literals and comments.
QList<Statement> statementsOf(const QString& source) {
  QList<Statement> statements{{}};
  bool literalLast = false;
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
    if (c == u'/' && next == u'/') {
      i = source.indexOf(u'\n', i);
      if (i < 0) break;
    } else if (c == u'/' && next == u'*') {
      i = source.indexOf(QLatin1String("*/"), i + 2);
      if (i < 0) break;
      ++i;
    } else if ((c == u'u' || c == u'U' || c == u'L') && next == u'"' &&
               (i == 0 || !(source[i - 1].isLetterOrNumber() || source[i - 1] == u'_'))) {
      continue;  // a wide literal's prefix: u"a" u"b" join as "a" "b" do
    } else if (c == u'"') {
      QString literal;
      for (++i; i < source.size() && source[i] != u'"'; ++i)
        literal += source[i] == u'\\' && i + 1 < source.size() ? escaped(source[++i]) : source[i];
      if (literalLast)
        statements.last().literals.last() += literal;
      else
        statements.last().literals << literal;
      literalLast = true;
      continue;
    } else if (c == u'\'' && (i == 0 || !source[i - 1].isLetterOrNumber())) {
      for (++i; i < source.size() && source[i] != u'\''; ++i)
        if (source[i] == u'\\') ++i;
    } else if (c == u';' || c == u'{' || c == u'}') {
      statements << Statement{};
    } else {
      statements.last().code += c;
    }
    if (!c.isSpace()) literalLast = false;
  }
  return statements;
}

// A statement that raises a refusal, shows a message or names a field for one.
bool showsAMessage(const Statement& statement) {
  for (const char* marker : {"FeroxError(", "MessageBoxes::", "ErrorReporter::show(",
                             "CheckIntStr(", "invalidFieldMessage("})
    if (statement.code.contains(QLatin1String(marker))) return true;
  return false;
}

// Messages are translated where they are shown; a source scan finds each Russian text a
// message is made of and asks the catalogue for it, so no refusal stays Russian in the
// English interface for want of its entry.
TEST(MessageSources, EveryRussianTextOfAMessageHasItsEntry) {
  const auto catalogue = GettextCatalogue::load(
      QDir(PROBEX_CATALOGUE_FOLDER).filePath(QStringLiteral("en/LC_MESSAGES/Probex.mo")));
  ASSERT_TRUE(catalogue);
  const CatalogueEntries entries(*catalogue);
  QStringList missing;
  int messages = 0;
  QDirIterator files(QStringLiteral(PROBEX_SOURCE_FOLDER), {QStringLiteral("*.cpp")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    for (const Statement& statement : statementsOf(QString::fromUtf8(file.readAll()))) {
      if (!showsAMessage(statement)) continue;
      for (const QString& literal : statement.literals) {
        if (!isRussian(literal)) continue;
        ++messages;
        if (!entries.cover(literal)) missing << file.fileName() + ": " + literal;
      }
    }
  }
  EXPECT_GT(messages, 40) << "the scan found too few messages to be reading the sources";
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts\n"
                                 << missing.join('\n').toStdString();
}

// The tables of texts the pages report from (states, bits, codes, time zones, document
// kinds, settlement signs, status values, the receipt database walk, change and
// re-registration reasons, the register's modes and model parameters) and the OFD page's
// report are interface texts through and through: each Russian text of theirs goes to the
// catalogue whole, so it must be an entry itself.
TEST(MessageSources, EveryTextOfTheReportTablesHasItsEntry) {
  const auto catalogue = GettextCatalogue::load(
      QDir(PROBEX_CATALOGUE_FOLDER).filePath(QStringLiteral("en/LC_MESSAGES/Probex.mo")));
  ASSERT_TRUE(catalogue);
  const CatalogueEntries entries(*catalogue);
  QStringList missing;
  for (const char* table :
       {"logic/FNServiceTexts.cpp", "logic/FNStorageReports.cpp", "logic/StatusTexts.cpp",
        "logic/FnDocumentTexts.cpp", "logic/NonClearableSums.cpp",
        "logic/ExtendedServiceValues.cpp", "logic/ReceiptDatabaseWalks.cpp",
        "pages/02-fn-service/TfmFNOFD.cpp", "../shared/common/ChangeReasons.cpp",
        "../shared/common/ReregistrationReasons.cpp", "../shared/common/SettlementSigns.cpp",
        "../shared/common/TaxSystems.cpp", "../emulator/DeviceModes.cpp",
        "../emulator/ModelParams.cpp", "logic/PrinterTypes.cpp"}) {
    QFile file(QStringLiteral(PROBEX_SOURCE_FOLDER "/") + QLatin1String(table));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table;
    for (const Statement& statement : statementsOf(QString::fromUtf8(file.readAll())))
      for (const QString& literal : statement.literals)
        if (isRussian(literal) && !entries.holds(literal)) missing << table + (": " + literal);
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

// The status panel shows the control's description of every code in the interface's
// language.
TEST(MessageSources, EveryResultCodeDescriptionHasItsEntry) {
  const auto catalogue = GettextCatalogue::load(
      QDir(PROBEX_CATALOGUE_FOLDER).filePath(QStringLiteral("en/LC_MESSAGES/Probex.mo")));
  ASSERT_TRUE(catalogue);
  const CatalogueEntries entries(*catalogue);
  QStringList missing;
  for (std::int32_t code = -1000; code <= 1000; ++code)
    if (!entries.cover(resultCodeDescription(code)))
      missing << QString::number(code) + ": " + resultCodeDescription(code);
  EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

}  // namespace
