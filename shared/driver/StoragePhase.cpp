/*
 * Turns a fiscal storage life state into the text the pages show, number first. A value outside
 * the four phases, such as 5, becomes just "5".
 */
#include "StoragePhase.h"

namespace storage_phase {

QString text(int lifeState) {
  switch (lifeState) {
    case Setup:
      return QStringLiteral("1 — настройка");
    case FiscalMode:
      return QStringLiteral("3 — фискальный режим");
    case Closed:
      return QStringLiteral("7 — постфискальный режим");
    case ArchiveSent:
      return QStringLiteral("15 — постфискальный режим, все документы переданы в ОФД");
    default:
      return QString::number(lifeState);
  }
}

}  // namespace storage_phase
