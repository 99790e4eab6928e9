/*
 * Turns the program's arguments into a CommandLine by setting up a QCommandLineParser with help,
 * version and three options, then processing it. The profile folder comes from --profile when it
 * is given and otherwise from the PROBEX_PROFILE environment variable.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

namespace {

constexpr auto ProfileVariable = "PROBEX_PROFILE";

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Probex: проверка драйвера ККТ"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption profile(
      QStringLiteral("profile"),
      QStringLiteral("Папка профиля: настройки и locale.ini хранятся в ней, а не в папках "
                     "пользователя (по умолчанию берётся из PROBEX_PROFILE)."),
      QStringLiteral("DIR"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Сохранить снимок главного окна в файл и завершить работу."),
      QStringLiteral("FILE"));
  const QCommandLineOption listPages(
      QStringLiteral("list-pages"),
      QStringLiteral("Вывести группы и страницы на языке интерфейса (номер группы, класс "
                     "страницы, группа, страница через табуляцию) и завершить работу."));
  parser.addOptions({profile, screenshot, listPages});
  parser.process(arguments);
  // The choice rests on isSet, not on an empty value, so --profile "" keeps the user's own folders
  // even when PROBEX_PROFILE is set. qEnvironmentVariable gives an empty text when the variable is
  // absent.
  return {parser.isSet(profile) ? parser.value(profile) : qEnvironmentVariable(ProfileVariable),
          parser.value(screenshot), parser.isSet(listPages)};
}
