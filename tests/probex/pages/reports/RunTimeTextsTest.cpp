/*
 * Checks that every text the reports area composes at run time has a key in the English catalogue.
 * A recording translator is installed, then each text-building function is driven over its codes
 * and both sweep endings. What was asked for is compared against the catalogue's msgid entries.
 */
#include "CalculationStateReport.h"
#include "PageTexts.h"
#include "PrinterTypes.h"
#include "RecordingDriverScope.h"
#include "RegisterSweeps.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The Russian keys of the English catalogue.
QSet<QString> catalogueKeys() {
  QFile catalogue(QStringLiteral(PROBEX_CATALOGUE_SOURCE));
  // An unreadable catalogue gives an empty set, which the ASSERT_FALSE below turns into a failure
  // rather than a silent pass.
  if (!catalogue.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression msgid(QStringLiteral("^msgid \"(.*)\"$"),
                                        QRegularExpression::MultilineOption);
  QSet<QString> keys;
  for (const auto& match : msgid.globalMatch(QString::fromUtf8(catalogue.readAll())))
    keys.insert(match.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
  return keys;
}

// Texts composed while the pages run are translated when they are made; each one the
// area asks for must be in the catalogue, or the English interface shows it in Russian.
TEST(RunTimeTexts, EveryTextTheAreaComposesHasAnEnglishTranslation) {
  QSet<QString> asked;
  PageTexts::setTranslator([&](const QString& text) {
    asked.insert(text);
    return text;
  });
  // Codes from -1 to 256 cover every byte value and both edges. Statuses 1 and 2 reach both notice
  // lines of the key update text.
  for (int code = -1; code <= 256; ++code) {
    FNFindDocumentTypeToStr(code);
    FNStatusDocumentTypeToStr(code);
    GetUpdateKeysResult(code, 1);
    GetUpdateKeysResult(code, 2);
  }
  calculationStateLines({});

  RecordingDriverScope scope;
  // The second call of each read returns 3, so each sweep meets an error and asks for its
  // interrupted-by-error text.
  scope.recorder().on("GetOperationReg").returns({0, 3});
  scope.recorder().on("GetCashReg").returns({0, 3});
  const SweepListing toTheEnd{[](const QString&) {}, [] { return false; }, [] {}};
  // Its second callable returns true, which makes the sweep stop and ask for the
  // interrupted-by-user text.
  const SweepListing stopped{[](const QString&) {}, [] { return true; }, [] {}};
  for (const SweepListing& listing : {toTheEnd, stopped}) {
    AddAllOperationRegisters(Driver(), listing);
    AddAllCashRegisters(Driver(), listing);
    AddAllCashRegistersEx(Driver(), listing);
  }
  PageTexts::setTranslator({});

  const QSet<QString> keys = catalogueKeys();
  ASSERT_FALSE(keys.isEmpty());
  QStringList missing;
  for (const QString& text : asked)
    if (!keys.contains(text)) missing << text;
  // These texts must have been asked for, which proves the driving above reached them rather than
  // passing with a smaller set.
  for (const char* reached : {" ДЕНЕЖНЫЕ РЕГИСТРЫ (К):", "<Прервано пользователем>",
                              "<Прервано в результате ошибки: %d %s>", "НЕТ СВЯЗИ"})
    EXPECT_TRUE(asked.contains(QString::fromUtf8(reached))) << reached;
  EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

}  // namespace
