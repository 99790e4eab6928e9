#pragma once

#include <QString>

#include <cstdio>

// What the tools write to the console: the text in the system's encoding, at once, so that
// a program reading the tool's output line by line sees each line as it comes.
void printText(FILE* stream, const QString& text);

// A tool's answer to options it did not take: with no error (--help) the usage on the
// standard output and exit code 0, else "program: error", the usage on the error output
// and exit code 2.
int refuseOptions(const QString& program, const QString& error, const QString& usage);
