#pragma once
// Reads a table from tab-separated text: a header line of name:type
// columns (long, text or text(N), memo), then one line per row; \N is
// Null; \t \n \r \\ are escapes inside values.
#include "platform/jet/writer/JetWriter.h"

#include <QByteArray>
#include <QString>

// Fills table (columns and rows; its name is left alone). On an error
// returns false with a message naming the line in *error.
bool parseTsvTable(const QByteArray &text, const QString &source, jet::Table *table, QString *error);
