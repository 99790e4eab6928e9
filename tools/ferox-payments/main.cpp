/*
 * Runs a stand-alone simulated QR-code payment service for the Ferox driver from the command line.
 * Options give the listening address and port, an optional device key and integer settings for
 * response delay, forced failures and payment outcome. Those integers are gathered into a JSON
 * object and handed to PaymentService before it listens, so a refused setting stops the program
 * before any port is opened. Exit code 2 marks bad arguments or settings, 1 a port that cannot be
 * bound; otherwise the Qt event loop runs.
 */
#include "ConsoleText.h"
#include "PaymentService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Pairs a command-line option with the JSON key its integer value is stored under in the
// simulation object.
struct IntegerOption {
  QCommandLineOption option;
  const char* simulationKey;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Имитация сервиса оплаты по QR-кодам для драйвера Ferox"));
  parser.addHelpOption();
  const QCommandLineOption address({"a", "address"}, QStringLiteral("Адрес (127.0.0.1)."),
                                   QStringLiteral("address"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port({"p", "port"}, QStringLiteral("Порт (8093, 0: любой свободный)."),
                                QStringLiteral("port"), QStringLiteral("8093"));
  const QCommandLineOption key({"k", "device-key"},
                               QStringLiteral("Ключ устройства (пусто: любой)."),
                               QStringLiteral("key"));
  const IntegerOption integers[] = {
      {{"delay-ms", QStringLiteral("Задержка каждого ответа, мс."), QStringLiteral("ms")},
       "delayMs"},
      {{"fail-count", QStringLiteral("Столько следующих запросов завершатся отказом."),
        QStringLiteral("n")},
       "failCount"},
      {{"fail-status", QStringLiteral("HTTP-статус отказа (500)."), QStringLiteral("status")},
       "failStatus"},
      {{"outcome", QStringLiteral("Итог платежей: 4 успех, 5 ошибка."), QStringLiteral("status")},
       "outcome"}};
  parser.addOptions({address, port, key});
  for (const IntegerOption& integer : integers) parser.addOption(integer.option);
  parser.process(application);

  bool portOk = false;
  // toUInt fails on negatives and non-numbers; the 65535 check keeps the later quint16 cast from
  // wrapping, so 70000 is rejected rather than becoming 4464.
  const uint portNumber = parser.value(port).toUInt(&portOk);
  const QHostAddress host(parser.value(address));
  if (!portOk || portNumber > 65535 || host.isNull()) {
    printText(stderr, QStringLiteral("ferox-payments: неверный адрес или порт\n"));
    return 2;
  }
  QJsonObject simulation;
  for (const IntegerOption& integer : integers) {
    // Only options actually given go into the object, so with none set an empty object is passed.
    if (!parser.isSet(integer.option)) continue;
    bool ok = false;
    const int value = parser.value(integer.option).toInt(&ok);
    if (!ok) {
      printText(stderr, QStringLiteral("ferox-payments: --%1 ждёт целое число\n")
                            .arg(integer.option.names().constFirst()));
      return 2;
    }
    simulation.insert(QLatin1String(integer.simulationKey), value);
  }

  PaymentService service(parser.value(key));
  // A non-empty result is the service's reason for refusing the settings and counts as a usage
  // error.
  const QString refused = service.applySimulation(QJsonDocument(simulation).toJson());
  if (!refused.isEmpty()) {
    printText(stderr, QStringLiteral("ferox-payments: %1\n").arg(refused));
    return 2;
  }
  // The dereferenced result is the real bound port, which differs from the request when 0 asks for
  // any free port.
  const auto bound = service.listen(host, quint16(portNumber));
  if (!bound) {
    printText(stderr, QStringLiteral("ferox-payments: порт %1 недоступен\n").arg(portNumber));
    return 1;
  }
  printText(
      stdout,
      QStringLiteral("Сервис оплаты: http://%1:%2\nГотово\n").arg(host.toString()).arg(*bound));
  return application.exec();
}
