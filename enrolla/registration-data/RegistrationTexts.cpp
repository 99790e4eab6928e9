#include "RegistrationTexts.h"

namespace Enrolla {
namespace {

constexpr std::array<QStringView, 4> ReasonTexts = {
    u"Замена ФН", u"Замена ОФД", u"Изменение реквизитов", u"Изменение настроек ККТ"};
constexpr std::array<QStringView, 5> FFDTexts = {u"ФФД 1.0 beta", u"ФФД 1.0 new", u"ФФД 1.05",
                                                 u"ФФД 1.1", u"ФФД 1.2"};

template <std::size_t N>
QString textOf(const std::array<QStringView, N>& texts, std::int32_t index) {
  if (index < 0 || index >= std::int32_t(N)) return {};
  return texts[std::size_t(index)].toString();
}

}  // namespace

QString ReasonCodeText(std::int32_t code) { return textOf(ReasonTexts, code - 1); }

QString FFDVersionText(std::int32_t code) { return textOf(FFDTexts, code); }

const BitTexts TaxSystemTexts = {
    u"ОСН", u"УСН доход", u"УСН доход минус расход", u"ЕНВД", u"ЕСХН", u"ПСН", u"", u""};
const BitTexts WorkModeTexts = {u"Шифрование",
                                u"Автономный режим",
                                u"Автоматический режим",
                                u"Примен. в сф. услуг",
                                u"Режим БСО",
                                u"Примен. в Интернет",
                                u"ККТ в общественном питании",
                                u"Оптовая торговля с организациями и ИП"};
const BitTexts WorkModeExTexts = {u"Продажа подакцизного товара",
                                  u"Проведение азартных игр",
                                  u"Проведение лотереи",
                                  u"Установка принтера в автомате",
                                  u"Торговля маркированными товарами",
                                  u"Ломбардная деятельность",
                                  u"Страховая деятельность",
                                  u"ККТ с торговым автоматом"};
const BitTexts AgentTexts = {
    u"Банк. плат. агент", u"Банк. плат. субагент", u"Плат. агент", u"Плат. субагент",
    u"Поверенный",        u"Комиссионер",          u"Агент",       u""};

}  // namespace Enrolla
