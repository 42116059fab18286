#include "JetCatalog.h"

#include "JetBytes.h"
#include "JetText.h"

#include <cstring>

namespace jet::detail {

namespace {

constexpr uint32_t kTablesContainer = 0x0f000001;
constexpr uint32_t kDatabasesContainer = 0x0f000002;
constexpr uint32_t kRelationshipsContainer = 0x0f000003;
constexpr uint32_t kContainerParent = 0x0f000000;
constexpr uint32_t kSystemFlag = 0x80000000u;
constexpr uint32_t kDatabaseObject = 0x10000000;
constexpr uint32_t kCatalogPage = 2;
enum ObjectType : uint16_t { TableObject = 1, DatabaseObject = 2, ContainerObject = 3 };

QByteArray le32(uint32_t v)
{
    QByteArray b;
    append32(b, v);
    return b;
}
QByteArray le16(uint16_t v)
{
    QByteArray b;
    append16(b, v);
    return b;
}
QByteArray dateBytes(double value)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &value, 8);
    return b;
}

struct Object {
    QString name;
    uint32_t id;
    uint32_t parent;
    uint16_t type;
    uint32_t flags;
};

} // namespace

StoredTable catalogTable()
{
    StoredTable t;
    t.name = QStringLiteral("MSysObjects");
    t.system = true;
    // The columns in the order Access 2000 creates them.
    const QVector<QPair<const char *, StoredType>> columns = {
        {"Id", StoredType::Long},             {"ParentId", StoredType::Long},
        {"Name", StoredType::Text},           {"Type", StoredType::Integer},
        {"DateCreate", StoredType::DateTime}, {"DateUpdate", StoredType::DateTime},
        {"Owner", StoredType::Binary},        {"Flags", StoredType::Long},
        {"Database", StoredType::Memo},       {"Connect", StoredType::Memo},
        {"ForeignName", StoredType::Text},    {"RmtInfoShort", StoredType::Binary},
        {"RmtInfoLong", StoredType::Ole},     {"Lv", StoredType::Ole},
        {"LvProp", StoredType::Ole},          {"LvModule", StoredType::Ole},
        {"LvExtra", StoredType::Ole},
    };
    for (const auto &[name, type] : columns)
        t.columns.append(makeColumn(QString::fromLatin1(name), type));
    finishLayout(t);
    return t;
}

QVector<QVector<Cell>> catalogRows(const StoredTable &catalog,
                                   const QVector<CatalogEntry> &userTables,
                                   double creationDate)
{
    QVector<Object> objects = {
        {QStringLiteral("Tables"), kTablesContainer, kContainerParent, ContainerObject, kSystemFlag},
        {QStringLiteral("Databases"), kDatabasesContainer, kContainerParent, ContainerObject, kSystemFlag},
        {QStringLiteral("Relationships"), kRelationshipsContainer, kContainerParent, ContainerObject, kSystemFlag},
        {QStringLiteral("MSysDb"), kDatabaseObject, kDatabasesContainer, DatabaseObject, kSystemFlag},
        {QStringLiteral("MSysObjects"), kCatalogPage, kTablesContainer, TableObject, kSystemFlag},
    };
    for (const CatalogEntry &e : userTables)
        objects.append({e.name, e.definitionPage, kTablesContainer, TableObject, 0});

    auto column = [&](const char *name) {
        for (const StoredColumn &c : catalog.columns)
            if (c.name == QLatin1String(name))
                return c.number;
        return -1;
    };
    QVector<QVector<Cell>> rows;
    for (const Object &o : objects) {
        QVector<Cell> row(catalog.columns.size());
        row[column("Id")] = le32(o.id);
        row[column("ParentId")] = le32(o.parent);
        QByteArray name; // names never begin with U+FEFF (checked by the writer)
        encodeText(o.name, true, &name);
        row[column("Name")] = name;
        row[column("Type")] = le16(o.type);
        row[column("Flags")] = le32(o.flags);
        row[column("DateCreate")] = dateBytes(creationDate);
        row[column("DateUpdate")] = dateBytes(creationDate);
        rows.append(row);
    }
    return rows;
}

} // namespace jet::detail
