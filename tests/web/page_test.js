// node page_test.js CHECK PAGE [SECONDS_TABLE]: one check of the built page
// in the browser engine that QUIMO_PAGE_ENGINE names (browser.js), headless,
// on file://; ends with status 1 on any failure, naming it.
'use strict';

const child_process = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {require_program, start_browser, open_page} =
    require('./browser.js');
const {german_of} = require('./german_form.js');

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
                var detail = part.querySelector('.detail');
                var found = /^(.*), Sekunde (\\d+)$/.exec(detail.textContent);
                var time = detail.querySelector('time');
                return [part.querySelector('.line').textContent,
                    found ? found[2] : detail.textContent,
                    time ? time.getAttribute('datetime') : ''];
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

// The evaluate of the page shown_for opened last.
let last_evaluate = null;

// The [datetime, text] of each date-time the page shown_for opened last
// shows in its run.
const evaluate_shown_times = () => last_evaluate(`Array.from(
    document.querySelectorAll('#run-answer time')).map(function (time) {
        return [time.getAttribute('datetime'), time.textContent]; })`);

// Opens the page on the link #fragment and returns what it shows.
async function shown_for(browser, fragment) {
    const {evaluate, state} = await open_page(browser,
        page_url + '#' + fragment);
    last_evaluate = evaluate;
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
    expect(`${page} holds at most 128 KiB (${bytes.length} bytes)`,
        bytes.length <= 131072);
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
    const times = await evaluate_shown_times(browser);
    expect(`${zone}: date-times shown`, times.length > 0);
    expect_equal(`${zone}: each date-time shown in German with its weekday`,
        times.map((time) => time[1]), times.map((time) => german_of(time[0])));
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
                var found = /, Sekunde (\\d+)$/.exec(
                    row.querySelector('span').textContent);
                return [row.querySelector('b').textContent,
                    found && found[1],
                    row.querySelector('time').getAttribute('datetime')];
            });
    })()`);
    const rows = await minute('2026-12-20T20:15');
    expect_equal('a minute lists its 60 seconds', rows.map((row) => row[1]),
        Array.from({length: 60}, (_, i) => String(1797794100 + i)));
    expect_equal('from its first to its last second',
        [rows[0][2], rows[59][2]],
        ['2026-12-20T20:15:00+01:00', '2026-12-20T20:15:59+01:00']);
    await check_pairings(browser, 'the seconds of a minute', rows);
    const shared_link = () => evaluate(
        `document.getElementById('link-teilen').getAttribute('href')`);
    expect_equal("the minute's link: its first second with offset",
        await shared_link(), '#minute:2026-12-20T20:15:00+01:00');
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
                .textContent.replace(/^.*, /, '') + ' ' + row
                .querySelector('time').getAttribute('datetime'); });
    })()`);
    expect_equal('the second moment of a repeated minute, listed',
        [later.length, later[0], later[59]], [60,
            'Sekunde 1792891800 2026-10-25T02:30:00+01:00',
            'Sekunde 1792891859 2026-10-25T02:30:59+01:00']);
    expect_equal('the link of the moment chosen of a repeated minute',
        await shared_link(), '#minute:2026-10-25T02:30:00+01:00');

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
            'const wasm_base64', 'const  wasm_base64'), 'loading'],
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


// The rows of the minute's list, each as [seconds, local date-time,
// announcement].
const minute_rows = `Array.from(document.querySelectorAll('#minute-answer li'))
    .map(function (row) {
        var found = /, Sekunde (\\d+)$/.exec(
            row.querySelector('span').textContent);
        return [found && found[1], row.querySelector('time')
            .getAttribute('datetime'), row.querySelector('b').textContent];
    })`;

