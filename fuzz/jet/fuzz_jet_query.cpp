// Any text as a record source or a FindFirst criterion: the dialect either
// runs it or refuses it with a message, never crashes, and never lets the
// text reach the SQL engine other than as bound values.
#include "platform/jet/AccessText.h"
#include "platform/jet/Database.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

std::shared_ptr<jet::Database> fixture()
{
    using jet::Value;
    auto v = [](const char *s) { return Value(QString::fromUtf8(s)); };
    jet::TableData t;
    t.name = QStringLiteral("foglioprincipale");
    t.columns = {{QStringLiteral("ID"), jet::ColumnKind::Number},
                 {QStringLiteral("Nomelatino"), jet::ColumnKind::Text},
                 {QStringLiteral("Indicazioni"), jet::ColumnKind::Text},
                 {QStringLiteral("Proprietà"), jet::ColumnKind::Text}};
    t.rows = {{v("1"), v("Zea mays"), v("Cistiti"), v("Diuretica")},
              {v("2"), v("Àgave americana"), v("Tosse; catarro"), std::nullopt},
              {v("3"), std::nullopt, v(""), v("L'amara [x] 10%")}};
    return jet::Database::fromTables({t});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::shared_ptr<jet::Database> db = fixture();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    jet::Database::Result result;
    QString error;
    if (!db->run(text, &result, &error) && error.isEmpty())
        __builtin_trap(); // a refusal always says why

    QSet<qint64> rows;
    db->matchingRows(QStringLiteral("foglioprincipale"), text, &rows, &error);
    db->run(QStringLiteral("select * from foglioprincipale where Indicazioni Like '*") + text
                + QStringLiteral("*' order by NomeLatino"),
            &result, &error);

    jet::text::LikePattern pattern;
    if (pattern.compile(text)) {
        pattern.matches(jet::text::fold(text));
        const QByteArray u = text.toUtf8();
        pattern.matches(u.constData(), std::size_t(u.size()));
    }
    const QByteArray u = text.toUtf8();
    const std::size_t half = std::size_t(u.size()) / 2;
    jet::text::compareUtf8(u.constData(), half, u.constData() + half, std::size_t(u.size()) - half);
    return 0;
}
