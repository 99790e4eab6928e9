/*
 * Runs the test operator from the command line. parseOptions turns the arguments into Options
 * through the options table. main then opens the optional log, resolves the listening host and
 * starts an OfdServer whose report writes each line as compact JSON to the standard output and to
 * the log. It prints the bound address and the answering mode, then runs the event loop until a
 * stop signal quits it; a log that cannot be opened, an unknown host or a failed listen ends the
 * program with status 1 before the loop starts.
 */
#include "ConsoleText.h"
#include "HostAddress.h"
#include "HostPort.h"
#include "OfdServer.h"
#include "StopSignals.h"
#include "TaxpayerNumber.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

namespace {

// Beside the register's own port (7778) and the payment service's (8093).
constexpr int DefaultPort = 7790;
// Inclusive upper bounds for --answer-code and --delay-ms; 600000 ms is ten minutes.
constexpr int MaxAnswerCode = 255;
constexpr int MaxDelayMs = 600000;

// Starts from the defaults; each option overwrites its field, so a repeated option keeps its last
// value.
struct Options {
  HostPort listen{QStringLiteral("127.0.0.1"), DefaultPort};
  OfdServer::Settings settings;
  // Kept as flags instead of going straight into settings.answering, so that giving both can be
  // refused once all arguments are read.
  bool drop = false;
  bool silent = false;
  QString logFile;  // empty: no log
};

// Takes only a whole decimal number in 0..maximum and leaves target unchanged otherwise: "-5",
// "12abc" and, for the delay, "700000" are all refused.
bool setInteger(int& target, const QString& text, int maximum) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0 || value > maximum) return false;
  target = value;
  return true;
}

struct Option {
  const char* name;
  const char* valueForm;  // nullptr: the option takes no value
  // Stores the value into options and says whether it was acceptable; false makes parseOptions
  // refuse the whole command line.
  bool (*set)(Options& options, const QString& value);
};

const Option options[] = {
    {"--listen", "АДРЕС:ПОРТ",
     [](Options& options, const QString& value) {
       // Port 0 lets the system choose a free port; the server prints the one it got.
       const auto endpoint = parseHostPort(value, 0);
       if (endpoint) options.listen = *endpoint;
       return endpoint.has_value();
     }},
    {"--inn", "ИНН из 10 или 12 цифр с верными контрольными разрядами",
     [](Options& options, const QString& value) {
       // The text is stored even when CheckINN rejects it, but then the command line is refused,
       // so it is never used.
       options.settings.inn = value;
       return CheckINN(value);
     }},
    {"--answer-code", "целое от 0 до 255",
     [](Options& options, const QString& value) {
       return setInteger(options.settings.answerCode, value, MaxAnswerCode);
     }},
    {"--delay-ms", "целое от 0 до 600000",
     [](Options& options, const QString& value) {
       return setInteger(options.settings.delayMs, value, MaxDelayMs);
     }},
    {"--drop", nullptr,
     [](Options& options, const QString&) {
       options.drop = true;
       return true;
     }},
    {"--silent", nullptr,
     [](Options& options, const QString&) {
       options.silent = true;
       return true;
     }},
    {"--log", "имя файла",
     [](Options& options, const QString& value) {
       options.logFile = value;
       // An empty name is refused, since an empty logFile means no log.
       return !value.isEmpty();
     }},
};

const Option* findOption(const QString& name) {
  for (const Option& option : options)
    if (name == QLatin1String(option.name)) return &option;
  return nullptr;
}

struct ParsedOptions {
  std::optional<Options> options;  // nothing on an error or a request for help
  QString error;                   // why the command line was refused
};

ParsedOptions refused(const QString& error) { return {std::nullopt, error}; }

// Reads both "--name value" and "--name=value": "--delay-ms=250" splits at the first '=' into
// "--delay-ms" and "250", while "--delay-ms 250" takes the next argument as the value.
ParsedOptions parseOptions(const QStringList& arguments) {
  Options parsed;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString name = arguments[i];
    // Help returns at once with neither options nor an error, whatever else the command line
    // holds.
    if (name == u"--help" || name == u"-h") return {};
    std::optional<QString> value;
    const qsizetype equals = name.indexOf(u'=');
    if (name.startsWith(u"--") && equals > 0) {
      value = name.mid(equals + 1);
      name.truncate(equals);
    }
    const Option* option = findOption(name);
    if (!option) return refused(QStringLiteral("Неизвестный параметр \"%1\"").arg(name));
    // A flag written as "--drop=1" is refused, not taken with its value ignored.
    if (!option->valueForm && value)
      return refused(QStringLiteral("Параметр %1 не принимает значения").arg(name));
    if (option->valueForm && !value) {
      // An option that needs a value cannot take one when it is the last argument.
      if (i + 1 == arguments.size())
        return refused(QStringLiteral("Для параметра %1 не указано значение").arg(name));
      value = arguments[++i];
    }
    // Flags get an empty string and their setters always succeed, so *value in the message below
    // is only reached for options that carried a value.
    if (!option->set(parsed, value.value_or(QString())))
      return refused(QStringLiteral("Неверное значение параметра %1: \"%2\" (ожидается %3)")
                         .arg(name, *value, QString::fromUtf8(option->valueForm)));
  }
  if (parsed.drop && parsed.silent)
    return refused(QStringLiteral("Параметры --drop и --silent исключают друг друга"));
  if (parsed.drop) parsed.settings.answering = OfdServer::Answering::Drop;
  if (parsed.silent) parsed.settings.answering = OfdServer::Answering::Silent;
  return {parsed, {}};
}

