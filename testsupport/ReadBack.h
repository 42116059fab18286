#pragma once
// Reading a Jet file back with readers we did not write: mdb-export
// (libmdb) and the npm package mdb-reader (through tests/node/readback.mjs).
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace readback {

using Value = std::optional<QString>;

struct TableRows {
    QStringList columns;
    QVector<QVector<Value>> rows;
};

struct MdbReaderResult {
    std::optional<QString> password; // getPassword(); nullopt for none
    QStringList tableNames;
    QVector<TableRows> tables; // in tableNames order
    QStringList types;         // column types of the first table
};

// mdb-export, tab separated with C-style escapes and \N for Null.
// libmdb reports a zero-length text as Null.
bool withMdbExport(const QString &file, const QString &table, TableRows *out, QString *error);

// mdb-reader; Long values come back as decimal text.
bool withMdbReader(const QString &file, const QString &password, MdbReaderResult *out, QString *error);

// Where the tools are; empty when missing.
QString mdbExportProgram();
QString nodeProgram();
QString nodeScript();

} // namespace readback
