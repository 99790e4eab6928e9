/*
 * Holds the catalogue as one static array of FiscalTag rows ordered by tag number and serves it
 * two ways: fiscalTags hands out the whole array as a span, and findFiscalTag looks up one number
 * by binary search. The lengths at the top name sizes that many rows share. The counter sizes are
 * built from one another, so changing OperationCounters or CorrectionCounterSet also changes
 * TotalsCounters and every row that uses it. A row's number is either a name from
 * FiscalTagNumbers.h or written bare; either way the rows must stay in ascending order, or the
 * search misses tags.
 */
#include "FiscalTagCatalogue.h"

#include "FiscalTagNumbers.h"

#include <algorithm>

namespace fiscal {
namespace {

using enum TagValueType;
using namespace tag;

// Lengths of the format's values that recur.
constexpr int Money = 6;  // VLN amounts in kopecks
// Used as both the minimum and the maximum of every taxpayer number row, so with Padded a
// ten-digit number is written as its ten digits plus two spaces on the right and read back as the
// ten digits alone.
constexpr int Inn = 12;   // taxpayer numbers, padded with spaces to 12
// The sixth column; rows that leave it out get false. Each row here that sets it has equal minimum
// and maximum lengths, since a padded text has one length: the INN rows, the registration number
// (20) and the three-character country and citizenship codes. A fixed length alone does not mean
// padded: the storage serial (16) and the EAN-8 code (8) are fixed but not padded.
constexpr bool Padded = true;
// The longest telephone number a row takes. It is shared by the phone rows of the payment agent,
// the payment operator, the transfer operator and the supplier (1073, 1074, 1075, 1171), and each
// of these also allows an empty value, minimum 0.
constexpr int Phone = 19;  // telephone numbers
// The limit of the long texts: addresses, the user's and the OFD's names, the settlement place,
// the correction's description and the like. Each byte is one character of code page 866, so the
// limit of 256 bytes is also 256 characters, Cyrillic included.
constexpr int LongText = 256;
// Counter structures: a count (8 bytes as a record) and twelve sums (10 each) by operation;
// a shift's or storage's count, four such and the corrections' counters.
constexpr int OperationCounters = 8 + 12 * 10;
// The corrections' (and the unconfirmed documents') counters: a count and, by settlement
// sign, a count and six sums, no VAT; the format caps the whole at 216 bytes.
constexpr int SignCounters = 8 + 6 * 10;
// A fixed number, not a sum like its neighbours. It bounds the corrections' counters (1133) and
// the unconfirmed documents' totals (1158), and it is the last part of TotalsCounters.
// SignCounters above, by contrast, is computed: 8 + 6 × 10 = 68 bytes for each of the four
// settlement sign structures.
constexpr int CorrectionCounterSet = 216;
// The bound of the shift's and the storage's totals (1194, 1157). It is an 8-byte count, plus four
// operation counter structures of OperationCounters = 8 + 12 × 10 = 128 bytes each, each counted
// with 4 bytes more for the structure itself, then 4 bytes more and the 216 bytes of the
// corrections. Worked out: 8 + 4 × (4 + 128) + 4 + 216 = 8 + 528 + 4 + 216 = 756 bytes as the
// maximum of both rows.
constexpr int TotalsCounters = 8 + 4 * (4 + OperationCounters) + 4 + CorrectionCounterSet;

// In tag order.
const FiscalTag catalogue[] = {
    {AutomaticMode, u"Признак автоматического режима", Byte, 1, 1},
    {AutonomousMode, u"Признак автономного режима", Byte, 1, 1},
    {1005, u"Адрес оператора перевода", String, 0, LongText},
    {1008, u"Телефон или электронный адрес покупателя", String, 0, 64},
    {SettlementAddress, u"Адрес расчетов", String, 0, LongText},
    {DateTime, u"Дата, время", UnixTime, 4, 4},
    {RegisterSerial, u"Заводской номер ККТ", String, 0, 20},
    {1016, u"ИНН оператора перевода", String, Inn, Inn, Padded},
    {OfdInn, u"ИНН ОФД", String, Inn, Inn, Padded},
    {UserInn, u"ИНН пользователя", String, Inn, Inn, Padded},
    {Total, u"Сумма расчета, указанного в чеке (БСО)", Vln, 1, Money},
    {Cashier, u"Кассир", String, 0, 64},
    {OfdAnswerCode, u"Код ответа ОФД", Byte, 1, 1},
    {Quantity, u"Количество предмета расчета", Fvln, 2, 8},
    {1026, u"Наименование оператора перевода", String, 0, 64},
    {ItemName, u"Наименование предмета расчета", String, 0, 128},
    {CashAmount, u"Сумма по чеку (БСО) наличными", Vln, 1, Money},
    {AutomatNumber, u"Номер автомата", String, 0, 20},
    {RegistrationNumber, u"Регистрационный номер ККТ", String, 20, 20, Padded},
    {ShiftNumber, u"Номер смены", UInt32, 4, 4},
    {DocumentNumber, u"Номер ФД", UInt32, 4, 4},
    {StorageSerial, u"Номер ФН", String, 16, 16},
    {ReceiptInShift, u"Номер чека за смену", UInt32, 4, 4},
    {ItemAmount, u"Стоимость предмета расчета с учетом скидок и наценок", Vln, 1, Money},
    {1044, u"Операция платежного агента", String, 0, 24},
    {OfdName, u"Наименование ОФД", String, 0, LongText},
    {UserName, u"Наименование пользователя", String, 0, LongText},
    {StorageExhausted, u"Признак исчерпания ресурса ФН", Byte, 1, 1},
    {StorageReplaceUrgent, u"Признак необходимости срочной замены ФН", Byte, 1, 1},
    {StorageMemoryFull, u"Признак переполнения памяти ФН", Byte, 1, 1},
    {OfdTimeout, u"Признак превышения времени ожидания ответа ОФД", Byte, 1, 1},
    {OperationType, u"Признак расчета", Byte, 1, 1},
    {TaxSystem, u"Применяемая система налогообложения", Byte, 1, 1},
    {Encryption, u"Признак шифрования", Byte, 1, 1},
    {1057, u"Признак агента", BitField, 1, 1},
    {Item, u"Предмет расчета", Stlv, 0, 1024},
    {TaxAuthoritySite, u"Адрес сайта ФНС", String, 0, LongText},
    {TaxSystems, u"Системы налогообложения", BitField, 1, 1},
    {OperatorMessage, u"Сообщение оператора для ФН", Stlv, 0, 216},
    {1073, u"Телефон платежного агента", String, 0, Phone},
    {1074, u"Телефон оператора по приему платежей", String, 0, Phone},
    {1075, u"Телефон оператора перевода", String, 0, Phone},
    {FiscalSign, u"ФП документа", ByteArray, 6, 6},
    {OperatorSign, u"ФП оператора", ByteArray, 18, 18},
    {Price, u"Цена за единицу предмета расчета с учетом скидок и наценок", Vln, 1, Money},
    {ElectronicAmount, u"Сумма по чеку (БСО) безналичными", Vln, 1, Money},
    {1082, u"Сумма оплаты безналичными", Vln, 1, Money},
    {1084, u"Дополнительный реквизит пользователя", Stlv, 0, 328},
    {1085, u"Наименование дополнительного реквизита пользователя", String, 0, 64},
    {1086, u"Значение дополнительного реквизита пользователя", String, 0, 256},
    {UnconfirmedCount, u"Количество непереданных ФД", UInt32, 4, 4},
    {FirstUnconfirmedDate, u"Дата первого из непереданных ФД", UnixTime, 4, 4},
    {ReasonCode, u"Код причины перерегистрации", Byte, 1, 1},
    {VatAmount22, u"Сумма НДС чека по ставке 22%", Vln, 1, Money},
    {VatAmount10, u"Сумма НДС чека по ставке 10%", Vln, 1, Money},
    {VatAmount0, u"Сумма расчета по чеку с НДС по ставке 0%", Vln, 1, Money},
    {VatAmountNone, u"Сумма расчета по чеку без НДС", Vln, 1, Money},
    {VatAmount122, u"Сумма НДС чека по расч. ставке 22/122", Vln, 1, Money},
    {VatAmount110, u"Сумма НДС чека по расч. ставке 10/110", Vln, 1, Money},
    {InternetMode, u"Признак ККТ для расчетов только в Интернет", Byte, 1, 1},
    {ServicesMode, u"Признак расчетов за услуги", Byte, 1, 1},
    {BsoMode, u"Признак АС БСО", Byte, 1, 1},
    {ShiftDocumentCount, u"Общее количество ФД за смену", UInt32, 4, 4},
    {FirstUnconfirmedNumber, u"Номер первого непереданного документа", UInt32, 4, 4},
    {SenderEmail, u"Адрес электронной почты отправителя чека", String, 0, 64},
    {ShiftReceiptCount, u"Количество кассовых чеков (БСО) за смену", UInt32, 4, 4},
    {Lottery, u"Признак проведения лотереи", Byte, 1, 1},
    {IncomeCounters, u"Счетчики операций «приход»", Stlv, 0, OperationCounters},
    {IncomeReturnCounters, u"Счетчики операций «возврат прихода»", Stlv, 0, OperationCounters},
    {ExpenseCounters, u"Счетчики операций «расход»", Stlv, 0, OperationCounters},
    {ExpenseReturnCounters, u"Счетчики операций «возврат расхода»", Stlv, 0, OperationCounters},
    {CorrectionCounters, u"Счетчики операций по чекам коррекции", Stlv, 0, CorrectionCounterSet},
    {SettlementCount,
     u"Количество чеков (БСО) и чеков коррекции (БСО коррекции) со всеми признаками расчетов",
     UInt32, 4, 4},
    {SettlementCountBySign, u"Количество чеков (БСО) по признаку расчетов", UInt32, 4, 4},
    {CashTotal, u"Итоговая сумма в чеках (БСО) наличными денежными средствами", Vln, 1, Money},
    {ElectronicTotal, u"Итоговая сумма в чеках (БСО) безналичными", Vln, 1, Money},
    {VatTotal22, u"Сумма НДС по ставке 22%", Vln, 1, Money},
    {VatTotal10, u"Сумма НДС по ставке 10%", Vln, 1, Money},
    {VatTotal122, u"Сумма НДС по расч. ставке 22/122", Vln, 1, Money},
    {VatTotal110, u"Сумма НДС по расч. ставке 10/110", Vln, 1, Money},
    {VatTotal0, u"Сумма расчетов с НДС по ставке 0%", Vln, 1, Money},
    {CorrectionOrUnconfirmedCount,
     u"Количество чеков коррекции (БСО коррекции) или непереданных чеков (БСО) и чеков коррекции "
     u"(БСО коррекции)",
     UInt32, 4, 4},
    {IncomeSignCounters, u"Счетчики по признаку «приход»", Stlv, 0, SignCounters},
    {ExpenseSignCounters, u"Счетчики по признаку «расход»", Stlv, 0, SignCounters},
    {StorageTotals, u"Счетчики итогов ФН", Stlv, 0, TotalsCounters},
    {UnconfirmedTotals, u"Счетчики итогов непереданных ФД", Stlv, 0, CorrectionCounterSet},
    {ProductCode, u"Код товара", ByteArray, 0, 32},
    {ItemProductCode, u"Код товара", Stlv, 0, 259},
    {1171, u"Телефон поставщика", String, 0, Phone},
    {CorrectionType, u"Тип коррекции", Byte, 1, 1},
    {CorrectionBasis, u"Основание для коррекции", Stlv, 0, 292},
    {CorrectionDescription, u"Описание коррекции", String, 0, LongText},
    {CorrectedDate, u"Дата совершения корректируемого расчета", UnixTime, 4, 4},
    {TaxOrderNumber, u"Номер предписания налогового органа", String, 0, 32},
    {VatTotalNone, u"Сумма расчетов без НДС", Vln, 1, Money},
    {SettlementPlace, u"Место расчетов", String, 0, LongText},
    {RegisterVersion, u"Версия ККТ", String, 0, 8},
    {RegisterFormatVersion, u"Версия ФФД ККТ", Byte, 1, 1},
    {StorageFormatVersion, u"Версия ФФД ФН", Byte, 1, 1},
    {1192, u"Дополнительный реквизит чека (БСО)", String, 0, 16},
    {Gambling, u"Признак проведения азартных игр", Byte, 1, 1},
    {ShiftTotals, u"Счетчики итогов смены", Stlv, 0, TotalsCounters},
    {VatRate, u"Ставка НДС", Byte, 1, 1},
    {ItemVat, u"Сумма НДС за предмет расчета", Vln, 1, Money},
    {GrandTotal, u"Общая итоговая сумма в чеках (БСО)", Vln, 1, Money},
    {CashierInn, u"ИНН кассира", String, Inn, Inn, Padded},
    {ChangeReasons, u"Коды причин изменения сведений о ККТ", BitField, 4, 4},
    {ExciseGoods, u"Признак торговли подакцизными товарами", Byte, 1, 1},
    {FormatVersion, u"Номер версии ФФД", Byte, 1, 1},
    {SubjectSign, u"Признак предмета расчета", Byte, 1, 1},
    {KeyResource, u"Ресурс ключей ФП", UInt16, 2, 2},
    {MethodSign, u"Признак способа расчета", Byte, 1, 1},
    {PrepaymentAmount,
     u"Сумма по чеку (БСО) предоплатой (зачетом аванса и (или) предыдущих платежей)", Vln, 1,
     Money},
    {CreditAmount, u"Сумма по чеку (БСО) постоплатой (в кредит)", Vln, 1, Money},
    {CounterAmount, u"Сумма по чеку (БСО) встречным предоставлением", Vln, 1, Money},
    {PrepaymentTotal, u"Итоговая сумма в чеках (БСО) предоплатами (авансами)", Vln, 1, Money},
    {CreditTotal, u"Итоговая сумма в чеках (БСО) постоплатами (кредитами)", Vln, 1, Money},
    {CounterTotal, u"Итоговая сумма в чеках (БСО) встречными предоставлениями", Vln, 1, Money},
    {PrinterInAutomat, u"Признак установки принтера в автомате", Byte, 1, 1},
    {1222, u"Признак агента по предмету расчета", BitField, 1, 1},
    {1223, u"Данные агента", Stlv, 0, 512},
    {1224, u"Данные поставщика", Stlv, 0, 512},
    {1225, u"Наименование поставщика", String, 0, LongText},
    {1226, u"ИНН поставщика", String, Inn, Inn, Padded},
    {1227, u"Покупатель (клиент)", String, 0, LongText},
    {1228, u"ИНН покупателя (клиента)", String, Inn, Inn, Padded},
    {1230, u"Код страны происхождения товара", String, 3, 3, Padded},
    {IncomeReturnSignCounters, u"Счетчики по признаку «возврат прихода»", Stlv, 0, SignCounters},
    {ExpenseReturnSignCounters, u"Счетчики по признаку «возврат расхода»", Stlv, 0, SignCounters},
    {1235, u"Сведения об оплате в безналичном порядке", Stlv, 0, 1024},
    {1236, u"Признак способа оплаты в безналичном порядке", Byte, 1, 1},
    {1237, u"Идентификаторы безналичной оплаты", String, 0, LongText},
    {1238, u"Дополнительные сведения о безналичной оплате", String, 0, LongText},
    {1243, u"Дата рождения покупателя (клиента)", String, 10, 10},
    {1244, u"Гражданство", String, 3, 3, Padded},
    {1245, u"Код вида документа, удостоверяющего личность", String, 0, 2},
    {1246, u"Данные документа, удостоверяющего личность", String, 0, 64},
    {1254, u"Адрес покупателя (клиента)", String, 0, LongText},
    {BuyerInfo, u"Сведения о покупателе (клиенте)", Stlv, 0, 1024},
    {ItemIndustryData, u"Отраслевой реквизит предмета расчета", Stlv, 0, 324},
    {ReceiptIndustryData, u"Отраслевой реквизит чека", Stlv, 0, 324},
    {1262, u"Идентификатор ФОИВ", String, 0, 3},
    {1263, u"Дата документа основания", String, 10, 10},
    {1264, u"Номер документа основания", String, 0, 32},
    {1265, u"Значение отраслевого реквизита", String, 0, LongText},
    {ReceiptOperationData, u"Операционный реквизит чека", Stlv, 0, 144},
    {1271, u"Идентификатор операции", Byte, 1, 1},
    {1272, u"Данные операции", String, 0, 64},
    {1273, u"Дата, время операции", UnixTime, 4, 4},
    {UsageConditions, u"Признаки условий применения ККТ", BitField, 4, 4},
    {FractionalMarkedQuantity, u"Дробное количество маркированного товара", Stlv, 0, 64},
    {1300, u"КТ Н", String, 1, 32},
    {1301, u"КТ EAN-8", String, 8, 8},
    {1302, u"КТ EAN-13", String, 13, 13},
    {1303, u"КТ ITF-14", String, 14, 14},
    {1304, u"КТ GS1.0", String, 1, 255},
    {1305, u"КТ GS1.М", String, 1, 255},
    {1306, u"КТ КМК", String, 1, 255},
    {1307, u"КТ МИ", String, 20, 20},
    {1308, u"КТ ЕГАИС-2.0", String, 23, 23},
    {1309, u"КТ ЕГАИС-3.0", String, 14, 14},
    {ItemCheckResult, u"Результат проверки сведений о товаре", BitField, 1, 1},
    {MeasureUnit, u"Мера количества предмета расчета", Byte, 1, 1},
    {ProductStatusAnswer, u"Ответ ОИСМ о статусе товара", Byte, 1, 1},
    {ProductAssignedStatus, u"Присвоенный статус товара", Byte, 1, 1},
};

}  // namespace

// The span covers the whole static array, so it stays valid for the program's life and lists the
// rows in the array's order, ascending by number. A row added to the array shows up here with no
// other change.
std::span<const FiscalTag> fiscalTags() { return catalogue; }

// Looks up a row by tag number in logarithmic time instead of scanning. It relies on the array
// being sorted by number, and nothing here sorts or checks that order, so a row inserted out of
// place can hide itself and its neighbours from the search.
const FiscalTag* findFiscalTag(std::uint16_t number) {
  // lower_bound with the projection &FiscalTag::number compares each row's number with the one
  // sought and returns the first row whose number is not less. For 1057 that is the agent sign row
  // itself; for 1004, which has no row, it is the row of 1005; for any number above 2110, the last
  // row, it is the end.
  const auto found = std::ranges::lower_bound(catalogue, number, {}, &FiscalTag::number);
  // Both tests are needed. The end test keeps the iterator from being read past the array, and the
  // number test turns a near miss, such as 1005 found for 1004, into nullptr. A hit points into
  // the static array, so the pointer never dangles.
  return found != std::end(catalogue) && found->number == number ? &*found : nullptr;
}

}  // namespace fiscal
