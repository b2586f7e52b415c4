// Reads an ADI file with an independent ADIF parser and prints what it found
// as JSON: {"header": {...}, "records": [{...}, ...]}.
//
// The file is read as latin1, so that every byte is one character and the
// lengths in the tags count exactly what the parser skips. Field names come
// out in lower case, as the parser gives them.
import { readFileSync } from 'node:fs';
import parser from 'adif-parser-ts';

const file = process.argv[2];
if (!file) {
    process.stderr.write('usage: node parse-adi.mjs FILE.adi\n');
    process.exit(2);
}

const adif = parser.AdifParser.parseAdi(readFileSync(file, 'latin1'));
process.stdout.write(JSON.stringify({ header: adif.header ?? {}, records: adif.records ?? [] }));
