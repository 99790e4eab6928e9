/*
 * Keeps wares in the state store as one compact JSON text per code under "wares/item/<code>", with
 * an ascending comma-separated list of codes under "wares/codes". Reads take a StateStore; writes
 * only queue puts and removes on a StateChange. Because of that, save and remove rebuild the code
 * list from the store as it stands, not as the pending change leaves it.
 */
#include "WareStore.h"

#include "StateStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace wares {
namespace {

const QString StorePrefix = QStringLiteral("wares/");
const QString CodesKey = StorePrefix + QStringLiteral("codes");

QString wareKey(int code) { return StorePrefix + QStringLiteral("item/%1").arg(code); }

void saveCodes(StateChange& change, const std::vector<int>& list) {
  QStringList texts;
  for (const int code : list) texts << QString::number(code);
  change.put(CodesKey, texts.join(u','));
}

}  // namespace

std::optional<Ware> find(const StateStore& store, int code) {
  const auto text = store.value(wareKey(code));
  if (!text) return std::nullopt;
  // A text that is not a JSON object gives an empty object, so the ware still comes back, with
  // default fields, rather than nothing.
  const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
  Ware ware;
  ware.code = code;
  ware.name = object.value("name").toString();
  // The price is kept as the decimal text of its scaled integer, for example "12345", because a
  // JSON number would pass through a double.
  ware.price = Currency::fromScaled(object.value("price").toString().toLongLong());
  ware.department = object.value("department").toInt();
  const QJsonArray taxes = object.value("taxes").toArray();
  // Entries past the fourth are ignored; missing ones leave their groups at 0.
  for (int i = 0; i < 4 && i < taxes.size(); ++i) ware.taxGroups[i] = taxes[i].toInt();
  return ware;
}

std::vector<int> codes(const StateStore& store) {
  std::vector<int> list;
  for (const QString& text :
       store.value(CodesKey).value_or(QString()).split(u',', Qt::SkipEmptyParts))
    list.push_back(text.toInt());
  return list;
}

void save(StateChange& change, const StateStore& store, const Ware& ware) {
  const QJsonObject object{
      {"name", ware.name},
      {"price", QString::number(ware.price.scaled())},
      {"department", ware.department},
      {"taxes",
       QJsonArray{ware.taxGroups[0], ware.taxGroups[1], ware.taxGroups[2], ware.taxGroups[3]}},
  };
  change.put(wareKey(ware.code),
             QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
  std::vector<int> list = codes(store);
  // The binary search needs the list ascending, and inserting at upper_bound keeps it so: with 3,7
  // and code 5 the list becomes 3,5,7. A code already listed leaves the list unwritten.
  if (!std::ranges::binary_search(list, ware.code)) {
    list.insert(std::ranges::upper_bound(list, ware.code), ware.code);
    saveCodes(change, list);
  }
}

void remove(StateChange& change, const StateStore& store, int code) {
  change.remove(wareKey(code));
  std::vector<int> list = codes(store);
  // The list is written back even when the code was not in it.
  std::erase(list, code);
  saveCodes(change, list);
}

// Removes every key under "wares/", item texts and code list alike.
void clear(StateChange& change) { change.removePrefix(StorePrefix); }

}  // namespace wares