// The text, the note, the minute's list and the link the page shows for
// the link #fragment, opened in a browser in zone; left_out: the page says
// that its link leaves off refused parts.
async function link_answer(zone, fragment) {
    const browser = start_browser({env: {TZ: zone}});
    try {
        const {evaluate, state} = await open_page(browser,
            page_url + '#' + fragment);
        expect_equal(`${zone}: the page on #${fragment} gets ready`, state,
            'ready');
        return await evaluate(`({shown: ${entries_of('#run-answer')},
            notes: Array.from(document.querySelectorAll('#run-answer .note'))
                .map(function (note) { return note.textContent; }),
            minute: ${minute_rows},
            link: document.getElementById('link-teilen')
                .getAttribute('href'),
            left_out: !document.getElementById('link-left-out').hidden})`);
    } finally {
        await browser.close();
    }
}

// A link the page makes means one moment: made in Berlin from a local
// time, it shows the same draw in New York; a bare local time says which
// zone read it.
async function links_check() {
    const berlin = await link_answer('Europe/Berlin', '2026-12-20%2020:15');
    expect_equal('a bare local time in Berlin', berlin.shown,
        [['Spieler Brisvak spielt auf Rasen', '1797794100',
            '2026-12-20T20:15:00+01:00']]);
    expect_equal('it says which zone read it', berlin.notes,
        ['gelesen als Ortszeit dieses Geraets: Europe/Berlin, UTC+01:00']);
    expect_equal('the link made for it holds the offset', berlin.link,
        '#2026-12-20T20:15:00+01:00');
    const new_york = await link_answer('America/New_York',
        berlin.link.slice(1));
    expect_equal('the link made in Berlin, opened in New York',
        new_york.shown, [['Spieler Brisvak spielt auf Rasen', '1797794100',
            '2026-12-20T14:15:00-05:00']]);
    expect_equal('a time at an offset is read as no local time',
        new_york.notes, []);
    const seconds = await link_answer('America/New_York', '42,1797794100');
    expect_equal('seconds make a link of offsets', seconds.link,
        '#1969-12-31T19:00:42-05:00,2026-12-20T14:15:00-05:00');
    expect_equal('a link of moments alone leaves nothing off',
        [berlin.left_out, seconds.left_out], [false, false]);
    const refused = await link_answer('Europe/Berlin', '42,x,2026-13-01');
    expect_equal('refused parts are left off the link made, and it says so',
        [refused.shown.map((entry) => entry[0]), refused.link,
            refused.left_out], [['Spieler Hesk spielt auf Rasen', 'problem',
            'problem'], '#1970-01-01T01:00:42+01:00', true]);
    // A minute's link, its + as %2B: the later moment of a minute that
    // came twice, listed as it was chosen.
    const repeated = await link_answer('Europe/Berlin',
        'minute:2026-10-25T02:30:00%2B01:00');
    expect_equal('the link of a repeated minute lists the moment it names',
        [repeated.minute.length, repeated.minute[0].slice(0, 2),
            repeated.minute[59].slice(0, 2), repeated.link], [60,
            ['1792891800', '2026-10-25T02:30:00+01:00'],
            ['1792891859', '2026-10-25T02:30:59+01:00'],
            '#minute:2026-10-25T02:30:00+01:00']);

    const browser = start_browser({env: {TZ: 'Europe/Berlin'}});
    try {
        const {evaluate} = await open_page(browser, page_url);
        const shown_after = (hash) => evaluate(`new Promise(function (done) {
            window.addEventListener('hashchange', function () {
                done(${entries_of('#run-answer')});
            }, {once: true});
            location.hash = ${JSON.stringify(hash)};
        })`);
        for (const escape of ['%2b', '%2B'])
            expect_equal(`a new link in the open page, with ${escape}`,
                await shown_after(`2026-12-20T20:15:00${escape}01:00`),
                [['Spieler Brisvak spielt auf Rasen', '1797794100',
                    '2026-12-20T20:15:00+01:00']]);
        const shares = await evaluate(`(async function () {
            var shared = [];
            navigator.share = async function (data) { shared.push(data.url); };
            document.getElementById('share').click();
            await new Promise(function (done) { setTimeout(done, 100); });
            delete navigator.share;
            Object.defineProperty(navigator, 'share', {value: undefined});
            Object.defineProperty(navigator, 'clipboard', {value: {
                writeText: async function (text) { shared.push(text); }}});
            document.getElementById('share').click();
            await new Promise(function (done) { setTimeout(done, 100); });
            return shared.concat(document.getElementById('share-state')
                .textContent);
        })()`);
        const made = page_url + '#2026-12-20T20:15:00+01:00';
        expect_equal('Link teilen shares the link, or else copies it',
            shares, [made, made, 'Link kopiert.']);

        const minute_link = await evaluate(`(function () {
            document.getElementById('minute').value = '2026-12-20T20:15';
            document.getElementById('list').click();
            return document.getElementById('link-teilen').getAttribute('href');
        })()`);
        expect_equal('a listed minute links its first second with offset',
            minute_link, '#minute:2026-12-20T20:15:00+01:00');
        const minute = await link_answer('America/New_York',
            minute_link.slice(1));
        expect_equal("the minute's link made in Berlin, opened in New York",
            [minute.minute.length, minute.minute[0], minute.minute[59][0],
                minute.link], [60, ['1797794100', '2026-12-20T14:15:00-05:00',
                'Spieler Brisvak spielt auf Rasen'], '1797794159',
                '#minute:2026-12-20T14:15:00-05:00']);

        const look = (text) => evaluate(`(function () {
            document.getElementById('zeit').value = ${JSON.stringify(text)};
            document.getElementById('look').click();
            return ${entries_of('#look-answer')};
        })()`);
        expect_equal('a NUL typed is refused', await look('2026-12-20\0 20:15'),
            [['problem', 'ungueltige Zeitangabe "2026-12-20\\x00 20:15": ' +
                'Steuerzeichen wie NUL, Tabulator oder Zeilenende sind ' +
                'nicht erlaubt']]);
        // Each value's spelling in a refusal, as quimo-cup-replay spells an
        // argument given in UTF-8.
        const digits_only = 'erlaubt sind nur die Ziffern 0 bis 9';
        const controls = 'Steuerzeichen wie NUL, Tabulator oder Zeilenende ' +
            'sind nicht erlaubt';
        const spellings = [
            ['beyond ASCII', '\u00e9', 'Sekundenzahl "\\u00e9"'],
            ['beyond the basic plane', '\u{1f3be}1',
                'Sekundenzahl "\\U0001f3be1"'],
            ['DEL, quote and backslash', '7\x7f"\\',
                'Sekundenzahl "7\\x7f\\x22\\x5c"'],
            ['64 wide characters, whole', '\u{1f3be}'.repeat(64),
                `Sekundenzahl "${'\\U0001f3be'.repeat(64)}"`],
            ['65 characters, cut after 64', '\u00e4'.repeat(65),
                `Sekundenzahl "${'\\u00e4'.repeat(64)}"... (65 Zeichen)`],
            ['NULs among other controls, cut after 64', '\x01\0'.repeat(35),
                `Zeitangabe "${'\\x01\\x00'.repeat(32)}"... (70 Zeichen)`],
        ];
        for (const [what, value, shown] of spellings)
            expect_equal(`a refused value spelt out: ${what}`,
                await look(value), [['problem', `ungueltige ${shown}: ` +
                    (shown.startsWith('Zeit') ? controls : digits_only)]]);
        const long = '1'.repeat(1000000) + 'x';
        expect_equal('a long value is cut as the command line cuts it',
            await look(long), [['problem', 'ungueltige Sekundenzahl "' +
                '1'.repeat(64) + '"... (1000001 Zeichen): erlaubt sind nur ' +
                'die Ziffern 0 bis 9']]);
        expect_equal('a value beyond the memory gets no blame for the browser',
            await look('1'.repeat(20000000)),
            [['problem', 'Dafuer reicht der Speicher nicht.']]);
        const link_of_times = (count) => evaluate(`new Promise(function (done) {
            window.addEventListener('hashchange', function () {
                done([document.body.getAttribute('data-state'),
                    document.querySelectorAll('#run-answer > .entry').length,
                    document.querySelector('#run-answer .problem') ?
                    document.querySelector('#run-answer .problem').textContent
                    : '']);
            }, {once: true});
            location.hash = Array(${count}).fill('1').join(',');
        })`);
        expect_equal('a link of 1000 times shows them all',
            await link_of_times(1000), ['ready', 1000, '']);
        expect_equal('a link of 70000 times is refused, saying why',
            await link_of_times(70000), ['ready', 1, 'der Link nennt 70000 ' +
                'Zeiten; die Seite zeigt hoechstens 1000 Zeiten auf einmal']);
        expect_equal('a link of 200 KB is refused, saying why',
            await evaluate(`new Promise(function (done) {
                window.addEventListener('hashchange', function () {
                    done(${entries_of('#run-answer')});
                }, {once: true});
                location.hash = '1'.repeat(200000);
            })`), [['problem', 'der Link ist 200000 Bytes lang; die Seite ' +
                'liest Links bis 65536 Bytes']]);
    } finally {
        await browser.close();
    }
}

