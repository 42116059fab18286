#pragma once
// Statements of the in-memory engine: prepared with their values bound
// (the text of a query never becomes SQL), and stepped by one loop.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

// A value bound to a statement's ?N.
struct SqlBind {
    enum Kind { Text, Real } kind = Text;
    QByteArray text;
    double real = 0;
};

class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Prepares `sql` and binds `binds` as ?1, ?2, ... False with an
    // Italian message when the engine refuses it.
    bool prepare(sqlite3 *db, const QString &sql, const std::vector<SqlBind> &binds, QString *error);
    sqlite3_stmt *get() const { return m_statement; }
    void finalize();

    // Steps to the last row, handing each one over, then makes the
    // statement ready to run again. The engine's result code: SQLITE_DONE
    // when every row went through.
    using RowFn = std::function<void(sqlite3_stmt *)>;
    int each(const RowFn &row);

private:
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace jet
