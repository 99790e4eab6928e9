/*
 * Defines the schemas of the register's settings tables and arranges them into two numbered
 * layouts, one for a printing register and one for a cash core. Each table has a name, a row count
 * and an array of fields built with numberField, textField and the helpers below. named() tags the
 * fields that other code reaches through a NamedField, and RowDefault lists give single rows
 * values of their own. inNumberOrder checks each layout while compiling and turns it into an array
 * indexed by table number minus one. fieldOf finds each named field's table and field number, and
 * rowCount gives the operator table's rows per model.
 */
#include "TableSchema.h"

#include "ModelProfile.h"
#include "RegisterTables.h"
#include "VatRates.h"

#include <array>
#include <vector>

// The settings tables of the register family. Names are what the device reports through
// GetTableStruct and GetFieldStruct; flags are 0 or 1; a text's size counts characters
// of the device's code page.
namespace {

// The largest 4-byte unsigned value, used as the upper bound of the 4-byte number fields such as
// bit masks and document counts.
constexpr std::int64_t U32 = 4294967295;

// A flag is a one-byte number field limited to 0 and 1, so it is checked and stored like any other
// number.
constexpr FieldSchema flag(const char16_t* name, std::int64_t defaultValue) {
  return numberField(name, 1, 0, 1, defaultValue);
}

// ShopNumber, 1 to 99, is what getECRStatus reports as the logical number. ClicheLines and
// AdvertisingLines each stop at 14, the row count of the receipt text table.
const FieldSchema cashRegisterFields[] = {
    named(NamedField::ShopNumber, numberField(u"Номер кассы в магазине", 1, 1, 99, 1)),
    flag(u"Звуковой сигнал при ошибке", 1),
    named(NamedField::ZeroCashOnShiftClose, flag(u"Обнуление наличности при закрытии смены", 0)),
    named(NamedField::DrawerOnReceipt, flag(u"Открывать денежный ящик при закрытии чека", 1)),
    named(NamedField::CutType,
          numberField(u"Отрезка чека (0 нет, 1 полная, 2 неполная)", 1, 0, 2, 1)),
    named(NamedField::PrintCliche, flag(u"Печатать клише", 1)),
    named(NamedField::PrintAdvertising, flag(u"Печатать рекламный текст", 1)),
    flag(u"Печатать логотип", 0),
    numberField(u"Промотка перед отрезкой, строк", 1, 0, 20, 4),
    named(NamedField::PrintNonClearable, flag(u"Печатать необнуляемую сумму в отчете", 0)),
    named(NamedField::ComputeTaxes, flag(u"Начисление налогов", 1)),
    named(NamedField::PrintTaxes, flag(u"Печатать налоги в чеке", 1)),
    named(NamedField::ClicheLines, numberField(u"Строк клише", 1, 0, 14, 4)),
    named(NamedField::AdvertisingLines, numberField(u"Строк рекламного текста", 1, 0, 14, 3)),
    flag(u"Сжатый шрифт на контрольной ленте", 0),
    numberField(u"Формат печати чека", 1, 0, 3, 1),
    flag(u"Итог крупным шрифтом", 1),
    numberField(u"Межстрочный интервал, точек", 1, 0, 20, 3),
    flag(u"Печатать заголовок документа", 1),
    named(NamedField::PrintCashierNumber, flag(u"Печатать номер кассира", 1)),
    named(NamedField::PrintCashierName, flag(u"Печатать имя кассира", 1)),
    numberField(u"Округление суммы чека", 1, 0, 3, 0),
    named(NamedField::DrawerOnCashMoves, flag(u"Открывать ящик при внесении и выплате", 1)),
    named(NamedField::CashControl, flag(u"Контроль наличности в денежном ящике", 1)),
    named(NamedField::OpenShiftByItself, flag(u"Автоматическое открытие смены", 0)),
    flag(u"Печатать дату и время", 1),
    flag(u"Печатать QR-код", 1),
    numberField(u"Масштаб QR-кода", 1, 1, 8, 4),
    numberField(u"Шаблон печати документов", 1, 0, 4, 4),
    numberField(u"Промотка после отрезки, строк", 1, 0, 10, 0),
};

// The password is a 4-byte number up to 99999999, so at most eight decimal digits. The name holds
// up to 24 characters.
const FieldSchema operatorFields[] = {
    named(NamedField::OperatorPassword,
          {u"Пароль", FieldKind::Number, 4, 0, 99999999, 0, u"", true}),
    named(NamedField::OperatorName, textField(u"Имя", 24, u"Кассир %1")),
};
// The table ends with the administrator and the system administrator, whatever its rows;
// their passwords are the same on every model, so that a program's default works on each.
const RowDefault administrators[] = {
    {-2, 1, 29, u""},
    {-2, 2, 0, u"Администратор"},
    {-1, 1, 30, u""},
    {-1, 2, 0, u"Системный администратор"},
};

// Sixteen rows, each only a name. Rows 1 to 5 get names of their own from paymentTypeNames; the
// other rows keep the field's default.
const FieldSchema paymentTypeFields[] = {
    named(NamedField::PaymentTypeName, textField(u"Наименование", 24, u"ТИП ОПЛАТЫ %1"))};
// Each entry gives row, field, number and text; for a text field, the text is the value used.
const RowDefault paymentTypeNames[] = {
    {1, 1, 0, u"НАЛИЧНЫМИ"},
    {2, 1, 0, u"ЭЛЕКТРОННЫМИ"},
    {3, 1, 0, u"ПРЕДОПЛАТА (АВАНС)"},
    {4, 1, 0, u"ПОСТОПЛАТА (КРЕДИТ)"},
    {5, 1, 0, u"ВСТРЕЧНОЕ ПРЕДОСТАВЛЕНИЕ"},
};

// Fourteen rows of up to 48 characters, each with a font from 1 to 7. Rows 1 and 12 get their own
// text below.
const FieldSchema receiptTextFields[] = {
    named(NamedField::ReceiptText, textField(u"Текст", 48)),
    numberField(u"Шрифт", 1, 1, 7, 1),
};
const RowDefault receiptTextDefaults[] = {
    {1, 1, 0, u"ВИРТУАЛЬНАЯ ККТ"},
    {12, 1, 0, u"СПАСИБО ЗА ПОКУПКУ!"},
};

// A rate is kept in hundredths of a percent in two bytes: 22% is 2200, and the bound 10000 is
// 100%.
const FieldSchema taxRateFields[] = {
    named(NamedField::TaxRate, numberField(u"Ставка, сотые доли процента", 2, 0, 10000, 0)),
    named(NamedField::TaxName, textField(u"Наименование", 16, u"НАЛОГ %1")),
};
constexpr int TaxGroups = 6;

// Group n starts with the rate that fiscal documents number n (tag 1199): 22%, 10%, 22/122,
// 10/110, 0%, none, as the table of rates holds them.
std::vector<RowDefault> taxRateRows() {
  std::vector<RowDefault> rows;
  // Each group gives two defaults: field 1 the rate in hundredths and field 2 the rate's text. The
  // dereference needs vatRateOfDocumentCode to have a rate for every code from 1 to TaxGroups.
  for (int group = 1; group <= TaxGroups; ++group) {
    const VatRate& rate = *vatRateOfDocumentCode(group);
    rows.push_back({group, 1, rate.hundredths, u""});
    rows.push_back({group, 2, 0, rate.text.utf16()});
  }
  return rows;
}
// Built during static initialisation. tables::taxRates is defined later in this file, and
// definitions in one file are initialised in order, so it finds these rows already built.
const std::vector<RowDefault> taxRateDefaults = taxRateRows();

// One name per row; departmentsTable gives the table 16 rows.
const FieldSchema departmentFields[] = {textField(u"Наименование", 24, u"ОТДЕЛ %1")};

const FieldSchema printerFields[] = {
    numberField(u"Скорость печати", 1, 1, 3, 2),
    numberField(u"Яркость печати", 1, 1, 15, 8),
    flag(u"Контроль температуры головки", 1),
    flag(u"Экономия ленты", 0),
};

// Fonts are numbered 1 to 7. Most default to 1; the total's font defaults to 2 and the QR
// caption's to 5.
constexpr FieldSchema fontOf(const char16_t* name, std::int64_t defaultValue = 1) {
  return numberField(name, 1, 1, 7, defaultValue);
}

const FieldSchema documentFontFields[] = {
    fontOf(u"Шрифт клише"),
    fontOf(u"Шрифт заголовка документа"),
    fontOf(u"Шрифт номера документа"),
    fontOf(u"Шрифт даты и времени"),
    fontOf(u"Шрифт кассира"),
    fontOf(u"Шрифт наименования товара"),
    fontOf(u"Шрифт количества и цены"),
    fontOf(u"Шрифт стоимости позиции"),
    fontOf(u"Шрифт налога позиции"),
    fontOf(u"Шрифт способа расчета"),
    fontOf(u"Шрифт предмета расчета"),
    fontOf(u"Шрифт скидок и надбавок"),
    fontOf(u"Шрифт подытога"),
    fontOf(u"Шрифт налогов чека"),
    fontOf(u"Шрифт типов оплаты"),
    fontOf(u"Шрифт сдачи"),
    fontOf(u"Шрифт реквизитов ФН"),
    fontOf(u"Шрифт итога", 2),
    fontOf(u"Шрифт адреса расчетов"),
    fontOf(u"Шрифт места расчетов"),
    fontOf(u"Шрифт сайта ФНС"),
    fontOf(u"Шрифт реквизитов ОФД"),
    fontOf(u"Шрифт почты отправителя"),
    fontOf(u"Шрифт подписи QR-кода", 5),
};

// The pulse length takes two bytes because its range, 10 to 1000 ms, passes 255.
const FieldSchema drawerFields[] = {
    numberField(u"Длительность импульса, мс", 2, 10, 1000, 100),
    numberField(u"Номер разъема", 1, 1, 2, 1),
};

// Only the printing register layout includes this table; a cash core's layout lists cashCoreTable
// instead.
const FieldSchema serviceFields[] = {
    flag(u"Режим отладки", 0),
    flag(u"Тестовый прогон при включении", 0),
    numberField(u"Скорость порта отладки", 1, 0, 9, 6),
    flag(u"Контроль напряжения питания", 1),
    numberField(u"Порог напряжения питания, 0,1 В", 1, 100, 255, 200),
    flag(u"Энергосбережение", 0),
    flag(u"Узкая лента", 0),
    flag(u"Журнал событий", 1),
    flag(u"Перезагрузка при зависании", 1),
    numberField(u"Таймаут ответа ФН, с", 1, 1, 60, 30),
    numberField(u"Чувствительность датчика чековой ленты", 1, 0, 255, 130),
    numberField(u"Чувствительность датчика контрольной ленты", 1, 0, 255, 130),
    flag(u"Температурная компенсация", 1),
    flag(u"Обход ошибки ФН", 0),
    numberField(u"Журналирование (0 нет, 1 порт, 2 сеть, 3 SD)", 1, 0, 3, 0),
};

// Both format version fields range from 0 to 4 and default to 4. The closing time is a two-byte
// number in HHMM form, so its bound 2359 stands for 23:59.
const FieldSchema cashCoreFields[] = {
    numberField(u"Скорость обмена с принтером", 1, 0, 9, 6),
    numberField(u"Тип внешнего принтера", 1, 0, 3, 0),
    numberField(u"Ширина печати принтера, символов", 1, 24, 72, 48),
    named(NamedField::CashCoreFormatVersion, numberField(u"Версия ФФД", 1, 0, 4, 4)),
    numberField(u"Таймаут ответа принтера, мс", 2, 100, 10000, 1000),
    numberField(u"Кодовая страница принтера", 1, 0, 3, 0),
    flag(u"Узкая лента", 0),
    flag(u"Печать на внешнем принтере", 1),
    flag(u"Работа без принтера", 0),
    numberField(u"Таймаут ответа ФН, с", 1, 1, 60, 30),
    numberField(u"Чувствительность датчика чековой ленты", 1, 0, 255, 130),
    flag(u"Контроль крышки принтера", 1),
    flag(u"Автоотрезка на внешнем принтере", 1),
    flag(u"Обход ошибки ФН", 0),
    numberField(u"Журналирование (0 нет, 1 порт, 2 сеть, 3 SD)", 1, 0, 3, 0),
    numberField(u"Протокол обмена с кассовой программой", 1, 0, 1, 0),
    numberField(u"Скорость обмена с кассовой программой", 1, 0, 9, 6),
    numberField(u"Таймаут обмена с кассовой программой, мс", 2, 0, 60000, 150),
    flag(u"Буферизация печати", 1),
    numberField(u"Размер буфера печати, строк", 2, 0, 1000, 200),
    flag(u"Печать копии документа", 0),
    flag(u"Контроль связи с принтером", 1),
    flag(u"Звуковой сигнал при ошибке", 1),
    flag(u"Автоматическое закрытие смены", 0),
    numberField(u"Время закрытия смены, ЧЧММ", 2, 0, 2359, 0),
    flag(u"Отправка в ОФД по расписанию", 0),
    numberField(u"Интервал отправки в ОФД, мин", 2, 1, 1440, 5),
    flag(u"Хранение документов до подтверждения", 1),
    // The version the next registration states; 0 stands for "1.0 new".
    named(NamedField::CashCoreRegistrationFormat,
          numberField(u"Версия ФФД при регистрации", 1, 0, 4, 4)),
    flag(u"Контроль наличности", 1),
    flag(u"Запрет работы без связи с ОФД", 0),
    flag(u"Кассовое ядро в автомате", 0),
};

const FieldSchema reportFields[] = {
    flag(u"Отчет по отделам", 1),
    flag(u"Отчет по кассирам", 1),
    flag(u"Почасовой отчет", 0),
    flag(u"Отчет по товарам", 0),
    flag(u"X-отчет перед закрытием смены", 0),
};

const FieldSchema nonFiscalDocumentFields[] = {
    flag(u"Печатать заголовок", 1),
    flag(u"Нумеровать документы", 1),
    numberField(u"Отрезка после документа (0 нет, 1 полная, 2 неполная)", 1, 0, 2, 1),
};

// Only the printing register layout includes this table.
const FieldSchema memoryCardFields[] = {
    flag(u"Журналирование на карту", 0),
    numberField(u"Размер журнала, МБ", 2, 1, 4096, 64),
    flag(u"Печать с карты", 0),
};

const FieldSchema upgradeBoardFields[] = {
    named(NamedField::UpgradeBoardLink, numberField(u"Подключение к основной плате", 1, 0, 2, 0)),
    numberField(u"Версия протокола платы", 1, 0, 255, 1),
};

const FieldSchema wirelessFields[] = {
    flag(u"Беспроводная сеть включена", 0),
    flag(u"Режим точки доступа", 0),
};

// One byte of a dotted address, 0 to 255.
constexpr FieldSchema octet(const char16_t* name, std::int64_t defaultValue) {
  return numberField(name, 1, 0, 255, defaultValue);
}

// StaticAddressing, DhcpState and AddressFirstOctet are fields 1, 2 and 3. register_network
// reaches the other address bytes as fields 4 to 6 by offset from field 3, so the four address
// bytes must stay together in this order. Their defaults, 127, 0, 0, 1, read as 0x7F000001.
// DhcpState defaults to 10, the value DhcpAddressObtained names.
const FieldSchema networkFields[] = {
    named(NamedField::StaticAddressing, flag(u"Статический IP-адрес", 0)),
    named(NamedField::DhcpState,
          numberField(u"Состояние получения адреса (10 получен)", 1, 0, 255, 10)),
    named(NamedField::AddressFirstOctet, octet(u"IP-адрес, байт 1", 127)),
    octet(u"IP-адрес, байт 2", 0),
    octet(u"IP-адрес, байт 3", 0),
    octet(u"IP-адрес, байт 4", 1),
    octet(u"Шлюз, байт 1", 0),
    octet(u"Шлюз, байт 2", 0),
    octet(u"Шлюз, байт 3", 0),
    octet(u"Шлюз, байт 4", 0),
    octet(u"Маска подсети, байт 1", 255),
    octet(u"Маска подсети, байт 2", 0),
    octet(u"Маска подсети, байт 3", 0),
    octet(u"Маска подсети, байт 4", 0),
    octet(u"DNS-сервер, байт 1", 0),
    octet(u"DNS-сервер, байт 2", 0),
    octet(u"DNS-сервер, байт 3", 0),
    octet(u"DNS-сервер, байт 4", 0),
    flag(u"Клиент Socks5", 0),
    octet(u"Сервер Socks5, байт 1", 0),
    octet(u"Сервер Socks5, байт 2", 0),
    octet(u"Сервер Socks5, байт 3", 0),
    octet(u"Сервер Socks5, байт 4", 0),
    numberField(u"Порт Socks5", 2, 0, 65535, 1080),
    named(NamedField::FastEthernet, flag(u"Ethernet 100 Мбит", 0)),
};

// FormatVersion is field 17 and the only named field here. The two bit fields take four bytes and
// use U32 as their bound.
const FieldSchema regionalFields[] = {
    flag(u"Работа с маркированными товарами", 1),
    numberField(u"Проверка кодов маркировки", 1, 0, 2, 1),
    numberField(u"Формат документов при регистрации", 1, 0, 4, 2),
    flag(u"Печать тегов в чеке", 0),
    flag(u"Печать предмета расчета", 1),
    flag(u"Печать способа расчета", 1),
    flag(u"Печать единицы измерения", 1),
    flag(u"Печать QR-кода", 1),
    flag(u"Печать сайта ФНС", 1),
    flag(u"Печать почты отправителя", 1),
    flag(u"Печать реквизитов ОФД", 1),
    numberField(u"Печать реквизитов пользователя (биты)", 4, 0, U32, 0),
    flag(u"Отправка чеков по почте", 0),
    flag(u"Печать чека, отправленного электронно", 1),
    flag(u"Контроль ставки НДС", 1),
    numberField(u"Округление налога", 1, 0, 2, 0),
    named(NamedField::FormatVersion, numberField(u"Версия ФФД", 1, 0, 4, 4)),
    numberField(u"Форма печати чека", 1, 0, 6, 0),
    numberField(u"Знаков в цене", 1, 0, 3, 2),
    numberField(u"Знаков в количестве", 1, 0, 6, 3),
    flag(u"Печать кода товара", 0),
    flag(u"Печать GTIN", 0),
    flag(u"Печать результата проверки КМ", 1),
    numberField(u"Таймаут проверки КМ, с", 1, 1, 60, 10),
    flag(u"Проверка КМ без связи", 1),
    flag(u"Печать статуса КМ", 1),
    flag(u"Запрос КМ для всех позиций", 0),
    numberField(u"Минимизация электронной формы (биты)", 4, 0, U32, 0),
    flag(u"Уведомления о реализации КМ", 1),
    numberField(u"Интервал уведомлений, мин", 2, 1, 1440, 5),
    flag(u"Печать номера смены", 1),
    flag(u"Печать номера чека за смену", 1),
    flag(u"Печать сквозного номера", 1),
    flag(u"Печать номера ФД", 1),
    flag(u"Печать фискального признака", 1),
    flag(u"Печать регистрационного номера", 1),
    flag(u"Печать номера ФН", 1),
    flag(u"Печать ИНН пользователя", 1),
    flag(u"Печать системы налогообложения", 1),
    flag(u"Печать признака расчета", 1),
    flag(u"Печать НДС по ставкам", 1),
    flag(u"Печать суммы без НДС", 1),
    flag(u"Печать сдачи", 1),
    flag(u"Печать телефона покупателя", 1),
    flag(u"Печать наименования покупателя", 1),
    flag(u"Печать ИНН покупателя", 1),
    flag(u"Печать реквизитов агента", 1),
    flag(u"Печать реквизитов поставщика", 1),
    flag(u"Печать доп. реквизита чека", 1),
    flag(u"Печать доп. реквизита пользователя", 1),
    flag(u"Печать отраслевого реквизита", 1),
    flag(u"Печать операционного реквизита", 1),
    flag(u"Код товара в чеке коррекции", 0),
    flag(u"Разделители между позициями", 1),
    flag(u"Пустая строка перед итогом", 0),
    numberField(u"Форма печати отчетов", 1, 0, 6, 0),
    flag(u"Отчет о расчетах при закрытии смены", 0),
    flag(u"Счетчики в отчете о закрытии смены", 1),
    flag(u"Итоги ФН в отчете", 1),
    numberField(u"Напоминание о ресурсе ФН, дней", 1, 0, 90, 30),
    numberField(u"Напоминание о неотправленных, дней", 1, 0, 30, 5),
    flag(u"Блокировка при неотправленных", 0),
    flag(u"Контроль даты последнего документа", 1),
    flag(u"Синхронизация времени", 0),
    flag(u"Летнее время", 0),
    numberField(u"Часовая зона места расчетов", 1, 1, 11, 2),
};

// RegisterSerial is marked read-only. Text sizes count characters, so the user name, address and
// place each take up to 256. TaxSystems stops at 63, the largest six-bit value.
const FieldSchema fiscalStorageFields[] = {
    named(NamedField::RegisterSerial, readOnly(textField(u"Заводской номер ККТ", 20))),
    named(NamedField::Inn, textField(u"ИНН пользователя", 12)),
    named(NamedField::RegistrationNumber, textField(u"Регистрационный номер ККТ", 20)),
    named(NamedField::StorageSerial, textField(u"Заводской номер ФН", 16)),
    named(NamedField::WorkModes, numberField(u"Режимы работы", 1, 0, 255, 0)),
    named(NamedField::StorageFormatVersion, numberField(u"Версия ФФД ФН", 1, 0, 4, 0)),
    named(NamedField::UserName, textField(u"Наименование пользователя", 256)),
    named(NamedField::Cashier, textField(u"Кассир", 64)),
    named(NamedField::Address, textField(u"Адрес расчетов", 256)),
    named(NamedField::OfdName, textField(u"Наименование ОФД", 256)),
    textField(u"Адрес сайта ОФД", 64),
    named(NamedField::OfdInn, textField(u"ИНН ОФД", 12)),
    named(NamedField::TaxAuthoritySite, textField(u"Адрес сайта ФНС", 64, u"www.nalog.gov.ru")),
    named(NamedField::Place, textField(u"Место расчетов", 256)),
    named(NamedField::SenderEmail, textField(u"Почта отправителя чека", 64)),
    numberField(u"Признаки агента", 1, 0, 127, 0),
    flag(u"Шифрование", 0),
    flag(u"Расчеты за услуги", 0),
    flag(u"Принтер в автомате", 0),
    flag(u"Проведение лотереи", 0),
    named(NamedField::WorkModesEx, numberField(u"Расширенные режимы работы", 1, 0, 255, 0)),
    named(NamedField::ChangeReasons,
          numberField(u"Причины изменения сведений (биты)", 4, 0, U32, 0)),
    named(NamedField::TaxSystems, numberField(u"Системы налогообложения", 1, 0, 63, 0)),
};

// OfdTimeout runs from 1 to 255 seconds and defaults to 30; OfdPort defaults to 0.
const FieldSchema ofdLinkFields[] = {
    named(NamedField::OfdServer, textField(u"Сервер ОФД", 64)),
    named(NamedField::OfdPort, numberField(u"Порт ОФД", 2, 0, 65535, 0)),
    named(NamedField::OfdTimeout, numberField(u"Таймаут соединения с ОФД, с", 1, 1, 255, 30)),
    numberField(u"Интервал опроса ОФД, с", 2, 1, 3600, 60),
    textField(u"Сервер ОИСМ", 64),
    numberField(u"Порт ОИСМ", 2, 0, 65535, 0),
};

// The exchange log takes fields 8 to 17. Only its first and last lines are named, nine fields
// apart, so the lines between are reached by offset.
const FieldSchema ofdExchangeFields[] = {
    named(NamedField::ExchangeConnected, numberField(u"Состояние соединения", 1, 0, 255, 0)),
    named(NamedField::ExchangeWaiting, numberField(u"Неотправленных документов", 4, 0, U32, 0)),
    named(NamedField::ExchangeFirstNumber,
          numberField(u"Первый неотправленный документ", 4, 0, U32, 0)),
    named(NamedField::ExchangeFirstDate, textField(u"Дата первого неотправленного", 16)),
    named(NamedField::LastExchange, textField(u"Последний обмен с ОФД", 16)),
    named(NamedField::ExchangeAnswerError, flag(u"Ошибка в ответе ОФД", 0)),
    named(NamedField::ExchangeAnswerCode, numberField(u"Код ответа ОФД", 1, 0, 255, 0)),
    named(NamedField::FirstExchangeLogLine, textField(u"Журнал обмена, строка 1", 64)),
    textField(u"Журнал обмена, строка 2", 64),
    textField(u"Журнал обмена, строка 3", 64),
    textField(u"Журнал обмена, строка 4", 64),
    textField(u"Журнал обмена, строка 5", 64),
    textField(u"Журнал обмена, строка 6", 64),
    textField(u"Журнал обмена, строка 7", 64),
    textField(u"Журнал обмена, строка 8", 64),
    textField(u"Журнал обмена, строка 9", 64),
    named(NamedField::LastExchangeLogLine, textField(u"Журнал обмена, строка 10", 64)),
};

// How the register is reached over the network, and how it reaches the OFD: through its
// own Ethernet or Wi-Fi port, or through the computer over RNDIS on the USB cable.
const FieldSchema serverFields[] = {
    flag(u"Сервер включен", 1),
    numberField(u"Подключений не более", 1, 1, 8, 4),
    flag(u"Обмен с ОФД через сеть ККТ", 0),
    named(NamedField::ServerPort, numberField(u"TCP-порт", 2, 1, 65535, 7778)),
    numberField(u"Таймаут простоя, с", 2, 0, 3600, 600),
    numberField(u"Интерфейс (0 Ethernet, 1 WiFi)", 1, 0, 1, 0),
    textField(u"Имя сети WiFi", 32),
    textField(u"Пароль сети WiFi", 64),
    flag(u"Сеть по USB (RNDIS)", 0),
};

// The Wi-Fi port's own addressing; the addresses are dotted texts.
const FieldSchema wirelessAddressFields[] = {
    flag(u"Статический IP-адрес", 0), textField(u"IP-адрес", 15),   textField(u"Маска подсети", 15),
    textField(u"Шлюз", 15),           textField(u"DNS-сервер", 15),
};

// The update server's port is a two-byte number up to 65535.
const FieldSchema updateFields[] = {
    flag(u"Автоматическое обновление", 0),
    textField(u"Сервер обновлений", 64),
    numberField(u"Порт сервера обновлений", 2, 0, 65535, 0),
};

// The automat number holds up to 20 characters and the installation address up to 256.
const FieldSchema automatFields[] = {
    named(NamedField::AutomatNumber, textField(u"Номер автомата", 20)),
    textField(u"Адрес установки", 256),
};

// Each schema is a name, a row count and its fields. Every table here has one row except
// departments, with 16.
const TableSchema departmentsTable{u"Отделы", 16, departmentFields};
const TableSchema printerTable{u"Настройки принтера", 1, printerFields};
const TableSchema documentFontsTable{u"Шрифты документов", 1, documentFontFields};
const TableSchema drawerTable{u"Денежный ящик", 1, drawerFields};
const TableSchema serviceTable{u"Сервисные параметры", 1, serviceFields};
const TableSchema cashCoreTable{u"Параметры кассового ядра", 1, cashCoreFields};
const TableSchema reportsTable{u"Параметры отчетов", 1, reportFields};
const TableSchema nonFiscalDocumentsTable{u"Нефискальные документы", 1, nonFiscalDocumentFields};
const TableSchema memoryCardTable{u"Карта памяти", 1, memoryCardFields};
const TableSchema upgradeBoardTable{u"Устройство модернизации", 1, upgradeBoardFields};
const TableSchema wirelessTable{u"Беспроводная сеть", 1, wirelessFields};
const TableSchema networkTable{u"Сетевые параметры", 1, networkFields};
// ServerPort is field 4 of row 1, 1 to 65535 with a default of 7778. register_network reads and
// stages the listening port there.
const TableSchema serverTable{u"Сетевой обмен", 1, serverFields};
const TableSchema wirelessAddressTable{u"Адрес в сети WiFi", 1, wirelessAddressFields};
const TableSchema updateTable{u"Обновление ПО", 1, updateFields};

}  // namespace

