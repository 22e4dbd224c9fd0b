// node page_test.js CHECK PAGE [SECONDS_TABLE]: one check of the built page
// in the browser engine that QUIMO_PAGE_ENGINE names (browser.js), headless,
// on file://; ends with status 1 on any failure, naming it.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {start_browser, open_page} = require('./browser.js');

const [check, page, table_path] = process.argv.slice(2);
const page_url = 'file://' + path.resolve(page);
let failures = 0;

function expect_equal(what, actual, expected) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    if (a !== e) {
        console.error(`FAIL ${what}\n  got:      ${a}\n  expected: ${e}`);
        ++failures;
    }
}

function expect(what, condition) {
    if (!condition) {
        console.error(`FAIL ${what}`);
        ++failures;
    }
}

// The entries a part of the page shows, each as [announcement, seconds,
// local date-time] of a moment, ['twice', moments...] or ['problem', text].
function entries_of(container) {
    return `Array.from(document.querySelectorAll('${container} > .entry'))
        .map(function (entry) {
            function moment(part) {
                var detail = part.querySelector('.detail').textContent;
                var found = /^Sekunde (\\d+), Ortszeit (\\S+)$/.exec(detail);
                return [part.querySelector('.line').textContent,
                    found ? found[1] : detail, found ? found[2] : ''];
            }
            if (entry.classList.contains('twice'))
                return ['twice'].concat(Array.from(
                    entry.querySelectorAll('.entry')).map(moment),
                    Array.from(entry.querySelectorAll('button'))
                        .map(function (b) { return b.textContent; }));
            var problem = entry.querySelector('.problem');
            return problem ? ['problem', problem.textContent] : moment(entry);
        })`;
}

// Opens the page on the link #fragment and returns what it shows.
async function shown_for(browser, fragment) {
    const {evaluate, state} = await open_page(browser,
        page_url + '#' + fragment);
    expect_equal(`the page on #${fragment} gets ready`, state, 'ready');
    return evaluate(entries_of('#run-answer'));
}

// The page's own announcements of seconds, one link for all.
async function announcements_of(browser, seconds) {
    const shown = await shown_for(browser, seconds.join(','));
    return shown.map((entry) => entry[0]);
}

// Checks that each moment shown has the announcement that the page's
// replay of its seconds gives, which the table of seconds checks.
async function check_pairings(browser, what, moments) {
    const replayed = await announcements_of(browser,
        moments.map((moment) => moment[1]));
    expect_equal(`${what}: the announcements of their seconds`,
        moments.map((moment) => moment[0]), replayed);
}

function file_check() {
    const bytes = fs.readFileSync(page);
    expect(`${page} holds at most 64 KiB (${bytes.length} bytes)`,
        bytes.length <= 65536);
    expect(`${page} is 7-bit ASCII`, bytes.every((byte) => byte < 0x80));
    const text = bytes.toString('latin1');
    expect('no URL in the page but the WebAssembly as data:',
        !/:\/\//.test(text) && !/\s(src|href|action)\s*=/i.test(text) &&
        (text.match(/data:/g) || []).length ===
        (text.match(/data:application\/octet-stream;base64,/g) || []).length);
    const scripts = [...text.matchAll(/<script>([^]*?)<\/script>/g)];
    const styles = [...text.matchAll(/<style>([^]*?)<\/style>/g)];
    expect('one script and one style, both inline',
        scripts.length === 1 && styles.length === 1 &&
        (text.match(/<script/g) || []).length === 1 &&
        (text.match(/<style/g) || []).length === 1);
    const hash = (part) => "'sha256-" + crypto.createHash('sha256')
        .update(part, 'latin1').digest('base64') + "'";
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/
        .exec(text);
    expect_equal('the policy allows exactly the inline script, its ' +
        'WebAssembly and the inline style', policy && policy[1],
        `default-src 'none'; script-src ${hash(scripts[0][1])} ` +
        `'wasm-unsafe-eval'; style-src ${hash(styles[0][1])}`);
}