QString usage() {
  return QStringLiteral(
      "Использование: ferox-ofd [--listen АДРЕС:ПОРТ] [--inn ИНН] [--answer-code N]\n"
      "                         [--delay-ms N] [--drop | --silent] [--log ФАЙЛ]\n"
      "\n"
      "Тестовый ОФД: принимает фискальные документы ККТ в тестовом режиме протокола\n"
      "обмена (без шифрования), печатает каждый одной строкой JSON и отвечает\n"
      "подтверждением оператора.\n"
      "\n"
      "  --listen АДРЕС:ПОРТ  где принимать подключения (по умолчанию 127.0.0.1:7790;\n"
      "                       порт 0 выбирает свободный порт)\n"
      "  --inn ИНН            ИНН ОФД в подтверждениях (по умолчанию 7704211201)\n"
      "  --answer-code N      код ответа ОФД в подтверждениях, 0-255 (по умолчанию 0:\n"
      "                       документ принят)\n"
      "  --delay-ms N         задержка перед каждым ответом, мс\n"
      "  --drop               закрывать соединение без ответа\n"
      "  --silent             не отвечать и не закрывать соединение\n"
      "  --log ФАЙЛ           дописывать строки JSON и в этот файл\n"
      "\n"
      "Остановка: SIGTERM или Ctrl+C.\n");
}

// Drop and Silent send no confirmation, so only Confirm shows a code, an INN and a delay.
QString answeringText(const OfdServer::Settings& settings) {
  switch (settings.answering) {
    case OfdServer::Answering::Drop:
      return QStringLiteral("Ответ: соединение закрывается без ответа");
    case OfdServer::Answering::Silent:
      return QStringLiteral("Ответ: нет, соединение остаётся открытым");
    case OfdServer::Answering::Confirm:
      break;
  }
  QString text = QStringLiteral("Ответ: подтверждение с кодом %1, ИНН ОФД %2")
                     .arg(settings.answerCode)
                     .arg(settings.inn);
  if (settings.delayMs > 0) text += QStringLiteral(", через %1 мс").arg(settings.delayMs);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const ParsedOptions parsed = parseOptions(application.arguments().mid(1));
  if (!parsed.options) return refuseOptions(QStringLiteral("ferox-ofd"), parsed.error, usage());
  const Options& options = *parsed.options;

  StopSignals stopSignals;
  // quit ends exec(), so main returns and the server's destructor reports documents still awaiting
  // an answer; log is declared before server and so outlives those reports.
  QObject::connect(&stopSignals, &StopSignals::stopRequested, &application,
                   &QCoreApplication::quit);
  // Appended to, line by line, like the standard output: a log, not a document.
  QFile log(options.logFile);
  // Without --log the file has no name and stays closed, and the report skips it through isOpen.
  if (!options.logFile.isEmpty() && !log.open(QIODevice::WriteOnly | QIODevice::Append)) {
    printText(stderr, QStringLiteral("ferox-ofd: не удалось открыть журнал %1: %2\n")
                          .arg(options.logFile, log.errorString()));
    return 1;
  }
  const auto address = resolveHost(options.listen.host);
  if (!address) {
    printText(stderr,
              QStringLiteral("ferox-ofd: адрес \"%1\" не найден\n").arg(options.listen.host));
    return 1;
  }

  OfdServer server(options.settings, [&log](const QJsonObject& line) {
    // Compact JSON holds no newline, so each report is exactly one line.
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    // Flushed after each line so that a reader on a pipe sees each document as soon as it is
    // reported.
    std::fflush(stdout);
    // A short write or failed flush is told on stderr; the server keeps running.
    if (log.isOpen() && (log.write(text) != text.size() || !log.flush()))
      printText(stderr, QStringLiteral("ferox-ofd: строка не дописана в журнал %1: %2\n")
                            .arg(log.fileName(), log.errorString()));
  });
  // For port 0 the system picks the port; the line printed below shows the one actually bound.
  const auto port = server.listen(*address, quint16(options.listen.port));
  if (!port) {
    printText(stderr, QStringLiteral("ferox-ofd: не удалось принимать подключения на %1: %2\n")
                          .arg(hostPortText(options.listen), server.error()));
    return 1;
  }
  // "Готово" comes last, only once listening has succeeded.
  printText(stdout, QStringLiteral("ОФД слушает %1\n%2\nГотово\n")
                        .arg(hostPortText({address->toString(), int(*port)}),
                             answeringText(options.settings)));
  return application.exec();
}