// The replay of a native build (QUIMO_CUP_NATIVE_REPLAY, the default
// preset's), whose --tally the page's figures must equal.
function native_replay() {
    const replay = process.env.QUIMO_CUP_NATIVE_REPLAY || '';
    if (!fs.existsSync(replay))
        throw new Error(`no native quimo-cup-replay at "${replay}": build ` +
            'the default preset first (cmake --workflow --preset default)');
    return replay;
}

// What quimo-cup-replay --tally prints for each name and court, as
// {"Spieler NAME" or "auf COURT": [count, share]}, and the seconds.
function replay_tally(replay, from, to) {
    const out = child_process.execFileSync(replay, ['--tally', from, to],
        {encoding: 'utf8', env: Object.assign({}, process.env,
            {TZ: 'Europe/Berlin'})});
    const rows = {};
    let total = null;
    for (const line of out.split('\n')) {
        const [count, share, what] = line.split('\t');
        if (/^(Spieler \S+|auf \S+)$/.test(what || ''))
            rows[what] = [count, share];
        else if (what === 'Sekunden insgesamt')
            total = count;
    }
    return {rows, total};
}

// The figures the page's fairness section shows, in the same form.
const shown_tally = `(function () {
    var rows = {};
    var total = null;
    document.querySelectorAll('#tally-answer ul.shares').forEach(
        function (list, index) {
            list.querySelectorAll('li').forEach(function (item) {
                var found = /^(\\d+) von (\\d+), (\\d+),(\\d+) %$/.exec(
                    item.querySelector('span').textContent);
                var name = item.querySelector('b').textContent;
                rows[(index === 0 ? 'Spieler ' : 'auf ') + name] = found ?
                    [found[1], found[3] + '.' + found[4]] :
                    item.textContent;
                total = found ? found[2] : null;
            });
        });
    var problem = document.querySelector('#tally-answer .problem');
    return {rows: rows, total: total,
        problem: problem ? problem.textContent : null,
        note: Array.from(document.querySelectorAll('#tally-answer .note'))
            .map(function (note) { return note.textContent; }),
        link: document.getElementById('link-teilen').getAttribute('href')};
})()`;

