/*
 * The model parameters a driver can read. Each entry pairs a number and a description with a
 * function that computes the value from a ModelProfile. The always and number templates give fixed
 * values; the other functions read profile fields or table layouts. modelParams hands out the
 * table in order, and findModelParam looks one up by number; the graphics commands read parameter
 * 53 through it.
 */
#include "ModelParams.h"

#include "ModelProfile.h"
#include "PrinterFonts.h"
#include "RegisterTables.h"
#include "TableSchema.h"

#include <algorithm>

namespace {

using Profile = const ModelProfile&;

// The same flag for every profile.
template <bool Flag>
DriverValue always(Profile) {
  return Flag;
}

// The same number for every profile.
template <std::int32_t Number>
DriverValue number(Profile) {
  return Number;
}

DriverValue hasJournal(Profile p) { return p.hasJournal; }
DriverValue hasPresenter(Profile p) { return p.presenter; }
DriverValue hasSlipStation(Profile p) { return p.slipStation; }
// Pictures take the same flags as text: the slip station and the delayed print.
DriverValue graphicsTakePrintFlags(Profile p) { return p.slipStation || p.delayedPrint; }

// Integer division of the paper's dots by the font's character width: 384 dots with a 12-dot
// character give 32. Fonts 1 and 2 are expected to be found.
std::int32_t charsPerLine(Profile p, int font) { return p.printWidth / findFont(font)->charWidth; }

// The count follows the operator table.
DriverValue operatorCount(Profile p) { return std::int32_t(rowCount(p, tables::operators)); }

// What the system administrator's row, the operator table's last, holds when new.
DriverValue systemAdministratorPassword(Profile p) {
  // The row count serves as the row asked for, picking the operator table's last row.
  const int rows = rowCount(p, tables::operators);
  const int password = fieldOf(NamedField::OperatorPassword).number;
  // The default must be held as an int64, since std::get throws for any other alternative; it is
  // then narrowed to 32 bits.
  return std::int32_t(
      std::get<std::int64_t>(defaultFieldValue(tables::operators, rows, rows, password)));
}

// Numbered entries ascend but skip numbers (33, 43, 56, 58 to 70). readModelParam reads by
// position, so inserting an entry moves the index of every later one. findModelParam takes the
// first match, so a repeated number would hide the later entry. Parameter 53 (256) limits the
// graphics load commands, and 55 gives the paper width in bytes (384 dots give 48).
const ModelParam params[] = {
    {1, u"Датчик контрольной ленты", hasJournal},
    {2, u"Оптический датчик контрольной ленты", hasJournal},
    {3, u"Датчик рычага контрольной ленты", hasJournal},
    {4, u"Датчик чековой ленты", always<true>},
    {5, u"Оптический датчик чековой ленты", always<true>},
    {6, u"Датчик рычага чековой ленты", always<true>},
    {7, u"Верхний датчик подкладного документа", hasSlipStation},
    {8, u"Нижний датчик подкладного документа", hasSlipStation},
    {9, u"Датчик крышки корпуса", always<true>},
    {10, u"Датчик заполнения ЭКЛЗ", always<false>},
    {11, u"Начисление налогов", always<true>},
    {12, u"Поле начисления налогов в таблице 1", number<11>},
    {13, u"Денежный ящик как презентер", always<false>},
    {14, u"Датчик денежного ящика", always<true>},
    {15, u"Датчик бумаги на входе презентера", hasPresenter},
    {16, u"Датчик бумаги на выходе презентера", hasPresenter},
    {17, u"Презентер", hasPresenter},
    {18, u"Команды презентера", hasPresenter},
    {19, u"Купюроприемник", always<false>},
    {20, u"Подкладной документ", hasSlipStation},
    {21, u"Нефискальные документы", always<true>},
    {22, u"Контрольная лента", hasJournal},
    {23, u"Клавиатура налогового инспектора", always<false>},
    {24, u"Символов в строке шрифта 1",
     [](Profile p) -> DriverValue { return charsPerLine(p, 1); }},
    {25, u"Символов в строке шрифта 2",
     [](Profile p) -> DriverValue { return charsPerLine(p, 2); }},
    {26, u"Перестановка байтов графической линии", always<false>},
    {27, u"Первая линия графики", number<1>},
    {28, u"Кассовое ядро", [](Profile p) -> DriverValue { return p.cashCore; }},
    {29, u"Цифр в ИНН", number<12>},
    {30, u"Цифр в регистрационном номере", number<10>},
    {31, u"Кассиров и администраторов", operatorCount},
    {32, u"Идентификатор модели", [](Profile p) -> DriverValue { return std::int32_t(p.modelId); }},
    {34, u"Электронный журнал", always<false>},
    {35, u"Отрезчик", [](Profile p) -> DriverValue { return p.hasCutter; }},
    {36, u"Пароль налогового инспектора по умолчанию", number<0>},
    {37, u"Пароль системного администратора по умолчанию", systemAdministratorPassword},
    {38, u"Цифр в длинном регистрационном номере", number<16>},
    {39, u"Цифр в длинном заводском номере", number<20>},
    {40, u"Блокировка по паролю налогового инспектора",
     [](Profile p) -> DriverValue { return p.fiscalMemory; }},
    {41, u"Ведущие нули в ИНН", always<true>},
    {42, u"Ведущие нули в регистрационном номере", always<true>},
    {44, u"Альтернативный протокол", always<false>},
    {45, u"Перенос нефискальной строки", always<true>},
    {46, u"Перенос нефискальной строки шрифтом", always<true>},
    {47, u"Перенос фискальной строки", always<false>},
    {48, u"Перенос фискальной строки шрифтом", always<false>},
    {49, u"Старший кассир", always<true>},
    {50, u"Результат последней печати", always<true>},
    {51, u"Загрузка графики блоками", [](Profile p) -> DriverValue { return p.blockGraphics; }},
    {52, u"Описания ошибок", always<true>},
    {53, u"Наибольшая длина команды, байт", number<256>},
    {54, u"Флаги печати графики", graphicsTakePrintFlags},
    {55, u"Наибольшая ширина линии, байт",
     [](Profile p) -> DriverValue { return std::int32_t(p.printWidth / 8); }},
    {57, u"СКНО", always<false>},
    {71, u"Фискальный накопитель", always<true>},
    {register_tables::TableNumberParam::FiscalStorage, u"Номер таблицы фискального накопителя",
     [](Profile p) -> DriverValue {
       // The number this profile's table layout gives the table.
       return std::int32_t(tableNumberOf(p.tables, tables::fiscalStorage));
     }},
    {register_tables::TableNumberParam::OfdLink, u"Номер таблицы ОФД",
     [](Profile p) -> DriverValue {
       return std::int32_t(tableNumberOf(p.tables, tables::ofdLink));
     }},
    {register_tables::TableNumberParam::Automat, u"Номер таблицы автомата",
     [](Profile p) -> DriverValue {
       return std::int32_t(tableNumberOf(p.tables, tables::automat));
     }},
};

}  // namespace

std::span<const ModelParam> modelParams() { return params; }

// Linear search by number; null for a number not in the table.
const ModelParam* findModelParam(int number) {
  const auto found = std::ranges::find(params, number, &ModelParam::number);
  return found == std::end(params) ? nullptr : &*found;
}
