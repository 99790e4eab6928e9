/*
 * Builds the names and hints of eleven time zones from a zone index alone: the title counts from
 * 1, the Moscow offset is measured from zone 1, and the UTC offset is the index plus 2. The name
 * and the hint share the helpers, so they always agree, and the hint adds the zone's regions from
 * the Regions table.
 */
#include "TimeZones.h"

#include <array>
#include <cstdlib>

namespace Enrolla {
namespace {

constexpr int Zones = 11;
// Moscow time is UTC+3, the second zone.
constexpr int MoscowZone = 1;

const std::array<const char16_t*, Zones> Regions = {
    u"Калининградская область",
    u"Москва, Санкт-Петербург, Севастополь и большинство областей европейской части России",
    u"Астраханская, Самарская, Саратовская и Ульяновская области, Удмуртская Республика",
    u"Республика Башкортостан, Пермский край, Курганская, Оренбургская, Свердловская, Тюменская "
    u"и Челябинская области, Ханты-Мансийский и Ямало-Ненецкий автономные округа",
    u"Омская область",
    u"Республики Алтай, Тыва и Хакасия, Алтайский и Красноярский края, Кемеровская, "
    u"Новосибирская и Томская области",
    u"Республика Бурятия, Иркутская область",
    u"Забайкальский край, Амурская область, часть Республики Саха (Якутия)",
    u"Приморский и Хабаровский края, Еврейская автономная область, часть Республики Саха (Якутия)",
    u"Магаданская и Сахалинская области, часть Республики Саха (Якутия)",
    u"Камчатский край, Чукотский автономный округ",
};

// The Russian plural of hours: 1 час, 2-4 часа, otherwise часов; shifts here run from 1 to 9.
QString hours(int count) {
  if (count == 1) return QStringLiteral("1 час");
  if (count >= 2 && count <= 4) return QStringLiteral("%1 часа").arg(count);
  return QStringLiteral("%1 часов").arg(count);
}

// Index 0 gives shift -1, "МСК-1"; index 10 gives "МСК+9".
QString moscowOffset(int index) {
  const int shift = index - MoscowZone;
  if (shift == 0) return QStringLiteral("МСК");
  return QStringLiteral("МСК%1%2").arg(QChar(shift > 0 ? u'+' : u'-')).arg(std::abs(shift));
}

QString moscowWords(int index) {
  const int shift = index - MoscowZone;
  if (shift == 0) return QStringLiteral("московское время");
  return QStringLiteral("московское время %1 %2")
      .arg(shift > 0 ? QStringLiteral("плюс") : QStringLiteral("минус"), hours(std::abs(shift)));
}

QString zoneTitle(int index) { return QStringLiteral("%1-я часовая зона").arg(index + 1); }
// Index 0 gives UTC+2; index 1, the Moscow zone, gives UTC+3.
QString utc(int index) { return QStringLiteral("UTC+%1").arg(index + 2); }

}  // namespace

QStringList TimeZoneNames() {
  QStringList names;
  for (int index = 0; index < Zones; ++index)
    names << QStringLiteral("%1 (%2, %3)").arg(zoneTitle(index), moscowOffset(index), utc(index));
  return names;
}

QString TimeZoneHint(int index) {
  // Any index outside 0..10, including -1 for no choice, gets the request to choose.
  if (index < 0 || index >= Zones) return QStringLiteral("Выберите часовой пояс, если необходимо");
  return QStringLiteral("%1 (%2, %3, %4): %5")
      .arg(zoneTitle(index), moscowOffset(index), moscowWords(index), utc(index),
           QString::fromUtf16(Regions[std::size_t(index)]));
}

}  // namespace Enrolla