// The fairness section's figures for periods, against the replay's own
// --tally of the same periods; names never drawn show as 0.
async function tally_check(browser) {
    const replay = native_replay();
    {
        const {evaluate, state} = await open_page(browser, page_url);
        expect_equal('the page gets ready', state, 'ready');
        const year = new Date().getFullYear();
        expect_equal('the period is this calendar year by default',
            await evaluate(`[document.getElementById('von').value,
                document.getElementById('bis').value]`),
            [`01.01.${year} 00:00:00`, `31.12.${year} 23:59:59`]);
        const count = (from, to) => evaluate(`(function () {
            document.getElementById('von').value = ${JSON.stringify(from)};
            document.getElementById('bis').value = ${JSON.stringify(to)};
            document.getElementById('count').click();
            return ${shown_tally};
        })()`);
        const periods = [
            ['1797794100', '1797794160'],
            ['0', '0'],
            ['2147483600', '2147483700'],
            ['4294967200', '4294967400'],
            ['20.12.2026 20:00', '2026-12-20T21:00:00+01:00'],
            ['2026-10-25 01:59:00', '2026-10-25T02:00:30Z'],
        ];
        for (const [from, to] of periods) {
            const shown = await count(from, to);
            const expected = replay_tally(replay, from, to);
            const nonzero = {};
            for (const [what, figures] of Object.entries(shown.rows)) {
                if (figures[0] !== '0')
                    nonzero[what] = figures;
                else
                    expect(`${from} to ${to}: ${what} shows 0 as the replay ` +
                        'leaves it out', !(what in expected.rows));
            }
            expect_equal(`${from} to ${to}: each name's and court's count ` +
                'and share', nonzero, expected.rows);
            expect_equal(`${from} to ${to}: the seconds`, shown.total,
                expected.total);
            expect(`${from} to ${to}: its link holds offsets: ${shown.link}`,
                /^#zaehlen:\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d,\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/
                    .test(shown.link));
            const [link_from, link_to] = shown.link.slice('#zaehlen:'.length)
                .split(',');
            expect_equal(`${from} to ${to}: the replay reads the link's ` +
                'times as the same period', replay_tally(replay, link_from,
                    link_to), expected);
            const reopened = await evaluate(`new Promise(function (done) {
                window.addEventListener('hashchange', function () {
                    done(${shown_tally});
                }, {once: true});
                location.hash = ${JSON.stringify(shown.link)};
            })`);
            expect_equal(`${from} to ${to}: its link opens on the same ` +
                'figures', reopened.rows, shown.rows);
        }
        const last = await count('1797794100', '1797794160');
        const bars = await evaluate(`Array.from(document.querySelectorAll(
            '#tally-answer ul.shares')).map(function (list) {
                var items = Array.from(list.querySelectorAll('li'));
                var counts = items.map(function (item) {
                    return Number(/^\\d+/.exec(item.querySelector('span')
                        .textContent)[0]); });
                var most = Math.max.apply(null, counts);
                return items.every(function (item, index) {
                    var bar = item.querySelector('.bar');
                    var fill = bar.querySelector('.fill');
                    return fill.offsetHeight > 0 && Math.abs(
                        fill.offsetWidth / bar.offsetWidth -
                        counts[index] / most) < 0.01;
                });
            })`);
        expect_equal('each bar of names and courts is as long as its ' +
            'count against the largest', bars, [true, true]);
        expect_equal('Tornel is explained as the name that stands twice',
            last.note, ['Tornel steht als einziger Name zweimal unter den ' +
                '16 Spielern der Auslosung (2 von 16): sein Anteil ist ' +
                'darum auf Dauer 12,5 % statt 6,25 %.']);
        const refusals = [
            ['5', '4', 'VON ist groesser als BIS'],
            ['2026-10-25 02:30', '1', 'ungueltige Zeitangabe ' +
                '"2026-10-25 02:30": diese Ortszeit gibt es zweimal, die Uhr ' +
                'wurde hier zurueckgestellt: zuerst mit +02:00, dann mit ' +
                '+01:00; haengen Sie den gemeinten Abstand an'],
            ['1,2', '3', 'ungueltige Sekundenzahl "1,2": erlaubt sind nur ' +
                'die Ziffern 0 bis 9'],
        ];
        for (const [from, to, problem] of refusals)
            expect_equal(`the period ${from} to ${to} is refused`,
                (await count(from, to)).problem, problem);
        expect_equal('a period link of other than two times is refused',
            await evaluate(`new Promise(function (done) {
                window.addEventListener('hashchange', function () {
                    done(${shown_tally}.problem);
                }, {once: true});
                location.hash = '#zaehlen:1,2,3';
            })`), 'ein Zeitraum braucht genau zwei Zeiten, VON und BIS');
        expect_equal('"alle Startwerte" takes every seed as the period',
            await evaluate(`(function () {
                var all = document.getElementById('alle');
                all.click();
                var shown = [document.getElementById('von').disabled,
                    document.getElementById('bis').disabled];
                all.click();
                return shown;
            })()`), [true, true]);
    }
}

