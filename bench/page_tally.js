#!/usr/bin/env node
// bench/page_tally.js PAGE [ROUNDS]: how long the page's fairness section
// takes to answer a period in headless chromium, from the link set in the
// open page to the answer shown: the whole census, the longest range and
// the worst one (half a block of the page's table drawn at each end).
// Prints the median and the most of ROUNDS (default 10) for each.
'use strict';

const path = require('path');
const {start_browser, open_page} = require('../tests/web/browser.js');

const page = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 10);
// The page's table counts blocks of 2^25 seeds.
const half = 2 ** 24;
const periods = {
    'the census, 0 to 2^31 - 1': '0,2147483647',
    'the longest, 0 to 2^63 - 1': '0,9223372036854775807',
    'the worst, half a block at each end': `${half},${6 * half + half - 1}`,
};

(async () => {
    const browser = start_browser({env: {TZ: 'Europe/Berlin'}});
    try {
        const {evaluate, state} = await open_page(browser, `file://${page}`);
        if (state !== 'ready')
            throw new Error(`${page} did not get ready`);
        for (const [what, period] of Object.entries(periods)) {
            const times = [];
            for (let round = 0; round < rounds; ++round) {
                times.push(await evaluate(`new Promise((done) => {
                    const answer = document.getElementById('tally-answer');
                    answer.textContent = '';
                    const started = performance.now();
                    // Another text of the same period each round, so that
                    // the link changes: its first second with zeros before.
                    location.hash = '#zaehlen:' + '0'.repeat(${round}) +
                        '${period}';
                    const look = () => answer.querySelector('li') ?
                        done(performance.now() - started) :
                        setTimeout(look, 0);
                    look();
                })`));
            }
            times.sort((a, b) => a - b);
            console.log(`${what}: median ${times[times.length >> 1]
                .toFixed(1)} ms, most ${times[times.length - 1].toFixed(1)} ms`);
        }
    } finally {
        await browser.close();
    }
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
