// Prints one table of an Access file as JSON, read through the independent reader mdb-reader:
// {"tables": [user tables], "rowCount": n, "columns": [{name, type, size}], "rows": [[...]]}.
// Doubles and Singles are printed as their IEEE bit patterns ("0x4034aaaaaaaaaaab") so that
// they compare exactly, -0 and NaN included; dates as ISO text; all else as mdb-reader gives it.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, tableName] = process.argv.slice(2);
if (!file || !tableName) {
    console.error("usage: node dump-table.mjs FILE TABLE");
    process.exit(2);
}

function bits(value, size) {
    const view = new DataView(new ArrayBuffer(size));
    if (size === 8) {
        view.setFloat64(0, value);
        return "0x" + view.getBigUint64(0).toString(16).padStart(16, "0");
    }
    view.setFloat32(0, value);
    return "0x" + view.getUint32(0).toString(16).padStart(8, "0");
}

function printable(value, type) {
    if (value === null) return null;
    if (type === "double") return bits(value, 8);
    if (type === "float") return bits(value, 4);
    if (value instanceof Date) return value.toISOString();
    if (Buffer.isBuffer(value)) return value.toString("hex");
    return value;
}

const reader = new MDBReader(readFileSync(file));
const table = reader.getTable(tableName);
const columns = table.getColumns();
const rows = table.getData().map((row) => columns.map((c) => printable(row[c.name], c.type)));
console.log(JSON.stringify({
    tables: reader.getTableNames(),
    rowCount: table.rowCount,
    columns: columns.map((c) => ({ name: c.name, type: c.type, size: c.size })),
    rows,
}));
