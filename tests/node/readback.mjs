// Reads a Jet file with mdb-reader and prints it as JSON on stdout:
// { "password": string|null, "tables": { name: { "columns": [..],
//   "types": [..], "rowCount": n, "rows": [[..], ..] } } }
// Usage: node readback.mjs FILE [PASSWORD]
// mdb-reader 3.x is an ES module only, hence this .mjs script.
import MDBReader from "mdb-reader";
import { readFileSync } from "node:fs";

const [file, password] = process.argv.slice(2);
if (!file) {
    console.error("usage: node readback.mjs FILE [PASSWORD]");
    process.exit(2);
}
try {
    const reader = new MDBReader(readFileSync(file), password ? { password } : {});
    const out = { password: reader.getPassword(), tables: {} };
    for (const name of reader.getTableNames()) {
        const table = reader.getTable(name);
        const columns = table.getColumns();
        const names = columns.map((c) => c.name);
        const rows = table.getData().map((row) => names.map((n) => row[n]));
        out.tables[name] = {
            columns: names,
            types: columns.map((c) => c.type),
            rowCount: table.rowCount,
            rows,
        };
    }
    // Qt's JSON reader drops a U+FEFF that begins a string (it takes it
    // for a byte-order mark); as an escape it stays.
    process.stdout.write(JSON.stringify(out).replace(/\ufeff/g, "\\ufeff"));
} catch (e) {
    console.error(`mdb-reader: ${e.message}`);
    process.exit(1);
}
