/*
 * Wraps one prepared SQLite statement. prepare() compiles the SQL and binds the parameter list by
 * position, each() steps through every row and resets the statement for another run, and the
 * destructor finalizes it.
 */
#include "SqlStatement.h"

#include "Messages.h"

#include <sqlite3.h>

namespace jet {

SqlStatement::~SqlStatement()
{
    finalize();
}

void SqlStatement::finalize()
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

bool SqlStatement::prepare(sqlite3 *db, const QString &sql, const std::vector<SqlBind> &binds, QString *error)
{
    // Any earlier statement is released first; finalizing a null statement does nothing.
    finalize();
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
        // The dialect's limits keep queries within the engine's; should a
        // shape still reach them, it is the query's size that is refused.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        // The engine's message text is the only sign here that a size limit was hit.
        const bool tooLarge = reason.contains(QLatin1String("parser stack overflow"))
                              || reason.contains(QLatin1String("too large"))
                              || reason.contains(QLatin1String("too many"));
        *error = tooLarge ? msg::tooComplex() : msg::engine(reason);
        return false;
    }
    // binds[i] becomes ?(i+1), the numbering bindText and bindReal hand out. SQLITE_TRANSIENT
    // makes the engine copy the text, so binds may go away after this call.
    for (std::size_t i = 0; i < binds.size(); ++i) {
        const SqlBind &b = binds[i];
        if (b.kind == SqlBind::Real)
            sqlite3_bind_double(m_statement, int(i + 1), b.real);
        else
            sqlite3_bind_text(m_statement, int(i + 1), b.text.constData(), int(b.text.size()), SQLITE_TRANSIENT);
    }
    return true;
}

int SqlStatement::each(const RowFn &row)
{
    int rc;
    while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW)
        row(m_statement);
    // The reset also follows an error; rc stays the step result that ended the loop.
    sqlite3_reset(m_statement);
    return rc;
}

} // namespace jet
