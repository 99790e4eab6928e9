/*
 * Stores the buffered clearing reports as one compact JSON array of strings under a single state
 * key.
 */
#include "ReportBuffer.h"

#include "StateStore.h"

#include <QJsonDocument>

namespace report_buffer {
namespace {

const QString BufferKey = QStringLiteral("shift/zBuffer");

}  // namespace

QJsonArray reports(const StateStore& store) {
  // A missing key, or text that isn't a JSON array, reads as an empty list.
  return QJsonDocument::fromJson(store.value(BufferKey).value_or(QString()).toUtf8()).array();
}

void save(StateChange& change, const QJsonArray& reports) {
  if (reports.isEmpty())
    change.remove(BufferKey);
  else
    change.put(BufferKey, QString::fromUtf8(QJsonDocument(reports).toJson(QJsonDocument::Compact)));
}

}  // namespace report_buffer
