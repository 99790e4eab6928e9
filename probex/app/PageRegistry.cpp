/*
 * Holds the program's page table and names pages after it. On its first call, probexPages builds
 * one static list of numbered groups, each with its pages in tab order. Every entry pairs a class
 * name, a Russian caption and createPage for that class. nameAsRegistered gives a page the object
 * name and window title of an entry. The entry is either given, or found as the one whose class
 * name equals the page's own meta-object class name.
 */
#include "PageRegistry.h"

#include "Tfm2DBarcode.h"
#include "TfmAuthKey.h"
#include "TfmCashControl.h"
#include "TfmCashCore.h"
#include "TfmCashDrawer.h"
#include "TfmCashTotalizer.h"
#include "TfmCommand.h"
#include "TfmConnection.h"
#include "TfmConnectionTest.h"
#include "TfmDB.h"
#include "TfmDBSession.h"
#include "TfmDateTime.h"
#include "TfmDeviceStatus.h"
#include "TfmExtendedService.h"
#include "TfmFN.h"
#include "TfmFNAgent.h"
#include "TfmFNArchive.h"
#include "TfmFNCheckAttributes.h"
#include "TfmFNData.h"
#include "TfmFNFiscalization.h"
#include "TfmFNKTN.h"
#include "TfmFNKTN2.h"
#include "TfmFNOFD.h"
#include "TfmFNOperation.h"
#include "TfmFNOperation2.h"
#include "TfmFNTag.h"
#include "TfmFindDevice.h"
#include "TfmFirmwareUpdate.h"
#include "TfmFont.h"
#include "TfmFullStatus.h"
#include "TfmIBMPrinter.h"
#include "TfmLoader.h"
#include "TfmLogicDevice.h"
#include "TfmMinimizeEF.h"
#include "TfmNonClearableSumm.h"
#include "TfmPDF417.h"
#include "TfmPresenter.h"
#include "TfmPrintAttribute.h"
#include "TfmPrintBarcode.h"
#include "TfmPrintBarcodePrinter.h"
#include "TfmPrintBuffer.h"
#include "TfmPrintCheckAttributeParams.h"
#include "TfmPrintHeader.h"
#include "TfmPrintImage.h"
#include "TfmPrintImage2.h"
#include "TfmPrintLine.h"
#include "TfmPrintOperations.h"
#include "TfmPrintServer.h"
#include "TfmPrintTest.h"
#include "TfmPrintText.h"
#include "TfmRNM.h"
#include "TfmReadDump.h"
#include "TfmReboot.h"
#include "TfmReceipt.h"
#include "TfmReports.h"
#include "TfmResetSettings.h"
#include "TfmSDCard.h"
#include "TfmTable.h"
#include "TfmTaxOfficer.h"
#include "TfmTaxOfficer2.h"
#include "TfmTest.h"
#include "TfmTillo.h"
#include "TfmTestEncoding.h"
#include "TfmTestMultiReceipt.h"
#include "TfmTestReceipt.h"
#include "TfmTotalizers.h"
#include "TfmWares.h"
#include "TfmWorkTotalizer.h"
#include "TfmWriteSerial.h"

// Names the page from the given entry; the entry's class is not compared with the page's class.
void nameAsRegistered(TPage& page, const PageEntry& entry) {
  const QString& className = entry.className;
  // The object name is the class name without one leading T: "TfmDeviceStatus" becomes
  // "fmDeviceStatus", while a name that does not start with T stays whole.
  page.setObjectName(className.startsWith(QLatin1Char('T')) ? className.mid(1) : className);
  // The title is the caption as registered, in Russian; it is not translated here.
  page.setWindowTitle(entry.caption);
}