// The source of axe-core, installed by npm as the lock file beside this
// script pins it (the fixture page_packages) into NODE_PATH.
function axe_source() {
    let script;
    try {
        script = require.resolve('axe-core/axe.min.js');
    } catch (error) {
        throw new Error('axe-core is missing: the test page_packages ' +
            'installs it with npm (Debian package npm) into NODE_PATH, ' +
            `here ${process.env.NODE_PATH}`);
    }
    return fs.readFileSync(script, 'utf8');
}

// A DevTools session of the tab that shows url, for what evaluate cannot
// do: emulate a screen, a colour scheme, keys.
async function session_of(browser, url) {
    const {targetInfos} = await browser.send('Target.getTargets');
    const target = targetInfos.find((info) => info.url === url);
    const {sessionId} = await browser.send('Target.attachToTarget',
        {targetId: target.targetId, flatten: true});
    return (method, params = {}) => browser.send(method, params, sessionId);
}

// What axe finds and whether the page scrolls sideways, in the page's
// present state.
const readers_findings = `(async function () {
    var result = await axe.run(document, {resultTypes: ['violations']});
    return {violations: result.violations.map(function (found) {
            return found.id + ': ' + found.nodes.map(function (node) {
                return node.target.join(' '); }).join(', ');
        }),
        sideways: document.documentElement.scrollWidth >
            document.documentElement.clientWidth};
})()`;

