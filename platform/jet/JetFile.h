#pragma once
// A Jet (Access 97 / 2000-2003) file read with libmdb from a copy in
// memory. The file on disk is only read, once, at open.
#include "JetHeader.h"
#include "TableData.h"

#include <QByteArray>
#include <memory>

namespace jet {

class JetFile : public TableSource {
public:
    ~JetFile() override;

    // Opens the file at `path` and checks `password` against the one stored
    // in it (a file without a password takes any). nullptr with an Italian
    // message on failure.
    static std::unique_ptr<JetFile> open(const QString &path, const QString &password, QString *error);
    // Same from bytes already in memory (the fuzzer's way in).
    static std::unique_ptr<JetFile> fromBytes(QByteArray bytes, const QString &password,
                                              const QString &displayName, QString *error);

    const JetHeader &header() const { return m_header; }
    QStringList tableNames() const override;
    bool readTable(const QString &name, const ColumnsFn &columns, const RowFn &row,
                   QString *error) override;

private:
    JetFile() = default;
    QByteArray m_bytes;
    JetHeader m_header;
    QString m_displayName;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace jet
