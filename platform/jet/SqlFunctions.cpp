#include "SqlFunctions.h"

#include "AccessText.h"
#include "Messages.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace jet {

namespace {

SqlFunctionHost *hostOf(sqlite3_context *ctx)
{
    return static_cast<SqlFunctionHost *>(sqlite3_user_data(ctx));
}

int accessCollation(void *, int na, const void *a, int nb, const void *b)
{
    return text::compareUtf8(static_cast<const char *>(a), std::size_t(na), static_cast<const char *>(b),
                             std::size_t(nb));
}

// Folded text straight into memory the engine takes over: no copy.
void resultFolded(sqlite3_context *ctx, const char *utf8, std::size_t size)
{
    auto *folded = static_cast<char *>(sqlite3_malloc64(text::foldedCapacity(size)));
    if (!folded) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const std::size_t n = text::foldUtf8(utf8, size, folded);
    sqlite3_result_text64(ctx, folded, n, sqlite3_free, SQLITE_UTF8);
}

void accessFold(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    resultFolded(ctx, s ? s : "", std::size_t(sqlite3_value_bytes(argv[0])));
}

void deletePattern(void *p) { delete static_cast<text::LikePattern *>(p); }

void accessLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The pattern is compiled once per statement and kept with it.
    auto *pattern = static_cast<text::LikePattern *>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const int n = sqlite3_value_bytes(argv[1]);
        auto compiled = std::make_unique<text::LikePattern>();
        const QString patternText = text::fromUtf8(p, std::size_t(n));
        if (!compiled->compile(patternText)) {
            hostOf(ctx)->functionFailed(ctx, msg::badPattern(patternText));
            return;
        }
        pattern = compiled.release();
        sqlite3_set_auxdata(ctx, 1, pattern, deletePattern);
        // SQLite may have freed it already if it cannot keep it.
        pattern = static_cast<text::LikePattern *>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            text::LikePattern once;
            once.compile(patternText);
            const auto *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
            sqlite3_result_int(ctx, once.matches(s ? s : "", std::size_t(sqlite3_value_bytes(argv[0]))));
            return;
        }
    }
    // The blob view of a text is its bytes as stored, without the copy a
    // terminated string may need.
    const auto *s = static_cast<const char *>(sqlite3_value_blob(argv[0]));
    sqlite3_result_int(ctx, pattern->matches(s ? s : "", std::size_t(sqlite3_value_bytes(argv[0]))));
}

void longValue(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    SqlFunctionHost *host = hostOf(ctx);
    const ColumnKind kind = sqlite3_value_int(argv[1]) == 1 ? ColumnKind::Binary : ColumnKind::Text;
    const qint64 ref = sqlite3_value_int64(argv[0]);
    QString error;
    if (argc > 2 && sqlite3_value_int(argv[2]) == 1) {
        // A search's copy is folded in one pass from text kept between calls.
        thread_local QByteArray text;
        if (!host->source().longValue(ref, kind, &text, &error)) {
            host->functionFailed(ctx, error);
            return;
        }
        resultFolded(ctx, text.constData(), std::size_t(text.size()));
        return;
    }
    // Decoded straight into memory the engine takes over.
    char *text = nullptr;
    std::size_t size = 0;
    const auto allocate = [&text](std::size_t capacity) {
        text = static_cast<char *>(sqlite3_malloc64(std::max<std::size_t>(capacity, 1)));
        return text;
    };
    if (!host->source().longValue(ref, kind, allocate, &size, &error)) {
        sqlite3_free(text);
        host->functionFailed(ctx, error);
        return;
    }
    sqlite3_result_text64(ctx, text, size, sqlite3_free, SQLITE_UTF8);
}

void foldedRow(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const FoldedColumn::Span span =
        hostOf(ctx)->foldedRow(sqlite3_value_int(argv[0]), sqlite3_value_int(argv[1]), sqlite3_value_int64(argv[2]));
    if (!span.text) {
        sqlite3_result_null(ctx);
        return;
    }
    // The copy lives as long as the database: the engine takes the text as it is.
    sqlite3_result_text64(ctx, span.text, span.size, SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

void registerSqlFunctions(sqlite3 *db, SqlFunctionHost *host)
{
    sqlite3_create_collation_v2(db, "access", SQLITE_UTF8, nullptr, accessCollation, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "access_fold", 1, flags, nullptr, accessFold, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "access_like", 2, flags, host, accessLike, nullptr, nullptr, nullptr);
    // It reads the file, but the same reference always gives the same text.
    sqlite3_create_function_v2(db, "jet_long", 2, flags | SQLITE_INNOCUOUS, host, longValue, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "jet_long", 3, flags | SQLITE_INNOCUOUS, host, longValue, nullptr, nullptr,
                               nullptr);
    // Not deterministic: the copy is made between statements.
    sqlite3_create_function_v2(db, "jet_folded", 3, SQLITE_UTF8, host, foldedRow, nullptr, nullptr, nullptr);
}

} // namespace jet