// Every state of the page, light and dark, at 320 CSS px (what a 640 px
// window shows at 200 % zoom): no axe violation, best practices included,
// and no sideways scroll. Enter works in every field, focus stays after a
// choice; without JavaScript and without WebAssembly one message each.
async function readers_check(browser) {
    const axe = axe_source();
    const url = page_url + '#2026-12-20%2020:15';
    const {evaluate, state} = await open_page(browser, url);
    expect_equal('the page gets ready', state, 'ready');
    const send = await session_of(browser, url);
    await send('Emulation.setDeviceMetricsOverride', {width: 320,
        height: 640, deviceScaleFactor: 2, mobile: true});
    await evaluate(axe);
    const press_enter = async (id) => {
        await evaluate(`document.getElementById('${id}').focus()`);
        for (const type of ['keyDown', 'keyUp'])
            await send('Input.dispatchKeyEvent', {type, key: 'Enter',
                code: 'Enter', windowsVirtualKeyCode: 13,
                text: type === 'keyDown' ? '\r' : undefined});
    };
    const states = [
        ['link', null],
        ['open', () => evaluate(`document.getElementById('draw').click()`)],
        ['repeated time', async () => {
            await evaluate(`document.getElementById('zeit').value =
                '2026-10-25 02:30'`);
            await press_enter('zeit');
        }],
        ['refusal', async () => {
            await evaluate(`document.getElementById('zeit').value =
                '2026-03-29T02:30 ' + 'x'.repeat(500)`);
            await press_enter('zeit');
        }],
        ['minute', async () => {
            await evaluate(`document.getElementById('minute').value =
                '2026-12-20T20:15'`);
            await press_enter('minute');
        }],
        ['fairness', async () => {
            await evaluate(`document.getElementById('von').value = '0';
                document.getElementById('bis').value = '99'`);
            await press_enter('bis');
        }],
    ];
    const shown = {
        'repeated time': `document.querySelectorAll('#look-answer button')
            .length`,
        'refusal': `document.querySelectorAll('#look-answer .problem')
            .length`,
        'minute': `document.querySelectorAll('#minute-answer li').length`,
        'fairness': `document.querySelectorAll('#tally-answer li').length`,
    };
    const expected_shown = {'repeated time': 2, 'refusal': 1, 'minute': 60,
        'fairness': 18};
    for (const [name, reach] of states) {
        if (reach)
            await reach();
        if (shown[name])
            expect_equal(`${name}: reached with Enter in its field`,
                await evaluate(shown[name]), expected_shown[name]);
        for (const scheme of ['light', 'dark']) {
            await send('Emulation.setEmulatedMedia', {features:
                [{name: 'prefers-color-scheme', value: scheme}]});
            const findings = await evaluate(readers_findings);
            expect_equal(`${name}, ${scheme}: what axe finds`,
                findings.violations, []);
            expect(`${name}, ${scheme}: no sideways scroll at 320 CSS px`,
                !findings.sideways);
        }
        if (name === 'repeated time') {
            expect_equal('focus stays in the field after a choice',
                await evaluate(`(function () {
                    document.querySelectorAll('#look-answer button')[0]
                        .click();
                    return document.activeElement.id;
                })()`), 'zeit');
            await evaluate(`document.getElementById('zeit').value =
                '2026-10-25 02:30'`);
            await press_enter('zeit');
        }
    }
    expect_equal('the picker submits with Enter too', await (async () => {
        await evaluate(`document.getElementById('picker').value =
            '2026-12-20T20:15:00'; document.getElementById('zeit').value =
            '2026-12-20 20:15:00'`);
        await press_enter('picker');
        return evaluate(`document.querySelector('#look-answer .line')
            .textContent`);
    })(), 'Spieler Brisvak spielt auf Rasen');
    for (const scheme of ['light', 'dark']) {
        await send('Emulation.setEmulatedMedia', {features:
            [{name: 'prefers-color-scheme', value: scheme}]});
        expect_equal(`${scheme}: the colour schemes are declared, ` +
            'disabled buttons look disabled', await evaluate(`(function () {
                var draw = document.getElementById('draw');
                var enabled = getComputedStyle(draw).backgroundColor;
                draw.disabled = true;
                var disabled = getComputedStyle(draw).backgroundColor;
                draw.disabled = false;
                return [getComputedStyle(document.documentElement)
                    .colorScheme, enabled !== disabled];
            })()`), ['light dark', true]);
    }
    expect_equal('the look-up field names the form TT.MM.JJJJ',
        await evaluate(`/TT\\.MM\\.JJJJ/.test(document.querySelector(
            'label[for=zeit]').textContent)`), true);
    expect_equal('aria-live stands on the answers alone', await evaluate(
        `Array.from(document.querySelectorAll('[aria-live]')).map(
            function (part) { return part.id; })`),
        ['run-answer', 'look-answer', 'minute-answer', 'tally-answer']);

    // Without JavaScript, and without WebAssembly, one message.
    const {state: no_script_state} = await open_page(browser, page_url);
    expect_equal('the second tab gets ready', no_script_state, 'ready');
    const no_script = await session_of(browser, page_url);
    await no_script('Emulation.setScriptExecutionDisabled', {value: true});
    await no_script('Page.reload');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const {result} = await no_script('Runtime.evaluate', {expression:
        `document.body.getAttribute('data-state') + ' ' + Array.from(
            document.querySelectorAll('main p')).map(function (p) {
            return p.textContent; }).filter(function (text) {
            return /braucht|vorbereitet|fehl/.test(text); }).join(' | ')`,
        returnByValue: true});
    expect_equal('without JavaScript one message', result.value,
        'loading Diese Seite braucht JavaScript.');
    const no_wasm = await open_page(browser, page_variant("'use strict'; " +
        'const WebAssembly = undefined;'));
    expect_equal('without WebAssembly the page fails', no_wasm.state,
        'failed');
    expect_equal('without WebAssembly one message',
        await no_wasm.evaluate(`Array.from(document.querySelectorAll(
            'main p')).filter(function (p) { return p.textContent &&
            !p.hidden && !p.closest('form'); }).filter(function (p) {
            return /braucht|vorbereitet|fehl/.test(p.textContent); })
            .map(function (p) { return p.textContent; })`),
        ['Dieser Browser kann die Auslosung nicht rechnen: ihm fehlt ' +
            'WebAssembly. Sie braucht Chrome oder Edge ab Version 97, ' +
            'Firefox ab 102 oder Safari ab 16.']);
    const small_only = await open_page(browser, page_variant("'use strict'; " +
        'const WebAssembly = Object.assign(Object.create(' +
        'globalThis.WebAssembly), {Module: function () { ' +
        "throw new RangeError('only small modules at once'); }});"));
    expect_equal('a browser that compiles only small modules at once ' +
        'compiles it in the background', [small_only.state, await
        small_only.evaluate(`document.querySelectorAll('#run-answer .line')
            .length`)], ['ready', 1]);
}

