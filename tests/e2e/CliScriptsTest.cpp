/*
 * End-to-end tests that run the console program through runCli against a RegisterUnderTest. They
 * check its exit code, standard output, standard error and the receipt tape. The parameterised
 * test runs each script on every transport. The other tests use the embedded register to cover
 * re-registration, format versions, the text that get and call print, exit codes and command-line
 * refusals. As the expected values show, exit code 0 means every expectation was met, 1 means an
 * expectation failed, and 2 means a script or command-line error.
 */
#include "CliProcess.h"
#include "RegisterUnderTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The console's scripts in tests/e2e/scripts against the register on every transport,
// and the console's answers to scripts that go wrong.
namespace {

// The name is read as Latin-1 and joined to the folder given by E2E_SCRIPTS_DIR.
QString scriptPath(const char* name) {
  return QDir(QStringLiteral(E2E_SCRIPTS_DIR)).filePath(QString::fromLatin1(name));
}

struct Script {
  const char* file;
  QStringList onTape;  // texts the receipt tape must show afterwards
};

class CliScript : public ::testing::TestWithParam<Transport> {};

TEST_P(CliScript, RunsEveryScriptWithAllItsExpectationsMet) {
  // onTape lists texts the tape must contain after the script runs. An empty list checks only the
  // exit code and standard error.
  const Script scripts[] = {
      {"status.ferox", {}},
      {"date-and-time.ferox", {}},
      {"table-field.ferox", {}},
      {"printing.ferox", {QStringLiteral("СТРОКА ИЗ СЦЕНАРИЯ"), QStringLiteral("Шрифт номер 2")}},
      {"raw-commands.ferox", {}},
      {"fiscal-registration.ferox", {}},
      {"fiscal-documents.ferox", {}},
      {"fiscal-lifecycle.ferox", {}},
      {"receipt-cycle.ferox",
       {QStringLiteral("КАССОВЫЙ ЧЕК"), QStringLiteral("ЧЕК АННУЛИРОВАН"),
        QStringLiteral("ВНЕСЕНИЕ"), QStringLiteral("ОТЧЕТ БЕЗ ГАШЕНИЯ"),
        QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ")}},
      {"fn-receipt.ferox", {QStringLiteral("НДС 22%"), QStringLiteral("ЧЕК КОРРЕКЦИИ")}},
      {"wrong-modes.ferox", {}},
      {"marking.ferox", {}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.file);
    // A new RegisterUnderTest for each script, so each script runs against its own register on the
    // transport under test.
    RegisterUnderTest device(GetParam());
    const CliRun run = runCli(device.cliDeviceArguments() << scriptPath(script.file));
    // Both streams are printed on failure to show which script line went wrong.
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Standard error must be empty as well, so a script that exits 0 but prints a complaint still
    // fails.
    EXPECT_EQ(run.err, QString());
    for (const QString& text : script.onTape)
      EXPECT_TRUE(device.tape().contains(text)) << text.toStdString();
  }
}

// transportName turns each transport into the suffix of the generated test name.
INSTANTIATE_TEST_SUITE_P(Transports, CliScript,
                         ::testing::Values(Transport::Embedded, Transport::Tcp,
                                           Transport::PseudoTerminal),
                         [](const auto& info) { return transportName(info.param); });

TEST(CliScript, ARegisterIsReregisteredForANewStorageAfterItsOldOneIsClosed) {
  RegisterUnderTest device(Transport::Embedded);
  const CliRun closing =
      runCli(device.cliDeviceArguments() << scriptPath("fiscal-lifecycle.ferox"));
  // ASSERT, because the replacement script must not run on a register whose storage was not
  // closed. The settings written next give the register a replacement storage number.
  ASSERT_EQ(closing.exitCode, 0) << closing.err.toStdString();
  device.writeSettings("[FiscalStorage]\nReplace=9990000000000077\n");
  const CliRun replaced =
      runCli(device.cliDeviceArguments() << scriptPath("fiscal-replacement.ferox"));
  EXPECT_EQ(replaced.exitCode, 0) << replaced.out.toStdString() << replaced.err.toStdString();
  EXPECT_EQ(replaced.err, QString());
}

// Seen through the console: the refusal names the tag, the closing read back as text
// carries its version and the shift's totals, the paper states the version.
TEST(CliScript, ShowsAFormatVersionsDocumentsAndRefusals) {
  RegisterUnderTest device(Transport::Embedded);
  const CliRun run =
      runCli(device.cliDeviceArguments() << scriptPath("fiscal-format-version.ferox"));
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  // The first text is a whole line of CloseCheck output, newline included, so its wording is
  // checked to the end.
  const QString expected[] = {
      QStringLiteral("CloseCheck: 9 Некорректное значение параметров команды: документ не "
                     "сформирован: нет реквизита 1055 «Применяемая система налогообложения»: ККТ "
                     "зарегистрирована с несколькими системами налогообложения, чек называет "
                     "свою\n"),
      QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"),
      QStringLiteral("[1209] Номер версии ФФД: 3"),
      QStringLiteral("[1194] Счетчики итогов смены:"),
      QStringLiteral("    [1201] Общая итоговая сумма в чеках (БСО): 120.00"),
  };
  for (const QString& text : expected)
    EXPECT_TRUE(run.out.contains(text)) << text.toStdString() << "\n" << run.out.toStdString();
  // The pattern is "ФФД", one or more spaces, "1.1" with its dot escaped, then a line end.
  EXPECT_TRUE(device.tape().contains(QRegularExpression(QStringLiteral("ФФД +1\\.1\n"))))
      << device.tape().toStdString();
}

TEST(CliScript, PrintsWhatGetAndCallProduce) {
  RegisterUnderTest device(Transport::Embedded);
  const CliRun run = runCli(device.cliDeviceArguments() << QStringLiteral("-"),
                            "set StringForPrinting \"  в кавычках  \"\n"
                            "get StringForPrinting\n"
                            "call GetShortECRStatus\n"
                            "get ECRMode\n"
                            "set Summ1 246,9\n"
                            "get Summ1\n"
                            "call NoSuchThing\n"
                            "call Beep\n");
  // set and call Beep print nothing. The quoted value keeps its spaces. "246,9" is accepted with a
  // comma and read back with four decimals.
  EXPECT_EQ(run.out, QStringLiteral("StringForPrinting=  в кавычках  \n"
                                    "GetShortECRStatus: 0 Ошибок нет\n"
                                    "ECRMode=4\n"
                                    "Summ1=246.9000\n"));
  EXPECT_EQ(run.err,
            QStringLiteral("стандартный ввод, строка 7: неизвестный метод \"NoSuchThing\"\n"));
  EXPECT_EQ(run.exitCode, 2) << "a script error ends the run";
}

struct Outcome {
  const char* name;
  QByteArray script;
  int exitCode;
  QString out;
  QString err;  // with SCRIPT standing for the script's path
};

// Each outcome is written to its own file in a temporary folder and run against the same embedded
// register.
TEST(CliScript, ExitCodesSayWhatWentWrong) {
  RegisterUnderTest device(Transport::Embedded);
  QTemporaryDir folder;
  const Outcome outcomes[] = {
      {"all met", "call GetShortECRStatus\nexpect-result 0\nexpect ECRMode 4\n", 0,
       "GetShortECRStatus: 0 Ошибок нет\n", ""},
      {"failed expectations go on to the end",
       "call GetShortECRStatus\nexpect ECRMode 8\nexpect-result 80\nget ECRMode\n", 1,
       "GetShortECRStatus: 0 Ошибок нет\nECRMode=4\n",
       "SCRIPT, строка 2: ожидалось ECRMode=8, получено ECRMode=4\n"
       "SCRIPT, строка 3: ожидался результат 80, получен 0 (Ошибок нет)\n"},
      {"a bad line stops everything before it runs", "call Beep\nset Summ1 abc\nset Nope 1\n", 2,
       "",
       "SCRIPT, строка 2: значение \"abc\" не подходит для свойства Summ1 (денежная сумма, не "
       "более четырёх знаков после запятой)\n"
       "SCRIPT, строка 3: неизвестное свойство \"Nope\"\n"},
      {"expect-result needs a call", "# nothing called yet\nexpect-result 0\n", 2, "",
       "SCRIPT, строка 2: expect-result до первого вызова метода\n"},
  };
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    // The file is named after the outcome's name, spaces and all, so the path the console reports
    // includes them.
    const QString path = folder.filePath(QString::fromLatin1(outcome.name));
    QFile file(path);
    // ASSERT, because a script written only in part would make the rest of the loop meaningless.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) &&
                file.write(outcome.script) == outcome.script.size());
    file.close();
    const CliRun run = runCli(device.cliDeviceArguments() << path);
    EXPECT_EQ(run.exitCode, outcome.exitCode);
    EXPECT_EQ(run.out, outcome.out);
    // Replacing SCRIPT with the real path means each error must begin with the script's path.
    EXPECT_EQ(run.err, QString(outcome.err).replace(QStringLiteral("SCRIPT"), path));
  }
}

// No register is made. Every command line must exit with 2, and standard error must start with its
// message. startsWith lets the console add more text after the message.
TEST(CliScript, RefusesWhatItCannotRun) {
  IsolatedProfile profile;
  const std::pair<QStringList, const char*> refusals[] = {
      {{"/no/such/script.ferox"}, "/no/such/script.ferox: файл сценария не читается"},
      {{"--device", "tcp:127.0.0.1"}, "ferox-cli: после tcp: нужны адрес и порт"},
      {{"--device", "serial:/dev/null@14400"}, "ferox-cli: скорость 14400 не поддерживается"},
      {{"--colour", "red"}, "ferox-cli: неизвестный параметр или пустое значение: --colour"},
      {{"one.ferox", "two.ferox"}, "ferox-cli: сценарий может быть только один"},
      {{"--device", "tcp:127.0.0.1:7778", "--state", "/tmp"},
       "ferox-cli: --state задаёт папку встроенной ККТ и с этим устройством не нужен"},
  };
  for (const auto& [arguments, message] : refusals) {
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
    EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(message))) << run.err.toStdString();
  }
}

}  // namespace
