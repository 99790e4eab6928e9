// ferox-audit: checks that a virtual register's fiscal storage is whole. Run it on a
// state folder no register holds (after a crash, before the next start).
#include "StorageAudit.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int ExitWhole = 0;
constexpr int ExitFaults = 1;
constexpr int ExitUsage = 2;

// Printed to the error output on any wrong command line. The exit codes it lists are the three
// constants above.
const char Usage[] =
    "Использование: ferox-audit [--documents] ПАПКА_СОСТОЯНИЯ\n"
    "Проверяет фискальный накопитель виртуальной ККТ: все ФД с 1 по последний на месте,\n"
    "читаются целиком и подписаны накопителем, очередь ОФД сходится с архивом.\n"
    "  --documents  перечислить ФД и их фискальные признаки\n"
    "Код выхода: 0 нарушений нет, 1 найдены нарушения, 2 неверная командная строка.\n";

// Prints a header with the serial (a dash when empty), the last document number and the last
// confirmed number. With --documents it adds one line per document, then one line per fault, and
// ends with either "no violations" or the count.
void printAudit(const fiscal::StorageAudit& audit, bool listDocuments) {
  QTextStream out(stdout);
  out << QStringLiteral("Накопитель %1: последний ФД %2, подтверждено ОФД до ФД %3\n")
             .arg(audit.serial.isEmpty() ? QStringLiteral("—") : audit.serial)
             .arg(audit.lastNumber)
             .arg(audit.lastConfirmed);
  if (listDocuments) {
    for (const auto& document : audit.documents)
      out << QStringLiteral("ФД %1 ФП %2\n").arg(document.number).arg(document.fiscalSign);
  }
  for (const QString& fault : audit.faults) out << QStringLiteral("Нарушение: %1\n").arg(fault);
  out << (audit.whole() ? QStringLiteral("Нарушений нет\n")
                        : QStringLiteral("Нарушений: %1\n").arg(audit.faults.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList arguments = app.arguments().mid(1);
  // removeAll drops every "--documents" wherever it stands, so the flag may come before or after
  // the folder, or be repeated.
  const bool listDocuments = arguments.removeAll(QStringLiteral("--documents")) > 0;
  // Exactly one argument must remain, and it may not start with '-'. So "--help" or any unknown
  // option also gets the usage and exit code 2.
  if (arguments.size() != 1 || arguments.front().startsWith(u'-')) {
    QTextStream(stderr) << Usage;
    return ExitUsage;
  }
  const fiscal::StorageAudit audit = fiscal::auditStateFolder(arguments.front());
  printAudit(audit, listDocuments);
  return audit.whole() ? ExitWhole : ExitFaults;
}