// Looks through every group for the page's class. A page whose class has no entry keeps its names
// unchanged.
void nameAsRegistered(TPage& page) {
  // The meta-object gives the most derived class declared with Q_OBJECT, so the registered
  // className must be spelled exactly as that class name.
  const QString className = QString::fromLatin1(page.metaObject()->className());
  // The first entry with that class name wins if the name appears twice.
  for (const PageGroup& group : probexPages())
    for (const PageEntry& entry : group.pages)
      if (entry.className == className) return nameAsRegistered(page, entry);
}

// A page joins the program with one row in its group, in tab order:
//   {"TfmDeviceStatus", "Запросы", createPage<TfmDeviceStatus>},
const PageRegistry& probexPages() {
  // Built once on the first call and kept for the rest of the run; the language runs this
  // initialization only once even when several threads call at the same time. Group numbers run
  // from 1 to 12 in window order, and pageListing prints them. Each row's class name text must
  // equal the class given to createPage in the same row, since nameAsRegistered(page) finds
  // entries by the runtime class name.
  static const PageRegistry registry = {
      {1,
       "Состояние",
       {
           {"TfmDeviceStatus", "Запросы", createPage<TfmDeviceStatus>},
           {"TfmFullStatus", "Полное состояние", createPage<TfmFullStatus>},
       }},
      {2,
       "ФН сервис",
       {
           {"TfmFN", "Состояние ФН", createPage<TfmFN>},
           {"TfmFNFiscalization", "Фискализация ФН", createPage<TfmFNFiscalization>},
           {"TfmFNData", "Данные", createPage<TfmFNData>},
           {"TfmFNOFD", "ОФД", createPage<TfmFNOFD>},
           {"TfmFNArchive", "Архив ФН", createPage<TfmFNArchive>},
           {"TfmRNM", "РНМ", createPage<TfmRNM>},
       }},
      {3,
       "ФН чеки (ФФД 1.05-1.2)",
       {
           {"TfmFNOperation", "Операции ФН", createPage<TfmFNOperation>},
           {"TfmFNCheckAttributes", "Атрибуты чека", createPage<TfmFNCheckAttributes>},
           {"TfmFNTag", "Теги ОФД", createPage<TfmFNTag>},
           {"TfmFNOperation2", "Чек коррекции (ФФД 1.05)", createPage<TfmFNOperation2>},
           {"TfmFNKTN", "КТ", createPage<TfmFNKTN>},
           {"TfmFNKTN2", "КТ 2", createPage<TfmFNKTN2>},
           {"TfmFNAgent", "Агент", createPage<TfmFNAgent>},
       }},
      {4,
       "Чеки (ФФД 1.0)",
       {
           {"TfmReceipt", "Регистрация (устаревш.)", createPage<TfmReceipt>},
           {"TfmTestReceipt", "Тестовый чек", createPage<TfmTestReceipt>},
           {"TfmTestMultiReceipt", "Тестовые чеки", createPage<TfmTestMultiReceipt>},
       }},
      {5,
       "Отчеты",
       {
           {"TfmReports", "Отчеты", createPage<TfmReports>},
       }},
      {6,
       "Печать текста",
       {
           {"TfmPrintText", "Текст", createPage<TfmPrintText>},
           {"TfmPrintHeader", "Клише", createPage<TfmPrintHeader>},
           {"TfmPrintAttribute", "Реквизиты", createPage<TfmPrintAttribute>},
           {"TfmPrintBuffer", "Буфер", createPage<TfmPrintBuffer>},
           {"TfmPrintOperations", "Операции", createPage<TfmPrintOperations>},
           {"TfmPrintTest", "Тесты", createPage<TfmPrintTest>},
           {"TfmTestEncoding", "Кодировки", createPage<TfmTestEncoding>},
       }},
      {7,
       "Печать графики",
       {
           {"TfmPrintImage", "Изображение", createPage<TfmPrintImage>},
           {"TfmPrintImage2", "Изображение из файла", createPage<TfmPrintImage2>},
           {"TfmPrintBarcode", "Штрихкод", createPage<TfmPrintBarcode>},
           {"TfmPrintBarcodePrinter", "Штрихкод 2", createPage<TfmPrintBarcodePrinter>},
           {"TfmPrintLine", "Линия", createPage<TfmPrintLine>},
           {"Tfm2DBarcode", "2D штрихкод", createPage<Tfm2DBarcode>},
           {"TfmPDF417", "PDF417", createPage<TfmPDF417>},
       }},
      {8,
       "Параметры устройства",
       {
           {"TfmTable", "Таблицы", createPage<TfmTable>},
           {"TfmTotalizers", "Регистры", createPage<TfmTotalizers>},
           {"TfmCashTotalizer", "Денежные регистры", createPage<TfmCashTotalizer>},
           {"TfmWorkTotalizer", "Операционные регистры", createPage<TfmWorkTotalizer>},
           {"TfmFont", "Шрифты", createPage<TfmFont>},
           {"TfmWares", "Товары", createPage<TfmWares>},
           {"TfmLoader", "Загрузчик", createPage<TfmLoader>},
           {"TfmNonClearableSumm", "Необнуляемые суммы", createPage<TfmNonClearableSumm>},
           {"TfmPrintCheckAttributeParams", "Печать реквизитов",
            createPage<TfmPrintCheckAttributeParams>},
           {"TfmMinimizeEF", "Минимизация ЭФ", createPage<TfmMinimizeEF>},
       }},
      {9,
       "Сервис",
       {
           {"TfmFirmwareUpdate", "Прошивка", createPage<TfmFirmwareUpdate>},
           {"TfmDateTime", "Дата и время", createPage<TfmDateTime>},
           {"TfmWriteSerial", "Программирование", createPage<TfmWriteSerial>},
           {"TfmResetSettings", "Обнуление", createPage<TfmResetSettings>},
           {"TfmReadDump", "Дамп", createPage<TfmReadDump>},
           {"TfmCashDrawer", "Денежный ящик", createPage<TfmCashDrawer>},
           {"TfmSDCard", "SD-карта", createPage<TfmSDCard>},
           {"TfmTaxOfficer", "НИ", createPage<TfmTaxOfficer>},
           {"TfmTaxOfficer2", "НИ 2", createPage<TfmTaxOfficer2>},
           {"TfmAuthKey", "Авторизация", createPage<TfmAuthKey>},
           {"TfmReboot", "Перезагрузка", createPage<TfmReboot>},
       }},
      {10,
       "БД чеков",
       {
           {"TfmDB", "БД чеков", createPage<TfmDB>},
           {"TfmDBSession", "Контрольная лента", createPage<TfmDBSession>},
       }},
      {11,
       "Прочее",
       {
           {"TfmExtendedService", "Расширенное", createPage<TfmExtendedService>},
           {"TfmConnectionTest", "Проверка связи", createPage<TfmConnectionTest>},
           {"TfmLogicDevice", "ЛУ", createPage<TfmLogicDevice>},
           {"TfmFindDevice", "Поиск устройства", createPage<TfmFindDevice>},
           {"TfmPrintServer", "Сервер печати", createPage<TfmPrintServer>},
           {"TfmCashControl", "CashControl", createPage<TfmCashControl>},
           {"TfmPresenter", "Презентер", createPage<TfmPresenter>},
           {"TfmIBMPrinter", "Принтер IBM", createPage<TfmIBMPrinter>},
           {"TfmCommand", "Команда", createPage<TfmCommand>},
           {"TfmCashCore", "CashCore", createPage<TfmCashCore>},
           {"TfmTest", "Тест", createPage<TfmTest>},
           {"TfmConnection", "Связь", createPage<TfmConnection>},
       }},
      {12,
       "Tillo",
       {
           {"TfmTillo", "Tillo", createPage<TfmTillo>},
       }},
  };
  // A reference to the one static table, valid for the whole run, so every caller sees the same
  // groups and pages.
  return registry;
}
