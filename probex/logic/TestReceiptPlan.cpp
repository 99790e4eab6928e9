#include "TestReceiptPlan.h"

#include <cmath>

int GetCycleValue(int n, int bound) {
  if (bound < 1) return n;
  return ((n - 1) % bound) + 1;
}

int randomBetween(const Uniform& uniform, int low, int high) {
  if (high <= low) return low;
  const int span = high - low + 1;
  return low + std::min(span - 1, int(uniform() * span));
}

int applied(ApplyType type, int exact, int low, int high, int receipt, const Uniform& uniform) {
  switch (type) {
    case ApplyType::Random:
      return randomBetween(uniform, low, high);
    case ApplyType::Cycle:
      return exact < 1 ? exact : GetCycleValue(receipt, exact);
    case ApplyType::Exact:
      break;
  }
  return exact;
}

int classicCheckType(int receiptType) {
  switch (receiptType) {
    case 2:
      return 2;
    case 3:
      return 1;
    case 4:
      return 3;
  }
  return 0;
}

Currency randomPrice(const Uniform& uniform) {
  const double roubles = 1 + 1000 * uniform();
  return Currency::fromScaled(std::llround(roubles * 100) * (Currency::Scale / 100));
}

double randomQuantity(const Uniform& uniform) {
  return std::round((1 + 10 * uniform()) * 1000) / 1000;
}

QString positionText(const TTestReceiptParams& params, int item) {
  const QString text = params.PositionAddNumber
                           ? QStringLiteral("%1 %2").arg(item).arg(params.PositionName)
                           : params.PositionName;
  return text.left(128);
}

const std::vector<ItemSubject>& itemSubjects() {
  static const std::vector<ItemSubject> subjects = {
      {1, "Товар"},
      {2, "Подакцизный товар"},
      {3, "Работа"},
      {4, "Услуга"},
      {5, "Ставка азартной игры"},
      {6, "Выигрыш азартной игры"},
      {7, "Лотерейный билет"},
      {8, "Выигрыш лотереи"},
      {9, "Предоставление РИД"},
      {10, "Платеж"},
      {11, "Агентское вознаграждение"},
      {12, "Выплата"},
      {13, "Иной предмет расчета"},
      {14, "Имущественное право"},
      {15, "Внереализационный доход"},
      {16, "Страховые взносы"},
      {17, "Торговый сбор"},
      {18, "Курортный сбор"},
      {19, "Залог"},
      {20, "Расход"},
      {21, "Взносы на ОПС ИП"},
      {22, "Взносы на ОПС"},
      {23, "Взносы на ОМС ИП"},
      {24, "Взносы на ОМС"},
      {25, "Взносы на ОСС"},
      {26, "Платеж казино"},
      {27, "Выдача ДС"},
      {30, "АТНМ"},
      {31, "АТМ"},
      {32, "ТНМ"},
      {33, "ТМ"},
  };
  return subjects;
}
