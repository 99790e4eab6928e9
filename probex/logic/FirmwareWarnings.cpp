/*
 * Builds the warning texts the firmware page shows before an update; each text is empty when there
 * is nothing to warn of. Every line is translated on its own, then the lines are joined with CR
 * LF.
 */
#include "FirmwareWarnings.h"

#include "PageTexts.h"

#include <QStringList>

namespace firmware_warnings {
namespace {

constexpr int Rs232 = 0;
constexpr int MainBoardI2c = 3;
constexpr int ShiftClosed = 4;

// Translation happens line by line, so each line is looked up exactly as written here.
QString lines(std::initializer_list<const char*> texts) {
  QStringList joined;
  for (const char* text : texts) joined << PageTexts::translate(QString::fromUtf8(text));
  return joined.join(QStringLiteral("\r\n"));
}

}  // namespace

QString connection(int portNumber, std::optional<int> upgradeBoardField) {
  if (portNumber == Rs232)
    return lines({"Данный тип подключения не поддерживает прошивку по dfu.",
                  "Выберите xmodem или подключите аппарат по USB.", "Все равно продолжить?"});
  // Interfaces other than RS-232 and I2C get no warning.
  if (portNumber != MainBoardI2c) return {};
  // An unreadable field and any non-zero value both get the advice to connect by MicroUSB; only 0
  // gets the shorter text that names the SD card first.
  if (!upgradeBoardField || *upgradeBoardField != 0)
    return lines({"Данный тип подключения не поддерживает прошивку по dfu.",
                  "Следует подключиться к УМ напрямую по MicroUSB", "или установите карту памяти",
                  "и прошейте через меню \"10. Сервис - SD-Карта\".", "Все равно продолжить?"});
  return lines({"Данный тип подключения не поддерживает прошивку по dfu.",
                "Прошейте через меню \"10. Сервис - SD-Карта",
                "или подключите напрямую к УМ кабель MicroUSB", "Все равно продолжить?"});
}

QString storage(const QString& fnSoftVersion) {
  // Either spelling of format 1.2 in the version text turns the warning off.
  if (fnSoftVersion.contains(QLatin1String("fn 1.2")) ||
      fnSoftVersion.contains(QLatin1String("fn_v_1_2")))
    return {};
  return lines({"Установленная в ККТ версия ФН скорее всего",
                "несовместима c прошивкой для ФФД 1.2.", "Если вы пытаетесь установить прошивку ",
                "для ФФД 1.2, то это может привести к ", "блокировке ККТ.",
                "Вы уверены, что хотите продолжить?"});
}

QString shift(int ecrMode) {
  return ecrMode == ShiftClosed ? QString() : lines({"Смена не закрыта. Продолжить?"});
}

}  // namespace firmware_warnings