namespace tables {

// These tables are shared with other files. Operators, payment types, tax rates and receipt texts
// take a fourth member: their row defaults.
const TableSchema cashRegister{u"Тип и режим кассы", 1, cashRegisterFields};
// With the default 30 rows, the administrator rows are 29 and 30, the same numbers as their
// passwords. A profile with other operatorRows moves the rows but not the passwords.
const TableSchema operators{u"Кассиры и администраторы", 30, operatorFields, administrators};
const TableSchema fiscalStorage{u"Фискальный накопитель", 1, fiscalStorageFields};
const TableSchema ofdLink{u"Параметры ОФД", 1, ofdLinkFields};
const TableSchema automat{u"Автомат", 1, automatFields};
const TableSchema paymentTypes{u"Типы оплаты", 16, paymentTypeFields, paymentTypeNames};
// One row per tax group, filled from taxRateDefaults.
const TableSchema taxRates{u"Налоговые ставки", TaxGroups, taxRateFields, taxRateDefaults};
const TableSchema receiptTexts{u"Клише и рекламный текст", 14, receiptTextFields,
                               receiptTextDefaults};
const TableSchema regional{u"Региональные настройки", 1, regionalFields};
const TableSchema ofdExchange{u"Состояние обмена с ОФД", 1, ofdExchangeFields};

}  // namespace tables

