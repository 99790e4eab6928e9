/*
 * Checks that pageListing turns a small registry into one tab-separated line per page: the group
 * number in two digits, the class name, the group caption and the page caption, translated into
 * the current language. A page caption with no catalogue entry stays Russian in both languages.
 * The empty group yields no line.
 */
#include "AppTestSupport.h"
#include "InterfaceLanguage.h"
#include "PageListing.h"
#include "QtPrinters.h"
#include "Translation.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// The factories are never called: listing the pages builds none of them.
const PageRegistry registry = {
    {1,
     "Состояние",
     {{"TfmDeviceStatus", "Запросы", nullptr}, {"TfmNoSuchPage", "Без перевода", nullptr}}},
    {2, "Пустая группа", {}},
    {5, "Отчеты", {{"TfmReports", "Отчеты", nullptr}}},
};

TEST(PageListing, OneTabSeparatedLinePerPageInTheInterfaceLanguage) {
  struct Case {
    QString language;
    QStringList lines;
  };
  // Group 1 prints as 01 and group 5 as 05; group 2 has no pages and so gives no line in either
  // language.
  const Case cases[] = {
      {InterfaceLanguage::Russian,
       {"01\tTfmDeviceStatus\tСостояние\tЗапросы", "01\tTfmNoSuchPage\tСостояние\tБез перевода",
        "05\tTfmReports\tОтчеты\tОтчеты"}},
      {InterfaceLanguage::English,
       {"01\tTfmDeviceStatus\tStatus\tRequests", "01\tTfmNoSuchPage\tStatus\tБез перевода",
        "05\tTfmReports\tReports\tReports"}},
  };
  const TemporaryProfile profile;
  // Restores Russian even when an expectation fails, so the translation switched below does not
  // carry into later tests.
  const auto russianAgain = qScopeGuard(
      [&] { Translation::use(InterfaceLanguage::Russian, profile.paths().catalogueFolder()); });
  for (const Case& c : cases) {
    Translation::use(c.language, profile.paths().catalogueFolder());
    EXPECT_EQ(pageListing(registry), c.lines) << c.language.toStdString();
  }
}

}  // namespace
