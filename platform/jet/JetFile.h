#pragma once
// A Jet (Access 97 / 2000-2003) file read with libmdb. The file stays
// open and is read page by page as needed: a table's rows when the table
// is first used, a long value when it is asked for. Nothing is written.
#include "FileStamp.h"
#include "JetHeader.h"
#include "PageFile.h"
#include "TableData.h"

#include <QByteArray>
#include <memory>
#include <optional>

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
    using TableSource::longValue;
    bool longValue(qint64 ref, ColumnKind kind, const Allocate &allocate, std::size_t *size,
                   QString *error) override;
    std::unique_ptr<LongValueReader> longValueReader() const override;
    FileChange change(bool lookAtName) const override;
    bool unchanged(QString *error) const override;

private:
    JetFile() = default;
    bool readRows(const QString &name, const ColumnsFn &columns, const RowFn &row, QString *error);
    static std::unique_ptr<JetFile> fromPages(PageFile pages, const QString &password,
                                              const QString &displayName, QString *error);
    JetHeader m_header;
    QString m_displayName; // the path, for a file
    std::optional<FileStamp> m_opened; // the file as it was opened
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace jet
