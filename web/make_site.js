// node make_site.js SITE_PAGE SERVICE_WORKER VERSION DATE OUTPUT
// Makes the page to host, OUTPUT, a ZIP of the files a static web server
// serves from one folder: SITE_PAGE as index.html, the web app manifest,
// the service worker and two icons. The bytes depend on the inputs alone:
// fixed order, every entry dated DATE (YYYY-MM-DD, the release's day),
// no owner or mode beyond the ZIP's defaults.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const zlib = require('zlib');

const [site_page, service_worker, version, date, output] =
    process.argv.slice(2);

const crc_table = Array.from({length: 256}, (_, byte) => {
    let crc = byte;
    for (let bit = 0; bit < 8; ++bit)
        crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
    return crc >>> 0;
});

const crc32 = (bytes) => {
    let crc = 0xffffffff;
    for (const byte of bytes)
        crc = crc_table[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
};

// A square icon of size pixels as a PNG: a tennis ball on the page's
// green, drawn here so that no image file is needed.
const icon = (size) => {
    const rows = [];
    const centre = size / 2;
    for (let y = 0; y < size; ++y) {
        const row = Buffer.alloc(1 + 3 * size);
        for (let x = 0; x < size; ++x) {
            const dx = x + 0.5 - centre;
            const dy = y + 0.5 - centre;
            const distance = Math.hypot(dx, dy) / size;
            // The ball's seam: two arcs near its left and right edges.
            const seam = Math.abs(Math.hypot(Math.abs(dx) - 0.52 * size, dy) /
                size - 0.3) < 0.018;
            const colour = distance > 0.36 ? [0x1b, 0x5e, 0x20] :
                seam ? [0xff, 0xff, 0xff] : [0xd4, 0xe1, 0x57];
            row.set(colour, 1 + 3 * x);
        }
        rows.push(row);
    }
    const chunk = (type, data) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(data.length, 0);
        head.write(type, 4, 'latin1');
        const tail = Buffer.alloc(4);
        tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
        return Buffer.concat([head, data, tail]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header.set([8, 2, 0, 0, 0], 8);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a,
        0x1a, 0x0a]), chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), {level: 9})),
        chunk('IEND', Buffer.alloc(0))]);
};

const page = fs.readFileSync(site_page);
const manifest = JSON.stringify({
    name: 'Quimo-Cup Auslosung',
    short_name: 'Quimo-Cup',
    description: 'Die Auslosung des Quimo-Cups, auch ohne Netz',
    lang: 'de',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#ffffff',
    theme_color: '#1b5e20',
    icons: [192, 512].map((size) => ({src: `icon-${size}.png`,
        sizes: `${size}x${size}`, type: 'image/png', purpose: 'any'})),
}, null, 2) + '\n';
const cache = `${version}-` + crypto.createHash('sha256').update(page)
    .digest('hex').slice(0, 16);
const worker = fs.readFileSync(service_worker, 'latin1')
    .replace('@SITE_CACHE@', () => cache);

const entries = [
    ['index.html', page],
    ['manifest.webmanifest', Buffer.from(manifest)],
    ['sw.js', Buffer.from(worker, 'latin1')],
    ['icon-192.png', icon(192)],
    ['icon-512.png', icon(512)],
];

const [year, month, day] = date.split('-').map(Number);
const dos_date = (year - 1980) << 9 | month << 5 | day;
const locals = [];
const centrals = [];
let offset = 0;
for (const [name, data] of entries) {
    const packed = zlib.deflateRawSync(data, {level: 9});
    const crc = crc32(data);
    // A header: its signature, then from at on the fields the local and
    // the central header share, the version needed first.
    const header = (size, signature, at) => {
        const bytes = Buffer.alloc(size);
        bytes.writeUInt32LE(signature, 0);
        bytes.writeUInt16LE(20, at);
        bytes.writeUInt16LE(0x0800, at + 2); // names in UTF-8
        bytes.writeUInt16LE(8, at + 4); // deflated
        bytes.writeUInt16LE(0, at + 6); // midnight
        bytes.writeUInt16LE(dos_date, at + 8);
        bytes.writeUInt32LE(crc, at + 10);
        bytes.writeUInt32LE(packed.length, at + 14);
        bytes.writeUInt32LE(data.length, at + 18);
        bytes.writeUInt16LE(name.length, at + 22);
        return bytes;
    };
    const local = header(30, 0x04034b50, 4);
    const central = header(46, 0x02014b50, 6);
    central.writeUInt16LE(20, 4); // made by
    central.writeUInt32LE(offset, 42);
    const name_bytes = Buffer.from(name);
    locals.push(local, name_bytes, packed);
    centrals.push(central, name_bytes);
    offset += local.length + name_bytes.length + packed.length;
}
const directory = Buffer.concat(centrals);
const end = Buffer.alloc(22);
end.writeUInt32LE(0x06054b50, 0);
end.writeUInt16LE(entries.length, 8);
end.writeUInt16LE(entries.length, 10);
end.writeUInt32LE(directory.length, 12);
end.writeUInt32LE(offset, 16);
fs.writeFileSync(output, Buffer.concat([...locals, directory, end]));
