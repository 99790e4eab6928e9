/*
 * Console output for the tools: text converted with toLocal8Bit and flushed at once, and the
 * shared answer to a help request or rejected options.
 */
#include "ConsoleText.h"

void printText(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

int refuseOptions(const QString& program, const QString& error, const QString& usage) {
  constexpr int UsageAsked = 0;
  constexpr int OptionsWrong = 2;
  if (error.isEmpty()) {
    printText(stdout, usage);
    return UsageAsked;
  }
  printText(stderr, QStringLiteral("%1: %2\n\n%3").arg(program, error, usage));
  return OptionsWrong;
}
