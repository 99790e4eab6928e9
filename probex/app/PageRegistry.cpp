#include "PageRegistry.h"

#include "TfmCashControl.h"
#include "TfmCashCore.h"
#include "TfmCashDrawer.h"
#include "TfmCashTotalizer.h"
#include "TfmConnection.h"
#include "TfmConnectionTest.h"
#include "TfmDateTime.h"
#include "TfmDeviceStatus.h"
#include "TfmFNAgent.h"
#include "TfmFNCheckAttributes.h"
#include "TfmFNOperation2.h"
#include "TfmFNTag.h"
#include "TfmFindDevice.h"
#include "TfmFullStatus.h"
#include "TfmLogicDevice.h"
#include "TfmPrintCheckAttributeParams.h"
#include "TfmReboot.h"
#include "TfmReceipt.h"
#include "TfmReports.h"
#include "TfmResetSettings.h"
#include "TfmTest.h"
#include "TfmTotalizers.h"
#include "TfmWorkTotalizer.h"

void nameAsRegistered(TPage& page, const PageEntry& entry) {
  const QString& className = entry.className;
  page.setObjectName(className.startsWith(QLatin1Char('T')) ? className.mid(1) : className);
  page.setWindowTitle(entry.caption);
}

void nameAsRegistered(TPage& page) {
  const QString className = QString::fromLatin1(page.metaObject()->className());
  for (const PageGroup& group : probexPages())
    for (const PageEntry& entry : group.pages)
      if (entry.className == className) return nameAsRegistered(page, entry);
}

// A page joins the program with one row in its group, in tab order:
//   {"TfmDeviceStatus", "Запросы", createPage<TfmDeviceStatus>},
const PageRegistry& probexPages() {
  static const PageRegistry registry = {
      {1,
       "Состояние",
       {
           {"TfmDeviceStatus", "Запросы", createPage<TfmDeviceStatus>},
           {"TfmFullStatus", "Полное состояние", createPage<TfmFullStatus>},
       }},
      {2, "ФН сервис", {}},
      {3,
       "ФН чеки (ФФД 1.05-1.2)",
       {
           {"TfmFNCheckAttributes", "Атрибуты чека", createPage<TfmFNCheckAttributes>},
           {"TfmFNTag", "Теги ОФД", createPage<TfmFNTag>},
           {"TfmFNOperation2", "Чек коррекции (ФФД 1.05)", createPage<TfmFNOperation2>},
           {"TfmFNAgent", "Агент", createPage<TfmFNAgent>},
       }},
      {4,
       "Чеки (ФФД 1.0)",
       {
           {"TfmReceipt", "Регистрация (устаревш.)", createPage<TfmReceipt>},
       }},
      {5,
       "Отчеты",
       {
           {"TfmReports", "Отчеты", createPage<TfmReports>},
       }},
      {6, "Печать текста", {}},
      {7, "Печать графики", {}},
      {8,
       "Параметры устройства",
       {
           {"TfmTotalizers", "Регистры", createPage<TfmTotalizers>},
           {"TfmCashTotalizer", "Денежные регистры", createPage<TfmCashTotalizer>},
           {"TfmWorkTotalizer", "Операционные регистры", createPage<TfmWorkTotalizer>},
           {"TfmPrintCheckAttributeParams", "Печать реквизитов",
            createPage<TfmPrintCheckAttributeParams>},
       }},
      {9,
       "Сервис",
       {
           {"TfmDateTime", "Дата и время", createPage<TfmDateTime>},
           {"TfmResetSettings", "Обнуление", createPage<TfmResetSettings>},
           {"TfmCashDrawer", "Денежный ящик", createPage<TfmCashDrawer>},
           {"TfmReboot", "Перезагрузка", createPage<TfmReboot>},
       }},
      {10, "БД чеков", {}},
      {11,
       "Прочее",
       {
           {"TfmConnectionTest", "Проверка связи", createPage<TfmConnectionTest>},
           {"TfmLogicDevice", "ЛУ", createPage<TfmLogicDevice>},
           {"TfmFindDevice", "Поиск устройства", createPage<TfmFindDevice>},
           {"TfmCashControl", "CashControl", createPage<TfmCashControl>},
           {"TfmCashCore", "CashCore", createPage<TfmCashCore>},
           {"TfmTest", "Тест", createPage<TfmTest>},
           {"TfmConnection", "Связь", createPage<TfmConnection>},
       }},
      {12, "Tillo", {}},
  };
  return registry;
}
