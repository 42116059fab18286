#pragma once
// The database password of a command-line companion. `--password-file
// FILE` reads it from a file ("-": standard input), so that it never
// shows in the process list; `--password P` stays for scripts that give
// it so.
//
// The password is the file's first line, without its line end. Only a
// regular file is read (a FIFO or a device is refused, never waited on),
// and at most kMaxPasswordFileBytes of it.
#include <QList>
#include <QString>

class QCommandLineOption;
class QCommandLineParser;

namespace companion {

constexpr qint64 kMaxPasswordFileBytes = 4096;

// Reads the password from `file`; "-" reads standard input (from a
// terminal without echo, after a prompt on standard error). False with an
// Italian message.
bool readPasswordFile(const QString &file, QString *password, QString *error);

// The two options, for a program that parses with QCommandLineParser.
QList<QCommandLineOption> passwordOptions();
// The password the parsed options give (empty when neither is set).
// False with an Italian message when the file cannot be read, or when
// both options are set.
bool passwordFromOptions(const QCommandLineParser &parser, QString *password, QString *error);

// Whether the options read the password from standard input, which then
// cannot also give the program's input.
bool passwordFromStandardInput(const QCommandLineParser &parser);

} // namespace companion
