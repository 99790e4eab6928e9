#include "FnDocumentTexts.h"

#include <cmath>

namespace {

QString kindName(int type) {
  switch (type) {
    case 1:
      return QStringLiteral("регистрация ФН");
    case 2:
      return QStringLiteral("откр. смены");
    case 3:
      return QStringLiteral("чек");
    case 4:
      return QStringLiteral("БСО");
    case 5:
      return QStringLiteral("закр. смены");
    case 6:
      return QStringLiteral("закр. фн");
    case 7:
      return QStringLiteral("подтв. оператора");
    case 11:
      return QStringLiteral("изм. парам. регистрации");
    case 21:
      return QStringLiteral("отч. о тек. сост. расч.");
    case 31:
      return QStringLiteral("чек корр.");
    case 41:
      return QStringLiteral("БСО корр.");
    default:
      return QStringLiteral("неизв.");
  }
}

QString operationName(int operation) {
  switch (operation) {
    case 1:
      return QStringLiteral(" прихода");
    case 2:
      return QStringLiteral(" возвр. прихода");
    case 3:
      return QStringLiteral(" расхода");
    case 4:
      return QStringLiteral(" возвр. расхода");
    default:
      return {};
  }
}

}  // namespace

bool documentHasSum(int type) { return type == 3 || type == 4 || type == 31 || type == 41; }

QString FNDocumentTypeToStr(int type, int operation, int session) {
  QString text = kindName(type);
  if (documentHasSum(type)) text += operationName(operation);
  if (type == 2 || type == 5) text += QStringLiteral(" №") + QString::number(session);
  return text;
}

int rangeProgressPercent(qint64 first, qint64 number, qint64 last) {
  if (last < first) return 100;
  return int(std::lround(double(number - first + 1) * 100.0 / double(last - first + 1)));
}
