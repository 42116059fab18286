#pragma once
// One row in the Jet 4 row format: column count, fixed part, variable
// part, end-of-data offset, variable-column offsets (last to first),
// variable-column count, null mask (1 = has a value).
#include "JetPages.h"
#include "JetTableDef.h"

#include <QByteArray>
#include <QVector>
#include <optional>

namespace jet::detail {

// A stored value: nullopt is Null; otherwise the bytes as stored (text
// already encoded, numbers little endian).
using Cell = std::optional<QByteArray>;

// Long values up to this size stay inside the row when it has room.
constexpr int kMaxInlineLongValue = 64;

// Encodes the row, moving long values into the store as needed. Returns
// false when the row does not fit on a page even with every long value
// moved out.
bool encodeRow(const StoredTable &table, const QVector<Cell> &cells,
               LongValueStore &longValues, QByteArray *row);

} // namespace jet::detail