namespace {

// A table at the number a model gives it.
struct NumberedTable {
  // Counted from 1, as register_tables numbers the tables.
  std::int32_t number;
  const TableSchema* table;
};

// The layout's tables in number order. A number missing, given twice or past the last
// table does not compile: a model's tables run from 1 without gaps.
template <std::size_t N>
consteval std::array<const TableSchema*, N> inNumberOrder(const NumberedTable (&numbered)[N]) {
  // Every slot starts as a null pointer, so a slot already taken shows as non-null.
  std::array<const TableSchema*, N> ordered{};
  for (const NumberedTable& entry : numbered) {
    const auto at = std::size_t(entry.number - 1);
    // A throw during consteval evaluation stops the compilation. With N entries each claiming a
    // distinct number from 1 to N, all N slots get filled. A gap can therefore only come from a
    // repeated or out-of-range number, and both are caught here.
    if (entry.number < 1 || at >= N || ordered[at] != nullptr)
      throw "a table number missing, given twice or past the last table";
    ordered[at] = entry.table;
  }
  return ordered;
}

// Twenty-four entries, so the numbers they use must be exactly 1 to 24.
constexpr NumberedTable printerRegisterNumbers[] = {
    {register_tables::Table::CashRegister, &tables::cashRegister},
    {register_tables::Table::Operators, &tables::operators},
    {register_tables::Table::PaymentTypes, &tables::paymentTypes},
    {register_tables::Table::ReceiptTexts, &tables::receiptTexts},
    {register_tables::Table::TaxRates, &tables::taxRates},
    {register_tables::Table::Departments, &departmentsTable},
    {register_tables::Table::Printer, &printerTable},
    {register_tables::Table::DocumentFonts, &documentFontsTable},
    {register_tables::Table::CashDrawer, &drawerTable},
    {register_tables::Table::Service, &serviceTable},
    {register_tables::Table::Reports, &reportsTable},
    {register_tables::Table::NonFiscalDocuments, &nonFiscalDocumentsTable},
    {register_tables::Table::MemoryCard, &memoryCardTable},
    {register_tables::Table::UpgradeBoard, &upgradeBoardTable},
    {register_tables::Table::Wireless, &wirelessTable},
    {register_tables::Table::Network, &networkTable},
    {register_tables::Table::Regional, &tables::regional},
    {register_tables::Table::FiscalStorage, &tables::fiscalStorage},
    {register_tables::Table::OfdLink, &tables::ofdLink},
    {register_tables::Table::OfdExchange, &tables::ofdExchange},
    {register_tables::Table::NetworkServer, &serverTable},
    {register_tables::Table::WiFiAddress, &wirelessAddressTable},
    {register_tables::Table::SoftwareUpdate, &updateTable},
    {register_tables::Table::Automat, &tables::automat},
};

// A cash core keeps its network tables where a printing register does, so that programs
// setting up the network need no model check; the automat table, which programs find
// through model parameter 75, takes the place the fiscal storage table left free.
constexpr NumberedTable cashCoreNumbers[] = {
    {register_tables::Table::CashRegister, &tables::cashRegister},
    {register_tables::Table::Operators, &tables::operators},
    {register_tables::Table::PaymentTypes, &tables::paymentTypes},
    {register_tables::Table::ReceiptTexts, &tables::receiptTexts},
    {register_tables::Table::TaxRates, &tables::taxRates},
    {register_tables::Table::Departments, &departmentsTable},
    {register_tables::Table::Printer, &printerTable},
    {register_tables::Table::DocumentFonts, &documentFontsTable},
    {register_tables::Table::CashDrawer, &drawerTable},
    {register_tables::CashCoreTable::Parameters, &cashCoreTable},
    {register_tables::Table::Reports, &reportsTable},
    {register_tables::Table::NonFiscalDocuments, &nonFiscalDocumentsTable},
    {register_tables::CashCoreTable::FiscalStorage, &tables::fiscalStorage},
    {register_tables::Table::UpgradeBoard, &upgradeBoardTable},
    {register_tables::Table::Wireless, &wirelessTable},
    {register_tables::Table::Network, &networkTable},
    {register_tables::Table::Regional, &tables::regional},
    {register_tables::CashCoreTable::Automat, &tables::automat},
    {register_tables::Table::OfdLink, &tables::ofdLink},
    {register_tables::Table::OfdExchange, &tables::ofdExchange},
    {register_tables::Table::NetworkServer, &serverTable},
    {register_tables::Table::WiFiAddress, &wirelessAddressTable},
    {register_tables::Table::SoftwareUpdate, &updateTable},
};

// Both arrays are built while compiling, because inNumberOrder is consteval.
constexpr auto printerRegisterTables = inNumberOrder(printerRegisterNumbers);
// Twenty-three entries: a cash core has no memory card table and lists cashCoreTable instead of
// serviceTable. Every number it uses, including the two CashCoreTable numbers, must therefore fall
// within 1 to 23.
constexpr auto cashCoreTables = inNumberOrder(cashCoreNumbers);

}  // namespace

