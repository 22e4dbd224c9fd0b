#!/usr/bin/env node
// bench/page_startup.js PAGE [ROUNDS]: how long the page takes from
// navigation to its first announcement in headless chromium, against a
// page of the same size without WebAssembly that only writes a text;
// the two take turns in fresh tabs, ROUNDS times (default 40). Prints
// the medians and the median of the per-round ratios.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {start_browser, open_page} = require('../tests/web/browser.js');

const page = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 40);
const text = fs.readFileSync(page, 'latin1');
const script = /<script>([^]*?)<\/script>/.exec(text)[1];
// The same bytes to load and parse, but no WebAssembly: a comment as long
// as the page's script, then one text written.
const plain_script = "document.getElementById('run-answer').textContent = " +
    "'Spieler Brisvak spielt auf Rasen';" +
    "document.body.setAttribute('data-state', 'ready');" +
    "performance.mark('quimo-announced');\n/*";
const padded = plain_script + 'x'.repeat(script.length - plain_script.length -
    2) + '*/';
const hash = (part) => 'sha256-' + crypto.createHash('sha256')
    .update(part, 'latin1').digest('base64');
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-bench-'));
const plain = path.join(folder, 'plain.html');
fs.writeFileSync(plain, text.replace(script, () => padded)
    .replace(hash(script), hash(padded)), 'latin1');

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] :
        (sorted[middle - 1] + sorted[middle]) / 2;
};

(async () => {
    const browser = start_browser({env: {TZ: 'Europe/Berlin'}});
    const times = {page: [], plain: []};
    try {
        const measure = async (file) => {
            const {evaluate, state} = await open_page(browser, `file://${file}`);
            if (state !== 'ready')
                throw new Error(`${file} did not get ready`);
            return evaluate(`performance.getEntriesByName(
                'quimo-announced')[0].startTime`);
        };
        // One round of each first, so that both start warm.
        await measure(page);
        await measure(plain);
        for (let round = 0; round < rounds; ++round) {
            times.page.push(await measure(page));
            times.plain.push(await measure(plain));
        }
    } finally {
        await browser.close();
        fs.rmSync(folder, {recursive: true, force: true});
    }
    const ratios = times.page.map((time, i) => time / times.plain[i]);
    console.log(`page ${median(times.page).toFixed(1)} ms, same size ` +
        `without WebAssembly ${median(times.plain).toFixed(1)} ms, median ` +
        `ratio ${median(ratios).toFixed(2)}x, least ` +
        `${Math.min(...ratios).toFixed(2)}x (${rounds} rounds, ` +
        `${fs.statSync(page).size} bytes)`);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
