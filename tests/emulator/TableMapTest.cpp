/*
 * Checks the register's table catalogue against a fixed table map, for every model profile. It
 * checks three things: each table number from 1 to one past the last must hold the table the map
 * names there or none; each model parameter for a table a cash core moves must give that model's
 * own number; and each mapped field address must land on the field meant, by its meaning or else
 * by its name. mappedTable reads the map from two arrays and consults the cash-core differences
 * before the printing-register list. appliesTo decides which mappedFields entries each model is
 * checked against.
 */
#include "DriverPolicy.h"
#include "ModelParams.h"
#include "ModelProfile.h"
#include "RegisterTables.h"
#include "TableSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// The programs address the register's tables and fields through the table map; these tests
// hold the register's catalogue to it, so that a program never reads a field it did not mean.
namespace {

using register_tables::CashCoreTable;
using register_tables::FieldRef;
using register_tables::Table;

// Turns a null-terminated UTF-16 name into a std::string so gtest compares and prints text;
// EXPECT_EQ on the raw char16_t pointers would compare addresses instead.
std::string utf8Name(const char16_t* name) { return QString::fromUtf16(name).toStdString(); }

// One entry of the map: a table number and the name the model's table at that number must carry.
struct MappedTable {
  std::int32_t number;
  const char16_t* name;  // nullptr: the model keeps no table there
};

// Every table of a printing register, by the map's number.
const MappedTable printingRegisterTables[] = {
    {Table::CashRegister, u"Тип и режим кассы"},
    {Table::Operators, u"Кассиры и администраторы"},
    {Table::PaymentTypes, u"Типы оплаты"},
    {Table::ReceiptTexts, u"Клише и рекламный текст"},
    {Table::TaxRates, u"Налоговые ставки"},
    {Table::Departments, u"Отделы"},
    {Table::Printer, u"Настройки принтера"},
    {Table::DocumentFonts, u"Шрифты документов"},
    {Table::CashDrawer, u"Денежный ящик"},
    {Table::Service, u"Сервисные параметры"},
    {Table::Reports, u"Параметры отчетов"},
    {Table::NonFiscalDocuments, u"Нефискальные документы"},
    {Table::MemoryCard, u"Карта памяти"},
    {Table::UpgradeBoard, u"Устройство модернизации"},
    {Table::Wireless, u"Беспроводная сеть"},
    {Table::Network, u"Сетевые параметры"},
    {Table::Regional, u"Региональные настройки"},
    {Table::FiscalStorage, u"Фискальный накопитель"},
    {Table::OfdLink, u"Параметры ОФД"},
    {Table::OfdExchange, u"Состояние обмена с ОФД"},
    {Table::NetworkServer, u"Сетевой обмен"},
    {Table::WiFiAddress, u"Адрес в сети WiFi"},
    {Table::SoftwareUpdate, u"Обновление ПО"},
    {Table::Automat, u"Автомат"},
};

// Where a cash core differs; at every other number it keeps a printing register's table.
const MappedTable cashCoreDifferences[] = {
    {CashCoreTable::Parameters, u"Параметры кассового ядра"},
    {CashCoreTable::FiscalStorage, u"Фискальный накопитель"},
    {CashCoreTable::Automat, u"Автомат"},
    {Table::Automat, nullptr},
};

// The table the map says a model keeps at the number; none when the map does not say.
std::optional<MappedTable> mappedTable(const ModelProfile& model, std::int32_t number) {
  // One predicate serves both arrays, since each is searched by table number alone.
  const auto numbered = [number](const MappedTable& table) { return table.number == number; };
  // Differences are searched first so they override the printing entry at the same number; for
  // example Table::Automat appears there with nullptr, which hides the printing register's Automat
  // entry and means a cash core must keep no table at that number.
  if (model.cashCore)
    if (const auto* differs = std::ranges::find_if(cashCoreDifferences, numbered);
        differs != std::end(cashCoreDifferences))
      return *differs;
  // Printing models always land here, and so does a cash core at any number the differences do not
  // list.
  if (const auto* table = std::ranges::find_if(printingRegisterTables, numbered);
      table != std::end(printingRegisterTables))
    return *table;
  // A number neither array lists, such as one past the last table, is one the map says nothing
  // about.
  return std::nullopt;
}

TEST(TableMap, EveryModelKeepsEachTableWhereTheMapSays) {
  for (const ModelProfile& model : modelProfiles()) {
    SCOPED_TRACE(utf8Name(model.id));
    // Numbers run one past the model's table count, so a model with 24 tables is probed at 1 to 25
    // and the catalogue must answer nothing at 25 unless the map names a table there.
    const int lastTable = int(model.tables.tables.size());
    for (int number = 1; number <= lastTable + 1; ++number) {
      SCOPED_TRACE(number);
      const std::optional<MappedTable> mapped = mappedTable(model, number);
      const TableSchema* table = tableAt(model.tables, number);
      // Where the map is silent the catalogue must be empty too, so a table added to the catalogue
      // without a map entry fails here.
      if (!mapped) {
        EXPECT_EQ(table, nullptr) << "a table the map does not name";
        continue;
      }
      // A null name is the map's mark for a number where this kind of model deliberately keeps no
      // table.
      if (mapped->name == nullptr) {
        EXPECT_EQ(table, nullptr) << "a table where the model keeps none";
        continue;
      }
      // ASSERT returns from the whole test body, so a missing table also ends the checks of every
      // remaining model; it guards the dereference on the next line.
      ASSERT_NE(table, nullptr) << "no table where the map has one";
      EXPECT_EQ(utf8Name(table->name), utf8Name(mapped->name));
    }
  }
}

// Programs ask a model parameter for the number of the tables a cash core moves; the
// parameter must name, on every model, the table a printing register keeps at the map's
// number.
TEST(TableMap, TheModelParametersProgramsAskGiveTheModelsOwnNumber) {
  for (const ModelProfile& model : modelProfiles()) {
    SCOPED_TRACE(utf8Name(model.id));
    // Each ModelTables entry pairs a printing-register table number with the name of the model
    // parameter programs ask for that table's number.
    for (const ModelTable& moved : ModelTables) {
      SCOPED_TRACE(moved.table);
      const ModelParam* param = findModelParam(moved.modelParam);
      ASSERT_NE(param, nullptr);
      // The table meant is always resolved on the printing register's layout, whatever the model;
      // the next line then asks where this model's own layout keeps that same schema and requires
      // the parameter's value to equal it.
      const TableSchema* meant = tableAt(layouts::printerRegister, moved.table);
      ASSERT_NE(meant, nullptr);
      EXPECT_EQ(valueToInt(param->value(model)), tableNumberOf(model.tables, *meant));
    }
  }
}

// Which kind of model a mapped field is checked on; Both covers printing registers and cash cores
// alike.
enum class OnModels { Printing, CashCore, Both };

// A field address programs use, with the way its identity is checked: by meaning when one is
// given, otherwise by display name.
struct MappedField {
  FieldRef at;
  OnModels models;
  // The field the map means: by the name the register knows it by, else by its own name.
  NamedField meaning;
  // The display name compared when meaning is NamedField::None; nullptr in entries that are
  // checked by meaning instead.
  const char16_t* name;
};

// Entries with a NamedField meaning are checked only by that meaning, so their display names may
// change freely; entries with None must match their display name exactly.
const MappedField mappedFields[] = {
    {register_tables::ReceiptFormat, OnModels::Both, NamedField::None, u"Формат печати чека"},
    {register_tables::DocumentPattern, OnModels::Both, NamedField::None,
     u"Шаблон печати документов"},
    {register_tables::OperatorName, OnModels::Both, NamedField::OperatorName, nullptr},
    {register_tables::TaxName, OnModels::Both, NamedField::TaxName, nullptr},
    {register_tables::ClicheFont, OnModels::Both, NamedField::None, u"Шрифт клише"},
    {register_tables::TotalFont, OnModels::Both, NamedField::None, u"Шрифт итога"},
    {register_tables::QrCaptionFont, OnModels::Both, NamedField::None, u"Шрифт подписи QR-кода"},
    {register_tables::NarrowTape, OnModels::Both, NamedField::None, u"Узкая лента"},
    {register_tables::StorageTimeout, OnModels::Both, NamedField::None, u"Таймаут ответа ФН, с"},
    {register_tables::ReceiptSensor, OnModels::Both, NamedField::None,
     u"Чувствительность датчика чековой ленты"},
    {register_tables::StorageFaultBypass, OnModels::Both, NamedField::None, u"Обход ошибки ФН"},
    {register_tables::LogOutput, OnModels::Both, NamedField::None,
     u"Журналирование (0 нет, 1 порт, 2 сеть, 3 SD)"},
    {register_tables::UpgradeBoardLink, OnModels::Both, NamedField::UpgradeBoardLink, nullptr},
    {register_tables::Addressing, OnModels::Both, NamedField::StaticAddressing, nullptr},
    {register_tables::DhcpState, OnModels::Both, NamedField::DhcpState, nullptr},
    {register_tables::IpAddress, OnModels::Both, NamedField::AddressFirstOctet, nullptr},
    {register_tables::Gateway, OnModels::Both, NamedField::None, u"Шлюз, байт 1"},
    {register_tables::NetworkMask, OnModels::Both, NamedField::None, u"Маска подсети, байт 1"},
    {register_tables::Dns, OnModels::Both, NamedField::None, u"DNS-сервер, байт 1"},
    {register_tables::Socks5Client, OnModels::Both, NamedField::None, u"Клиент Socks5"},
    {register_tables::Socks5Server, OnModels::Both, NamedField::None, u"Сервер Socks5, байт 1"},
    {register_tables::Socks5Port, OnModels::Both, NamedField::None, u"Порт Socks5"},
    {register_tables::RegistrationFormat, OnModels::Both, NamedField::None,
     u"Формат документов при регистрации"},
    {register_tables::PrintedUserDetails, OnModels::Both, NamedField::None,
     u"Печать реквизитов пользователя (биты)"},
    {register_tables::FormatVersion, OnModels::Both, NamedField::FormatVersion, nullptr},
    {register_tables::ReceiptPrintForm, OnModels::Both, NamedField::None, u"Форма печати чека"},
    {register_tables::ElectronicFormBits, OnModels::Both, NamedField::None,
     u"Минимизация электронной формы (биты)"},
    {register_tables::ReportPrintForm, OnModels::Both, NamedField::None, u"Форма печати отчетов"},
    {register_tables::TimeZone, OnModels::Both, NamedField::None, u"Часовая зона места расчетов"},
    {register_tables::RegisterSerial, OnModels::Printing, NamedField::RegisterSerial, nullptr},
    {register_tables::Inn, OnModels::Printing, NamedField::Inn, nullptr},
    {register_tables::RegistrationNumber, OnModels::Printing, NamedField::RegistrationNumber,
     nullptr},
    {register_tables::StorageSerial, OnModels::Printing, NamedField::StorageSerial, nullptr},
    {register_tables::UserName, OnModels::Printing, NamedField::UserName, nullptr},
    {register_tables::Cashier, OnModels::Printing, NamedField::Cashier, nullptr},
    {register_tables::SettlementAddress, OnModels::Printing, NamedField::Address, nullptr},
    {register_tables::OfdName, OnModels::Printing, NamedField::OfdName, nullptr},
    {register_tables::OfdSite, OnModels::Printing, NamedField::None, u"Адрес сайта ОФД"},
    {register_tables::OfdInn, OnModels::Printing, NamedField::OfdInn, nullptr},
    {register_tables::TaxAuthoritySite, OnModels::Printing, NamedField::TaxAuthoritySite, nullptr},
    {register_tables::SettlementPlace, OnModels::Printing, NamedField::Place, nullptr},
    {register_tables::SenderEmail, OnModels::Printing, NamedField::SenderEmail, nullptr},
    {register_tables::AgentFlags, OnModels::Printing, NamedField::None, u"Признаки агента"},
    {register_tables::WorkModesEx, OnModels::Printing, NamedField::WorkModesEx, nullptr},
    {register_tables::ChangeReasons, OnModels::Printing, NamedField::ChangeReasons, nullptr},
    {register_tables::OfdServer, OnModels::Both, NamedField::OfdServer, nullptr},
    {register_tables::OfdPort, OnModels::Both, NamedField::OfdPort, nullptr},
    {register_tables::KmServer, OnModels::Both, NamedField::None, u"Сервер ОИСМ"},
    {register_tables::KmPort, OnModels::Both, NamedField::None, u"Порт ОИСМ"},
    {register_tables::OfdAnswerError, OnModels::Both, NamedField::ExchangeAnswerError, nullptr},
    {register_tables::OfdAnswerCode, OnModels::Both, NamedField::ExchangeAnswerCode, nullptr},
    {register_tables::NewestExchangeLogLine, OnModels::Both, NamedField::FirstExchangeLogLine,
     nullptr},
    {register_tables::OldestExchangeLogLine, OnModels::Both, NamedField::LastExchangeLogLine,
     nullptr},
    {register_tables::OfdOverNetwork, OnModels::Both, NamedField::None,
     u"Обмен с ОФД через сеть ККТ"},
    {register_tables::ServerPort, OnModels::Both, NamedField::ServerPort, nullptr},
    {register_tables::NetworkInterface, OnModels::Both, NamedField::None,
     u"Интерфейс (0 Ethernet, 1 WiFi)"},
    {register_tables::WiFiName, OnModels::Both, NamedField::None, u"Имя сети WiFi"},
    {register_tables::WiFiPassword, OnModels::Both, NamedField::None, u"Пароль сети WiFi"},
    {register_tables::Rndis, OnModels::Both, NamedField::None, u"Сеть по USB (RNDIS)"},
    {register_tables::WiFiAddressing, OnModels::Both, NamedField::None, u"Статический IP-адрес"},
    {register_tables::WiFiIpAddress, OnModels::Both, NamedField::None, u"IP-адрес"},
    {register_tables::WiFiMask, OnModels::Both, NamedField::None, u"Маска подсети"},
    {register_tables::WiFiGateway, OnModels::Both, NamedField::None, u"Шлюз"},
    {register_tables::WiFiDns, OnModels::Both, NamedField::None, u"DNS-сервер"},
    {register_tables::AutomatNumber, OnModels::Printing, NamedField::AutomatNumber, nullptr},
    {register_tables::CashCoreFormatVersion, OnModels::CashCore, NamedField::CashCoreFormatVersion,
     nullptr},
    {register_tables::CashCoreRegistrationFormat, OnModels::CashCore,
     NamedField::CashCoreRegistrationFormat, nullptr},
    {register_tables::CashCoreInAutomat, OnModels::CashCore, NamedField::None,
     u"Кассовое ядро в автомате"},
};

// Compares whether the entry is for cash cores with whether the model is one; Printing on a cash
// core gives (false == true), so the entry is skipped there.
bool appliesTo(const ModelProfile& model, OnModels models) {
  return models == OnModels::Both || (models == OnModels::CashCore) == model.cashCore;
}

// The fiscal storage and automat tables stand elsewhere on a cash core, but they are the
// printing register's tables: their fields are held at the printing register's numbers.
TEST(TableMap, EachFieldTheMapNamesIsTheOneMeant) {
  for (const ModelProfile& model : modelProfiles()) {
    SCOPED_TRACE(utf8Name(model.id));
    for (const MappedField& mapped : mappedFields) {
      if (!appliesTo(model, mapped.models)) continue;
      // The trace shows the address as table/field, so a failure names the mapped address rather
      // than only the model.
      SCOPED_TRACE(std::to_string(mapped.at.table) + "/" + std::to_string(mapped.at.field));
      // The same table number is looked up on every model, which is why the fiscal storage and
      // automat fields must sit at the printing register's numbers even on a cash core.
      const TableSchema* table = tableAt(model.tables, mapped.at.table);
      ASSERT_NE(table, nullptr);
      // Field numbers are 1-based; both bounds are asserted before the index on the next line so a
      // bad mapping fails instead of reading past the vector.
      ASSERT_GE(mapped.at.field, 1);
      ASSERT_LE(mapped.at.field, int(table->fields.size()));
      const FieldSchema& field = table->fields[std::size_t(mapped.at.field - 1)];
      // A named meaning takes precedence; the display name is compared only for fields that have
      // no meaning.
      if (mapped.meaning != NamedField::None)
        EXPECT_EQ(field.meaning, mapped.meaning);
      else
        EXPECT_EQ(utf8Name(field.name), utf8Name(mapped.name));
    }
  }
}

}  // namespace
