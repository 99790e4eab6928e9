/*
 * Parses ferox-cli's command line into CliOptions and builds the usage text. parseCliOptions walks
 * the arguments once. An option takes its value after "=" or from the next argument, and a bare
 * word or "-" becomes the script. "--help" or "-h" returns no options and no error, which
 * refuseOptions turns into the usage on standard output. After the loop, --state and --model are
 * refused unless the device is embedded or none was given. Both the --model check and the model
 * list in the usage come from findProfile and modelChoices.
 */
#include "CliOptions.h"

#include "ModelProfile.h"

namespace {

// No options with an error text means failure. No options with an empty error means help was asked
// for.
ParsedCliOptions refused(const QString& error) { return {std::nullopt, error}; }

// Options that only the embedded register takes.
ParsedCliOptions refusedWithDevice(const char* option, const char* what) {
  return refused(QStringLiteral("%1 задаёт %2 встроенной ККТ и с этим устройством не нужен")
                     .arg(QLatin1String(option), QString::fromUtf8(what)));
}

// One model a line, under the option's description.
QString modelLines() {
  QStringList lines;
  // 13 spaces is the width of "  --device   ", so each model lines up under the option
  // descriptions.
  for (const QString& choice : modelChoices()) lines << QString(13, u' ') + choice;
  return lines.join(u'\n');
}

}  // namespace

ParsedCliOptions parseCliOptions(const QStringList& arguments) {
  CliOptions options;
  bool scriptGiven = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString argument = arguments[i];
    // Help stops parsing at once. Options after it go unchecked, but an error in an earlier option
    // has already been returned.
    if (argument == u"--help" || argument == u"-h") return {};
    // A lone "-" means standard input and is handled as the script, not as an option.
    if (argument != u"-" && argument.startsWith(u'-')) {
      QString value;
      const qsizetype equals = argument.indexOf(u'=');
      // The first character is '-', so any "=" lies past index 0. "--state=/tmp/x" splits into
      // "--state" and "/tmp/x". Without "=", the next argument is always consumed, even one
      // starting with '-'.
      if (equals > 0) {
        value = argument.mid(equals + 1);
        argument.truncate(equals);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return refused(QStringLiteral("для параметра %1 не указано значение").arg(argument));
      }
      if (argument == u"--device") {
        const ParsedDeviceChoice device = parseDeviceChoice(value);
        if (!device.device) return refused(device.error);
        options.device = device.device;
      } else if (argument == u"--state" && !value.isEmpty()) {
        options.stateDir = value;
      } else if (argument == u"--model") {
        if (!findProfile(value))
          return refused(QStringLiteral("модель ККТ \"%1\" неизвестна; известны: %2")
                             .arg(value, modelChoices().join(QStringLiteral(", "))));
        options.model = value;
      } else {
        return refused(
            QStringLiteral("неизвестный параметр или пустое значение: %1").arg(argument));
      }
    } else if (scriptGiven) {
      return refused(QStringLiteral("сценарий может быть только один"));
    } else {
      options.script = argument;
      scriptGiven = true;
    }
  }
  // No --device counts as embedded here. The saved connection is not known at this point.
  const bool embedded = !options.device || std::holds_alternative<EmbeddedDevice>(*options.device);
  if (!options.stateDir.isEmpty() && !embedded) return refusedWithDevice("--state", "папку");
  if (!options.model.isEmpty() && !embedded) return refusedWithDevice("--model", "модель");
  return {options, {}};
}

// %1 is filled with modelLines, one model per line.
QString cliUsage() {
  return QStringLiteral(
             "Использование: ferox-cli [--device embedded|tcp:АДРЕС:ПОРТ|serial:ПУТЬ[@СКОРОСТЬ]]\n"
             "                         [--state ПАПКА] [--model МОДЕЛЬ] [СЦЕНАРИЙ|-]\n"
             "\n"
             "Выполняет сценарий над драйвером ККТ, по команде в строке:\n"
             "  set ИМЯ ЗНАЧЕНИЕ      записать свойство (текст можно взять в двойные кавычки)\n"
             "  get ИМЯ               вывести ИМЯ=ЗНАЧЕНИЕ\n"
             "  call МЕТОД            вызвать метод, вывести МЕТОД: КОД ОПИСАНИЕ\n"
             "  expect ИМЯ ЗНАЧЕНИЕ   проверить значение свойства (по его типу: 246.9 = 246.9000)\n"
             "  expect-result КОД     проверить результат последнего вызова\n"
             "  generate-rnm НОМЕР ИНН\n"
             "                        записать в KKTRegistrationNumber РНМ для номера ККТ, ИНН и\n"
             "                        заводского номера из SerialNumber (после ReadSerialNumber)\n"
             "  marking-code GTIN СЕРИЙНЫЙ [88|44]\n"
             "                        записать в BarCode код маркировки, подпись которого примет "
             "ФН\n"
             "                        с номером из SerialNumber (после FNGetSerial)\n"
             "  # комментарий\n"
             "\n"
             "  --device   ККТ: встроенная виртуальная (embedded), по TCP или на последовательной\n"
             "             линии; по умолчанию подключение из настроек драйвера\n"
             "  --state    папка состояния встроенной виртуальной ККТ\n"
             "  --model    модель встроенной виртуальной ККТ, сохраняемая в её register.ini:\n"
             "%1\n"
             "  СЦЕНАРИЙ   файл сценария; без него или \"-\" команды читаются со стандартного "
             "ввода\n"
             "             и выполняются сразу\n"
             "\n"
             "Код завершения: 0 все проверки выполнены, 1 проверка не выполнена,\n"
             "2 ошибка в сценарии или в параметрах.\n")
      .arg(modelLines());
}
