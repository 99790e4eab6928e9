/*
 * Holds the seven payment method codes and captions in a static table built on the first call to
 * paymentMethodSigns.
 */
#include "PaymentMethodSigns.h"

namespace {

constexpr CodeEntry methodSignEntries[] = {
    {1, u"Предоплата 100%"},
    {2, u"Частичная предоплата"},
    {3, u"Аванс"},
    {FullPaymentMethod, u"Полный расчет"},
    {5, u"Частичный расчет и кредит"},
    {6, u"Передача в кредит"},
    {7, u"Оплата кредита"},
};

}  // namespace

const CodeTable<>& paymentMethodSigns() {
  static const CodeTable<> table{methodSignEntries};
  return table;
}
