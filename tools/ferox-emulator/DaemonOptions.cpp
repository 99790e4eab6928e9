/*
 * Reads the emulator's command line through a table of options. Each entry pairs an option name
 * with a setter and with a function giving the text of what a refused value should look like. The
 * setter parses and stores the value and reports whether it was accepted. A value comes either as
 * --name=value or as the next argument. The first unknown option, missing value or refused value
 * stops parsing with a message. --help or -h, met as an option name before that, returns neither
 * options nor an error. An option given twice keeps its last accepted value.
 */
#include "DaemonOptions.h"

#include "LineSpeed.h"
#include "ModelProfile.h"
#include "PortMap.h"
#include "TermiosSpeed.h"

#include <QRegularExpression>

namespace {

using Setter = bool (*)(DaemonOptions& options, const QString& value);

bool setState(DaemonOptions& options, const QString& value) {
  options.stateDir = value;
  // An empty folder is stored before being refused, but a refusal discards the whole parse.
  return !value.isEmpty();
}

bool setTcp(DaemonOptions& options, const QString& value) {
  // Port 0 lets the system choose a free port; the daemon prints the one it got.
  const auto endpoint = parseHostPort(value, 0);
  // A refused value leaves options.tcp at its default or earlier value.
  if (endpoint) options.tcp = *endpoint;
  return endpoint.has_value();
}

bool setPseudoTerminal(DaemonOptions& options, const QString& value) {
  static const QRegularExpression comName(QStringLiteral("^COM(\\d+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const auto line = parseLineWithSpeed(value);
  if (!line) return false;
  const auto match = comName.match(line->line);
  // The line must be COM followed by digits, matched case-insensitively, so "com3" gives comNumber
  // 3.
  if (!match.hasMatch()) return false;
  PseudoTerminalOptions pty;
  pty.comNumber = match.captured(1).toInt();
  pty.lineSpeed = line->bitsPerSecond;
  // A COM number outside MinComNumber..MaxComNumber is refused, and so is a given speed with no
  // termios equivalent.
  if (pty.comNumber < MinComNumber || pty.comNumber > MaxComNumber) return false;
  if (pty.lineSpeed && !termiosSpeedOf(*pty.lineSpeed)) return false;
  options.pseudoTerminal = pty;
  return true;
}

bool setAnnounce(DaemonOptions& options, const QString& value) {
  // Without a port, the destination gets AnnouncementPort, 16327.
  const auto endpoint = parseHostWithOptionalPort(value, AnnouncementPort);
  if (endpoint) options.announce = *endpoint;
  return endpoint.has_value();
}

bool setModel(DaemonOptions& options, const QString& value) {
  options.model = value;
  // The name is stored even when no profile has it, but then the option is refused.
  return findProfile(value) != nullptr;
}

// What a refused value should have been.
using Expected = QString (*)();

struct Option {
  const char* name;
  Setter set;
  Expected expected;
};

// The names --model takes, from the family's own list.
QString knownModels() {
  return QStringLiteral("одна из моделей: %1").arg(modelChoices().join(QStringLiteral(", ")));
}

const Option options[] = {
    {"--state", setState, [] { return QStringLiteral("папка"); }},
    {"--tcp", setTcp, [] { return QStringLiteral("АДРЕС:ПОРТ"); }},
    {"--pty", setPseudoTerminal, [] { return QStringLiteral("COMn[@СКОРОСТЬ]"); }},
    {"--announce", setAnnounce, [] { return QStringLiteral("АДРЕС[:ПОРТ]"); }},
    {"--model", setModel, knownModels},
};

const Option* findOption(const QString& name) {
  for (const Option& option : options)
    if (name == QLatin1String(option.name)) return &option;
  return nullptr;
}

ParsedDaemonOptions refused(const QString& error) { return {std::nullopt, error}; }

// One model a line, under the option's description.
QString modelLines() {
  QStringList lines;
  // 27 spaces put each model under the description column of the usage text, after "  --state
  // ПАПКА" and its padding.
  for (const QString& choice : modelChoices()) lines << QString(27, u' ') + choice;
  return lines.join(u'\n');
}

}  // namespace

ParsedDaemonOptions parseDaemonOptions(const QStringList& arguments) {
  DaemonOptions parsed;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString name = arguments[i];
    // Help returns a default result: no options and an empty error, which sets it apart from a
    // refusal.
    if (name == u"--help" || name == u"-h") return {};
    QString value;
    const qsizetype equals = name.indexOf(u'=');
    // Only names starting with "--" split at '='; "--tcp=" gives an empty value for the setter to
    // judge.
    if (name.startsWith(u"--") && equals > 0) {
      value = name.mid(equals + 1);
      name.truncate(equals);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else if (findOption(name)) {
      return refused(QStringLiteral("Для параметра %1 не указано значение").arg(name));
    }
    const Option* option = findOption(name);
    if (!option) return refused(QStringLiteral("Неизвестный параметр \"%1\"").arg(name));
    if (!option->set(parsed, value))
      return refused(QStringLiteral("Неверное значение параметра %1: \"%2\" (ожидается %3)")
                         .arg(name, value, option->expected()));
  }
  // Options not given keep the defaults in DaemonOptions.
  return {parsed, {}};
}

QString daemonUsage() {
  return QStringLiteral(
             "Использование: ferox-emulator [--state ПАПКА] [--tcp АДРЕС:ПОРТ] [--pty "
             "COMn[@СКОРОСТЬ]]\n"
             "                              [--announce АДРЕС[:ПОРТ]] [--model ИМЯ]\n"
             "\n"
             "Виртуальная ККТ для сети и последовательной линии.\n"
             "\n"
             "  --state ПАПКА            папка состояния ККТ (по умолчанию FEROX_REGISTER_STATE "
             "или\n"
             "                           папка данных пользователя)\n"
             "  --tcp АДРЕС:ПОРТ         где принимать подключения по TCP (по умолчанию\n"
             "                           127.0.0.1:7778; порт 0 выбирает свободный порт)\n"
             "  --pty COMn[@СКОРОСТЬ]    линия на псевдотерминале, записанная в карту портов как\n"
             "                           COMn; ККТ отвечает только на заданной скорости, без неё\n"
             "                           на своей (параметр обмена порта 0, с завода 115200)\n"
             "  --announce АДРЕС[:ПОРТ]  куда раз в секунду посылать объявление по UDP (по\n"
             "                           умолчанию 127.0.0.1:16327)\n"
             "  --model ИМЯ              модель ККТ, записываемая в её register.ini (по умолчанию\n"
             "                           модель из register.ini, без него standard):\n"
             "%1\n"
             "\n"
             "Остановка: SIGTERM или Ctrl+C.\n")
      .arg(modelLines());
}