// Writes the page with its own part's first line replaced by first_line,
// and the policy's hash of the script changed to match, into a file of its
// own; returns its URL.
function page_variant(first_line) {
    const text = fs.readFileSync(page, 'latin1');
    const script = /<script>([^]*?)<\/script>/.exec(text)[1];
    const changed = script.replace("'use strict';", () => first_line);
    expect('the variant changes the script', changed !== script);
    const hash = (part) => 'sha256-' + crypto.createHash('sha256')
        .update(part, 'latin1').digest('base64');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-variant-'));
    variant_folders.push(folder);
    const file = path.join(folder, 'page.html');
    fs.writeFileSync(file, text.replace(script, () => changed)
        .replace(hash(script), hash(changed)), 'latin1');
    return 'file://' + file;
}
const variant_folders = [];
process.on('exit', () => variant_folders.forEach((folder) =>
    fs.rmSync(folder, {recursive: true, force: true})));

// Serves the files of folder on 127.0.0.1 at a free port; returns the
// server, once it listens.
function serve(folder) {
    const types = {'.html': 'text/html; charset=utf-8',
        '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
        '.png': 'image/png'};
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x')
            .pathname).replace(/^\/$/, '/index.html');
        const file = path.join(folder, path.normalize(name));
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {'Content-Type':
            types[path.extname(file)] || 'application/octet-stream'});
        response.end(fs.readFileSync(file));
    });
    return new Promise((resolve) =>
        server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The page to host, served from 127.0.0.1: chromium finds nothing that
// keeps it from being installed, and after one visit it opens and draws
// with the server gone.
async function site_check(browser) {
    require_program('unzip', 'unzip');
    const build = path.dirname(path.resolve(page));
    const zips = fs.readdirSync(build).filter((name) =>
        /^quimo-cup-.*-web\.zip$/.test(name));
    expect_equal('the build holds one page to host', zips.length, 1);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-site-'));
    try {
        child_process.execFileSync('unzip', ['-q', path.join(build, zips[0]),
            '-d', folder]);
        expect_equal('the ZIP holds the page, its manifest, service worker ' +
            'and icons', fs.readdirSync(folder).sort(), ['icon-192.png',
                'icon-512.png', 'index.html', 'manifest.webmanifest', 'sw.js']);
        const server = await serve(folder);
        const url = `http://127.0.0.1:${server.address().port}/`;
        let {evaluate, state} = await open_page(browser, url);
        expect_equal('served, the page gets ready', state, 'ready');
        expect_equal('its service worker starts', await evaluate(
            `navigator.serviceWorker.ready.then(function (registration) {
                var worker = registration.active;
                return worker.state === 'activated' ? worker.state :
                    new Promise(function (done) {
                        worker.addEventListener('statechange', function () {
                            if (worker.state === 'activated')
                                done(worker.state);
                        });
                    });
            })`), 'activated');
        const send = await session_of(browser, url);
        const {installabilityErrors} = await send(
            'Page.getInstallabilityErrors');
        expect_equal('chromium finds nothing against installing it',
            installabilityErrors, []);
        // The browser's connections kept alive would hold the server open.
        const closed = new Promise((resolve) => server.close(resolve));
        server.closeAllConnections();
        await closed;
        const before = Math.floor(Date.now() / 1000);
        ({evaluate, state} = await open_page(browser, url + '#42'));
        expect_equal('with the server gone the page still gets ready', state,
            'ready');
        expect_equal('and shows a link', await evaluate(entries_of(
            '#run-answer')), [['Spieler Hesk spielt auf Rasen', '42',
                '1970-01-01T01:00:42+01:00']]);
        await check_draw(browser, 'drawn with the server gone',
            await evaluate(`(function () {
                document.getElementById('draw').click();
                return ${entries_of('#run-answer')};
            })()`), before);
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

async function main() {
    if (check === 'file') {
        file_check();
    } else if (check === 'links') {
        await links_check();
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
            else if (check === 'tally')
                await tally_check(browser);
            else if (check === 'readers')
                await readers_check(browser);
            else if (check === 'site')
                await site_check(browser);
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
