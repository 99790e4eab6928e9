/*
 * Holds the payment item sign codes and captions in one static table, built on the first call. It
 * also tells whether a code falls in the marked-product range.
 */
#include "PaymentItemSigns.h"

namespace {

// The entries run in code order with 28 and 29 absent; entry 18 carries a second caption as well.
constexpr CodeEntry itemSignEntries[] = {
    {GoodsItemSign, u"Товар"},
    {2, u"Подакцизный товар"},
    {3, u"Работа"},
    {4, u"Услуга"},
    {5, u"Ставка азартной игры"},
    {6, u"Выигрыш азартной игры"},
    {7, u"Лотерейный билет"},
    {8, u"Выигрыш лотереи"},
    {9, u"Предоставление РИД"},
    {10, u"Платеж"},
    {11, u"Агентское вознаграждение"},
    {12, u"Выплата"},
    {13, u"Иной предмет расчета"},
    {14, u"Имущественное право"},
    {15, u"Внереализационный доход"},
    {16, u"Страховые взносы"},
    {17, u"Торговый сбор"},
    {18, u"Туристический налог", u"Курортный сбор"},
    {19, u"Залог"},
    {20, u"Расход"},
    {21, u"Взносы на ОПС ИП"},
    {22, u"Взносы на ОПС"},
    {23, u"Взносы на ОМС ИП"},
    {24, u"Взносы на ОМС"},
    {25, u"Взносы на ОСС"},
    {26, u"Платеж казино"},
    {27, u"Выдача ДС"},
    {30, u"АТНМ"},
    {31, u"АТМ"},
    {32, u"ТНМ"},
    {33, u"ТМ"},
};

// isMarkedSubject compares against these bounds, not the table, so any code is judged by its value
// alone.
constexpr std::int64_t FirstMarkedSubject = 30;
constexpr std::int64_t LastMarkedSubject = 33;

}  // namespace

const CodeTable<>& paymentItemSigns() {
  static const CodeTable<> table{itemSignEntries};
  return table;
}

bool isMarkedSubject(std::int64_t paymentItemSign) {
  return paymentItemSign >= FirstMarkedSubject && paymentItemSign <= LastMarkedSubject;
}