async function seconds_check(browser) {
    const rows = [...fs.readFileSync(table_path, 'utf8').matchAll(
        /^\{"(\d+)", "([^"]*)"\},$/gm)].map((row) => [row[1], row[2]]);
    expect(`${table_path} holds seconds`, rows.length > 0);
    const shown = await shown_for(browser,
        rows.map((row) => row[0]).join(','));
    expect_equal('the announcement of each second of the table, in order',
        shown.map((entry) => entry[0]), rows.map((row) => row[1]));
    expect_equal('each with its seconds', shown.map((entry) => entry[1]),
        rows.map((row) => String(BigInt(row[0]))));
    const bad = '%20,9223372036854775808,-1,42';
    expect_equal('bad seconds in a link are refused in their place',
        await shown_for(browser, bad), [
            ['problem', 'ungueltige Sekundenzahl " ": erlaubt sind nur ' +
                'die Ziffern 0 bis 9'],
            ['problem', 'ungueltige Sekundenzahl "9223372036854775808": ' +
                'sie ist groesser als 9223372036854775807'],
            ['problem', 'ungueltige Zeitangabe "-1": erwartet ist eine ' +
                'Sekundenzahl aus Ziffern oder Datum und Uhrzeit als ' +
                'JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T ' +
                'statt des Leerzeichens, :SS nach Wahl, am Ende nach Wahl ' +
                'Z, +HH:MM oder -HH:MM'],
            ['Spieler Hesk spielt auf Rasen', '42',
                '1970-01-01T00:00:42+00:00'],
        ]);
}

// Zones by the names of their checks.
const zones = {
    local_times_utc: 'UTC',
    local_times_berlin: 'Europe/Berlin',
    local_times_new_york: 'America/New_York',
    local_times_lord_howe: 'Australia/Lord_Howe',
};

// The rows of the replay's table of local date-times for zone, each as
// [given, [seconds, local date-time]].
function local_time_rows(zone) {
    const table = fs.readFileSync(path.join(path.dirname(table_path),
        'local_times.inc'), 'utf8');
    const rows = [...table.matchAll(
        /^\{"([^"]*)", "([^"]*)",\s*"(\d+)\\t(\S+)"(, true)?\},$/gm)]
        .filter((row) => row[1] === zone)
        .map((row) => [row[2], [row[3], row[4]]]);
    expect(`the table of local date-times has rows for ${zone}`,
        rows.length > 0);
    return rows;
}

// What the page shows beyond the replay's table: a skipped local time
// refused in the command line's words, a repeated one as both moments.
const page_zone_cases = {
    'Europe/Berlin': [
        ['2026-03-29T02:30', ['problem', 'ungueltige Zeitangabe ' +
            '"2026-03-29T02:30": diese Ortszeit gibt es nicht, die Uhr ' +
            'wurde hier von +01:00 auf +02:00 vorgestellt']],
        ['2026-10-25T02:30:00', ['twice',
            ['1792888200', '2026-10-25T02:30:00+02:00'],
            ['1792891800', '2026-10-25T02:30:00+01:00']]],
        ['1797794100', ['1797794100', '2026-12-20T20:15:00+01:00']],
        ['20.12.2026 20:15', ['1797794100', '2026-12-20T20:15:00+01:00']],
    ],
    'America/New_York': [
        ['2026-03-08T02:30', ['problem', 'ungueltige Zeitangabe ' +
            '"2026-03-08T02:30": diese Ortszeit gibt es nicht, die Uhr ' +
            'wurde hier von -05:00 auf -04:00 vorgestellt']],
        ['2026-11-01T01:30', ['twice',
            ['1793511000', '2026-11-01T01:30:00-04:00'],
            ['1793514600', '2026-11-01T01:30:00-05:00']]],
        ['1797794100', ['1797794100', '2026-12-20T14:15:00-05:00']],
    ],
    'Australia/Lord_Howe': [
        ['2026-04-05T01:45', ['twice',
            ['1775313900', '2026-04-05T01:45:00+11:00'],
            ['1775315700', '2026-04-05T01:45:00+10:30']]],
    ],
};

// Strips the announcements off entries, keeping seconds and date-times.
function without_announcements(entry) {
    if (entry[0] === 'problem')
        return entry;
    if (entry[0] === 'twice')
        return ['twice'].concat(entry.slice(1).map((m) => m.slice(1)));
    return entry.slice(1);
}

async function local_times_check(browser, zone) {
    const cases = local_time_rows(zone).concat(page_zone_cases[zone] || []);
    // A link writes a space as %20.
    const shown = await shown_for(browser, cases.map(
        (row) => row[0].replace(/ /g, '%20')).join(','));
    expect_equal(`${zone}: each date-time of a link, in order`,
        shown.map(without_announcements), cases.map((row) => row[1]));
    const moments = [];
    for (const entry of shown) {
        if (entry[0] === 'twice')
            moments.push(...entry.slice(1));
        else if (entry[0] !== 'problem')
            moments.push(entry);
    }
    await check_pairings(browser, `${zone}: the moments shown`, moments);
}

async function forms_check(browser) {
    const {evaluate, state} = await open_page(browser, page_url);
    expect_equal('the page gets ready', state, 'ready');
    const look = (text) => evaluate(`(function () {
        document.getElementById('zeit').value = ${JSON.stringify(text)};
        document.getElementById('look').click();
        return ${entries_of('#look-answer')};
    })()`);
    expect_equal('a local date-time looked up', await look(
        '2026-12-20 20:15:00'), [['Spieler Brisvak spielt auf Rasen',
        '1797794100', '2026-12-20T20:15:00+01:00']]);
    expect_equal('a repeated local time offers its two moments as buttons',
        await look('2026-10-25T02:30'), [['twice',
            'Zuerst, mit +02:00', 'Dann, mit +01:00']]);
    const chosen = await evaluate(`(function () {
        document.querySelectorAll('#look-answer button')[1].click();
        return ${entries_of('#look-answer')};
    })()`);
    expect_equal('the second button shows the second moment',
        chosen.map((entry) => entry.slice(1)),
        [['1792891800', '2026-10-25T02:30:00+01:00']]);
    await check_pairings(browser, 'the moment chosen', chosen);
    expect_equal('a refusal clears the earlier answer',
        await look('2026-03-29T02:30'), [['problem', 'ungueltige ' +
            'Zeitangabe "2026-03-29T02:30": diese Ortszeit gibt es nicht, ' +
            'die Uhr wurde hier von +01:00 auf +02:00 vorgestellt']]);
    const alone = await look('20:15');
    expect(`a time alone is refused with today's date suggested: ` +
        JSON.stringify(alone), alone.length === 1 && alone[0][0] ===
        'problem' && /^ungueltige Zeitangabe "20:15": es fehlt das Datum; meinten Sie '\d{4}-\d{2}-\d{2} 20:15'\?$/
            .test(alone[0][1]));
    expect_equal('the picker fills in the text', await evaluate(`(function () {
        var picker = document.getElementById('picker');
        picker.value = '2026-12-20T20:15:30';
        picker.dispatchEvent(new Event('change'));
        return document.getElementById('zeit').value;
    })()`), '2026-12-20T20:15:30');

    const minute = (text) => evaluate(`(function () {
        document.getElementById('minute').value = ${JSON.stringify(text)};
        document.getElementById('list').click();
        return Array.from(document.querySelectorAll('#minute-answer li'))
            .map(function (row) {
                var found = /^Sekunde (\\d+), (\\S+)$/.exec(
                    row.querySelector('span').textContent);
                return [row.querySelector('b').textContent,
                    found && found[1], found && found[2]];
            });
    })()`);
    const rows = await minute('2026-12-20T20:15');
    expect_equal('a minute lists its 60 seconds', rows.map((row) => row[1]),
        Array.from({length: 60}, (_, i) => String(1797794100 + i)));
    expect_equal('from its first to its last second',
        [rows[0][2], rows[59][2]],
        ['2026-12-20T20:15:00+01:00', '2026-12-20T20:15:59+01:00']);
    await check_pairings(browser, 'the seconds of a minute', rows);
    expect_equal('a repeated minute offers its two moments', await evaluate(
        `(function () {
            document.getElementById('minute').value = '2026-10-25T02:30';
            document.getElementById('list').click();
            return Array.from(document.querySelectorAll(
                '#minute-answer button')).map(function (button) {
                    return button.textContent; });
        })()`), ['Zuerst, mit +02:00', 'Dann, mit +01:00']);
    const later = await evaluate(`(function () {
        document.querySelectorAll('#minute-answer button')[1].click();
        return Array.from(document.querySelectorAll('#minute-answer li'))
            .map(function (row) { return row.querySelector('span')
                .textContent; });
    })()`);
    expect_equal('the second moment of a repeated minute, listed',
        [later.length, later[0], later[59]], [60,
            'Sekunde 1792891800, 2026-10-25T02:30:00+01:00',
            'Sekunde 1792891859, 2026-10-25T02:30:59+01:00']);

    const before = Math.floor(Date.now() / 1000);
    const drawn = await evaluate(`(function () {
        document.getElementById('draw').click();
        return ${entries_of('#run-answer')};
    })()`);
    await check_draw(browser, 'Neu auslosen', drawn, before);
}

// Checks that a draw made after the clock showed before shows one moment of
// a second from before to now, with the announcement of that second.
async function check_draw(browser, what, drawn, before) {
    const after = Math.floor(Date.now() / 1000);
    expect_equal(`${what}: one announcement`, drawn.length, 1);
    const seconds = Number(drawn[0][1]);
    expect(`${what}: drawn in a second from ${before} to ${after}, shown ` +
        `${JSON.stringify(drawn)}`, seconds >= before && seconds <= after);
    await check_pairings(browser, what, drawn);
}

async function offline_check(browser) {
    const before = Math.floor(Date.now() / 1000);
    const {evaluate, state} = await open_page(browser, page_url);
    expect_equal('without a network the page gets ready', state, 'ready');
    await check_draw(browser, 'opened without a network',
        await evaluate(entries_of('#run-answer')), before);
}

// A page whose policy lacks what it needs must fail: so the policy is
// enforced, and the working page needs nothing beyond it.
async function policy_check(browser) {
    const text = fs.readFileSync(page, 'latin1');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-policy-'));
    const variants = [
        ['a script that is not the hashed one', text.replace(
            'var Module', 'var  Module'), 'loading'],
        ["WebAssembly without 'wasm-unsafe-eval'", text.replace(
            " 'wasm-unsafe-eval'", ''), 'failed'],
    ];
    try {
        for (const [what, changed, expected] of variants) {
            expect(`${what}: the page was changed`, changed !== text);
            const file = path.join(folder, 'page.html');
            fs.writeFileSync(file, changed, 'latin1');
            const {state} = await open_page(browser, 'file://' + file);
            expect_equal(`${what} is refused`, state, expected);
        }
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

async function main() {
    if (check === 'file') {
        file_check();
    } else {
        const zone = zones[check] ||
            (check === 'seconds' ? 'UTC' : 'Europe/Berlin');
        const browser = start_browser({env: {TZ: zone},
            offline: check === 'offline'});
        try {
            if (check === 'seconds')
                await seconds_check(browser);
            else if (check.startsWith('local_times'))
                await local_times_check(browser, zone);
            else if (check === 'forms')
                await forms_check(browser);
            else if (check === 'offline')
                await offline_check(browser);
            else if (check === 'policy')
                await policy_check(browser);
            else
                throw new Error(`no check named ${check}`);
        } finally {
            await browser.close();
        }
    }
    if (failures > 0)
        process.exit(1);
}

main().catch((error) => {
    console.error(`FAIL ${check}: ${error.stack}`);
    process.exit(1);
});