namespace layouts {

const TableLayout printerRegister{printerRegisterTables};
const TableLayout cashCore{cashCoreTables};

}  // namespace layouts

// Only the operators table depends on the model: 30 rows unless the profile gives operatorRows.
int rowCount(const ModelProfile& profile, const TableSchema& table) {
  // The test compares addresses, so it matches tables::operators itself and no copy of it.
  if (&table == &tables::operators) return profile.operatorRows.value_or(table.rows);
  return table.rows;
}

FieldAddress fieldOf(NamedField name) {
  // Every table of every layout, searched once.
  static const auto addresses = [] {
    // A name that no table tags keeps its value-initialised entry.
    std::array<FieldAddress, std::size_t(NamedField::Count)> found{};
    // A table shared by both layouts is visited twice and writes the same addresses again. Index i
    // counts from 0 and field numbers from 1, so ServerPort, the fourth field of serverFields,
    // gets number 4.
    for (const TableLayout* layout : {&layouts::printerRegister, &layouts::cashCore})
      for (const TableSchema* table : layout->tables)
        for (std::size_t i = 0; i < table->fields.size(); ++i)
          found[std::size_t(table->fields[i].meaning)] = {table, int(i) + 1};
    return found;
  }();
  // Built once, on the first call; C++ initialises a function-local static only once, even with
  // concurrent callers.
  return addresses[std::size_t(name)];
}
