/*
 * Compares the program's page registry from probexPages with the planned table of twelve groups
 * and their pages. The first test demands the same group numbers and captions in the same order.
 * The second lets the registry leave out planned pages, but each page it does hold must appear in
 * its own group, after the page before it, under the planned caption. Captions are UTF-8 literals,
 * converted with fromUtf8 before they are compared with the registry's QStrings.
 */
#include "PageRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One planned page: its class name as the registry stores it, and its Russian caption.
struct ListedPage {
  const char* className;
  const char* caption;
};

// One planned group: its number, its caption, and its pages in tab order.
struct ListedGroup {
  int number;
  const char* caption;
  std::vector<ListedPage> pages;
};

// The program's twelve groups and every page they will hold, in list and tab order; the
// registry may lack pages not built yet, but the ones it has stand in their group, in
// this order, under these captions.
const std::vector<ListedGroup> planned = {
    {1, "Состояние", {{"TfmDeviceStatus", "Запросы"}, {"TfmFullStatus", "Полное состояние"}}},
    {2,
     "ФН сервис",
     {{"TfmFN", "Состояние ФН"},
      {"TfmFNFiscalization", "Фискализация ФН"},
      {"TfmFNData", "Данные"},
      {"TfmFNOFD", "ОФД"},
      {"TfmFNArchive", "Архив ФН"},
      {"TfmRNM", "РНМ"}}},
    {3,
     "ФН чеки (ФФД 1.05-1.2)",
     {{"TfmFNOperation", "Операции ФН"},
      {"TfmFNCheckAttributes", "Атрибуты чека"},
      {"TfmFNTag", "Теги ОФД"},
      {"TfmFNOperation2", "Чек коррекции (ФФД 1.05)"},
      {"TfmFNKTN", "КТ"},
      {"TfmFNKTN2", "КТ 2"},
      {"TfmFNAgent", "Агент"}}},
    {4,
     "Чеки (ФФД 1.0)",
     {{"TfmReceipt", "Регистрация (устаревш.)"},
      {"TfmTestReceipt", "Тестовый чек"},
      {"TfmTestMultiReceipt", "Тестовые чеки"}}},
    {5, "Отчеты", {{"TfmReports", "Отчеты"}}},
    {6,
     "Печать текста",
     {{"TfmPrintText", "Текст"},
      {"TfmPrintHeader", "Клише"},
      {"TfmPrintAttribute", "Реквизиты"},
      {"TfmPrintBuffer", "Буфер"},
      {"TfmPrintOperations", "Операции"},
      {"TfmPrintTest", "Тесты"},
      {"TfmTestEncoding", "Кодировки"}}},
    {7,
     "Печать графики",
     {{"TfmPrintImage", "Изображение"},
      {"TfmPrintImage2", "Изображение из файла"},
      {"TfmPrintBarcode", "Штрихкод"},
      {"TfmPrintBarcodePrinter", "Штрихкод 2"},
      {"TfmPrintLine", "Линия"},
      {"Tfm2DBarcode", "2D штрихкод"},
      {"TfmPDF417", "PDF417"}}},
    {8,
     "Параметры устройства",
     {{"TfmTable", "Таблицы"},
      {"TfmTotalizers", "Регистры"},
      {"TfmCashTotalizer", "Денежные регистры"},
      {"TfmWorkTotalizer", "Операционные регистры"},
      {"TfmFont", "Шрифты"},
      {"TfmWares", "Товары"},
      {"TfmLoader", "Загрузчик"},
      {"TfmNonClearableSumm", "Необнуляемые суммы"},
      {"TfmPrintCheckAttributeParams", "Печать реквизитов"},
      {"TfmMinimizeEF", "Минимизация ЭФ"}}},
    {9,
     "Сервис",
     {{"TfmFirmwareUpdate", "Прошивка"},
      {"TfmDateTime", "Дата и время"},
      {"TfmWriteSerial", "Программирование"},
      {"TfmResetSettings", "Обнуление"},
      {"TfmReadDump", "Дамп"},
      {"TfmCashDrawer", "Денежный ящик"},
      {"TfmSDCard", "SD-карта"},
      {"TfmTaxOfficer", "НИ"},
      {"TfmTaxOfficer2", "НИ 2"},
      {"TfmAuthKey", "Авторизация"},
      {"TfmReboot", "Перезагрузка"}}},
    {10, "БД чеков", {{"TfmDB", "БД чеков"}, {"TfmDBSession", "Контрольная лента"}}},
    {11,
     "Прочее",
     {{"TfmExtendedService", "Расширенное"},
      {"TfmConnectionTest", "Проверка связи"},
      {"TfmLogicDevice", "ЛУ"},
      {"TfmFindDevice", "Поиск устройства"},
      {"TfmPrintServer", "Сервер печати"},
      {"TfmCashControl", "CashControl"},
      {"TfmPresenter", "Презентер"},
      {"TfmIBMPrinter", "Принтер IBM"},
      {"TfmCommand", "Команда"},
      {"TfmCashCore", "CashCore"},
      {"TfmTest", "Тест"},
      {"TfmConnection", "Связь"}}},
    {12, "Tillo", {{"TfmTillo", "Tillo"}}},
};

TEST(PageRegistry, HoldsTheTwelveGroupsInOrderUnderTheirCaptions) {
  const PageRegistry& registry = probexPages();
  // An ASSERT rather than an EXPECT, because the loop below indexes registry[i] and needs the
  // sizes to agree.
  ASSERT_EQ(registry.size(), planned.size());
  for (std::size_t i = 0; i < planned.size(); ++i) {
    EXPECT_EQ(registry[i].number, planned[i].number);
    EXPECT_EQ(registry[i].caption, QString::fromUtf8(planned[i].caption));
  }
}

TEST(PageRegistry, EveryBuiltPageStandsInItsGroupInOrderUnderItsCaption) {
  const PageRegistry& registry = probexPages();
  // Stops here on a size mismatch, because registry[g] below would otherwise run past the end.
  ASSERT_EQ(registry.size(), planned.size());
  for (std::size_t g = 0; g < planned.size(); ++g) {
    SCOPED_TRACE(planned[g].caption);
    // next only moves forward, so pages out of order fail. Example: in group 1, a registry holding
    // TfmFullStatus then TfmDeviceStatus first moves next to 1 and then to 2. TfmDeviceStatus then
    // finds no match from 2 on, so next equals the size, 2, and the ASSERT fails.
    std::size_t next = 0;  // pages before this place in the planned list are passed
    for (const PageEntry& entry : registry[g].pages) {
      SCOPED_TRACE(entry.className.toStdString());
      // Skips planned pages the registry lacks, stopping at the first planned entry with the same
      // class name.
      while (next < planned[g].pages.size() &&
             entry.className != QLatin1String(planned[g].pages[next].className))
        ++next;
      // Reached both for a class that belongs to another group or to none, and for a class out of
      // order.
      ASSERT_LT(next, planned[g].pages.size()) << "not in this group, or out of order";
      EXPECT_EQ(entry.caption, QString::fromUtf8(planned[g].pages[next].caption));
      // Steps past the matched page, so a second copy of the same class in the registry also
      // fails.
      ++next;
    }
  }
}

}  // namespace
