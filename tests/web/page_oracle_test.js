// node page_oracle_test.js PAGE REPLAY: the page against the command line.
// For seeded random seconds, local date-times in their forms (near the
// zone's clock changes too), garbled texts and minutes, in five zones, the
// page must show what REPLAY (quimo-cup-replay) gives: through one link
// opened and another followed in the open page, through the text field
// with Enter, and through the minute's list. Ends with status 1 naming
// each difference.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const path = require('path');
const {start_browser, open_page} = require('./browser.js');
const {german_of} = require('./german_form.js');

const [page, replay] = process.argv.slice(2);
const page_url = 'file://' + path.resolve(page);
const seed = 20261220;
const zones = ['UTC', 'Europe/Berlin', 'America/New_York', 'Pacific/Chatham',
    'Asia/Kolkata'];
let failures = 0;

// Reports the first 20 differences, each cut to a readable length; the
// German form of each moment shown is checked on the way (without_german).
function expect_equal(what, actual, expected) {
    const a = JSON.stringify(without_german(what, actual));
    const e = JSON.stringify(expected);
    if (a !== e) {
        const cut = (text) => (text.length > 400 ?
            text.slice(0, 400) + ' ...' : text);
        if (failures < 20)
            console.error(`FAIL ${what}\n  got:      ${cut(a)}\n` +
                `  expected: ${cut(e)}`);
        ++failures;
    }
}

// mulberry32: the cases are the same on every run.
function generator(state) {
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}
const random = generator(seed);
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];
const two = (n) => String(n).padStart(2, '0');
// A BigInt from 0 to limit - 1.
function big_below(limit) {
    let value = 0n;
    for (let i = 0; i < 4; ++i)
        value = (value << 16n) | BigInt(below(65536));
    return value % limit;
}

function seconds_cases() {
    const edges = [0n, 1n, 2n ** 31n - 1n, 2n ** 31n, 2n ** 32n - 1n,
        2n ** 32n, 253402300799n, 253402300800n, 2n ** 63n - 1n, 2n ** 63n,
        10n ** 19n, 8640000000000n, 8640000000001n];
    // The last second whose year a C library's localtime holds, in UTC:
    // in the zones here the end comes up to 13:45 earlier or 5 h later.
    const end = 67768036191676799n;
    for (const shift of [0n, 1n, -49500n, -49499n, -19800n, -19799n,
        14400n, 14401n, 18000n, 18001n])
        edges.push(end + shift);
    const cases = edges.map(String);
    const limits = [2n ** 31n, 2n ** 33n, 253402300800n, 2n ** 63n];
    while (cases.length < 150) {
        const text = String(big_below(pick(limits)));
        cases.push(below(10) === 0 ? '0'.repeat(1 + below(3)) + text : text);
    }
    return cases;
}

// A local date-time in one of the forms the replay reads, from fields.
function written(fields) {
    const [year, month, day, hour, minute, second] = fields;
    const seconds = second === null ? '' : ':' + two(second);
    const clock = `${two(hour)}:${two(minute)}${seconds}`;
    const date = below(3) === 0 ? `${two(day)}.${two(month)}.${year}` :
        `${year}-${two(month)}-${two(day)}`;
    const suffix = below(10);
    let zone = '';
    if (suffix === 0) {
        zone = 'Z';
    } else if (suffix < 3) {
        const minutes = below(15 * 60);
        zone = pick(['+', '-']) + two(Math.floor(minutes / 60)) + ':' +
            two(below(12) === 0 ? 59 + below(2) : minutes % 60) +
            (below(8) === 0 ? ':' + two(below(60)) : '');
    }
    return date + pick([' ', 'T']) + clock + zone;
}

function random_fields() {
    const year = pick([() => 1970 + below(131), () => 2100 + below(7900),
        () => pick([1969, 1970, 2000, 2038, 2100, 9999, 10000])])();
    const rare = (n, most) => (below(40) === 0 ? n : below(most));
    return [year, rare(13, 12) + (below(60) === 0 ? 0 : 1), 1 + below(31),
        rare(24, 24), rare(60, 60), below(3) === 0 ? null : rare(60, 60)];
}

// The local wall clock of the moment ms in zone, as milliseconds of UTC.
function wall_clock(format, ms) {
    const part = {};
    for (const {type, value} of format.formatToParts(new Date(ms)))
        part[type] = Number(value);
    return Date.UTC(part.year, part.month - 1, part.day, part.hour,
        part.minute, part.second);
}

// Local date-times around the clock changes of zone from 1970 to 2037, on
// either of the offsets around each: skipped and repeated times among
// them. node's own zone data only picks where to look.
function change_cases(zone) {
    const format = new Intl.DateTimeFormat('en-US', {timeZone: zone,
        hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric',
        hour: 'numeric', minute: 'numeric', second: 'numeric'});
    const offset = (ms) => wall_clock(format, ms) - ms;
    const changes = [];
    const day = 86400000;
    for (let at = Date.UTC(1970, 0, 1); at < Date.UTC(2038, 0, 1); at += day) {
        if (offset(at) === offset(at + day))
            continue;
        let low = at;
        let high = at + day;
        while (high - low > 1000) {
            const middle = low + Math.floor((high - low) / 2000) * 1000;
            if (offset(middle) === offset(low))
                low = middle;
            else
                high = middle;
        }
        changes.push([high, offset(low), offset(high)]);
    }
    const cases = [];
    for (let i = 0; changes.length > 0 && i < 120; ++i) {
        const [at, before, after] = pick(changes);
        const local = new Date(at + (below(181) - 90) * 60000 +
            pick([before, after]));
        cases.push(written([local.getUTCFullYear(), local.getUTCMonth() + 1,
            local.getUTCDate(), local.getUTCHours(), local.getUTCMinutes(),
            below(2) === 0 ? null : below(60)]));
    }
    return cases;
}

// Texts the replay refuses with a character spelled out or not: each byte
// that a message must spell out comes first, then random ASCII.
function garbled_cases() {
    const cases = [];
    const spelled = ['\x7f', '\x01', '\x1f', '\t', '"', '\\'];
    for (let i = 0; i < 40; ++i) {
        const text = written(random_fields());
        const byte = i < spelled.length ? spelled[i] :
            String.fromCharCode(1 + below(127));
        const at = below(text.length + 1);
        cases.push(text.slice(0, at) + byte + text.slice(at));
    }
    return cases;
}

// text as a link writes it: %XX, in either case, for what a fragment
// cannot hold or the page splits at, and now and then for : and +.
function in_link(text) {
    let link = '';
    for (const char of text) {
        const code = char.charCodeAt(0);
        const escape = () => {
            const hex = code.toString(16).padStart(2, '0');
            return '%' + (below(2) === 0 ? hex.toUpperCase() : hex);
        };
        if (code <= 0x20 || code >= 0x7f || '"#%,<>\\^`{|}'.includes(char))
            link += escape();
        else if ((char === ':' || char === '+') && below(2) === 0)
            link += escape();
        else
            link += char;
    }
    return link;
}

// Runs the replay on arguments in zone: its lines, or its message.
function run_replay(zone, args) {
    const run = child_process.spawnSync(replay, args, {encoding: 'latin1',
        env: Object.assign({}, process.env, {TZ: zone})});
    if (run.error)
        throw run.error;
    if (run.status === 0)
        return {lines: run.stdout.split('\n').filter((line) => line !== '')
            .map((line) => line.split('\t'))};
    const message = /^quimo-cup-replay: (.*)$/m.exec(run.stderr);
    if (run.status !== 2 || !message)
        throw new Error(`${replay} ${JSON.stringify(args)} in ${zone}: ` +
            `status ${run.status}, ${run.stderr}`);
    return {problem: message[1]};
}

// The offsets of a local time that came twice, from the replay's message.
function twice_offsets(problem) {
    const found = /gibt es zweimal.*zuerst mit (\S+), dann mit ([^;\s]+)/
        .exec(problem);
    return found ? [found[1], found[2]] : null;
}

// What the page is to show for text in zone, as the replay gives it: a
// moment [seconds, local, announcement], ['twice', moment, moment] or
// ['problem', message].
const kinds = {moment: 0, twice: 0, problem: 0};
function expected_for(zone, text) {
    const {lines, problem} = run_replay(zone, ['--list', text, text]);
    const offsets = problem ? twice_offsets(problem) : null;
    ++kinds[lines ? 'moment' : offsets ? 'twice' : 'problem'];
    if (lines)
        return lines[0];
    if (!offsets)
        return ['problem', problem];
    return ['twice'].concat(offsets.map((offset) => run_replay(zone,
        ['--list', text + offset, text + offset]).lines[0]));
}

// shown with each moment's German text, [seconds, local, announcement,
// German], checked against its local date-time and left out.
function without_german(what, shown) {
    if (!Array.isArray(shown))
        return shown;
    if (shown.length === 4 && typeof shown[3] === 'string' &&
        /^\d+$/.test(shown[0])) {
        expect_equal(`${what}: the German form of ${shown[1]}`, shown[3],
            german_of(shown[1]));
        return shown.slice(0, 3);
    }
    return shown.map((part) => without_german(what, part));
}

// The entries the part of the page shows, read as expected_for writes
// them; two moments offered as buttons are ['choose', button texts...].
function entries_of(container) {
    return `Array.from(document.querySelectorAll('${container} > .entry'))
        .map(function (entry) {
            function moment(part) {
                var detail = part.querySelector('.detail');
                var found = /, Sekunde (\\d+)$/.exec(detail.textContent);
                var time = detail.querySelector('time');
                return found && time ? [found[1], time.dateTime,
                    part.querySelector('.line').textContent,
                    time.textContent] : [detail.textContent];
            }
            if (entry.classList.contains('twice')) {
                var buttons = Array.from(entry.querySelectorAll('button'));
                if (buttons.length > 0)
                    return ['choose'].concat(buttons.map(function (b) {
                        return b.textContent; }));
                return ['twice'].concat(Array.from(
                    entry.querySelectorAll('.entry')).map(moment));
            }
            var problem = entry.querySelector('.problem');
            return problem ? ['problem', problem.textContent] : moment(entry);
        })`;
}

// Waits until the expression's value is no longer before, a few seconds at
// most; returns the value.
async function changed(evaluate, expression, before) {
    let value = await evaluate(expression);
    for (let tries = 0; tries < 60 && JSON.stringify(value) ===
        JSON.stringify(before); ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        value = await evaluate(expression);
    }
    return value;
}

// Half the texts in a link the page opens on, the other half in a link
// that then replaces it in the open page.
async function link_check(browser, zone, texts) {
    const half = Math.floor(texts.length / 2);
    const parts = [texts.slice(0, half), texts.slice(half)];
    const link = (part) => '#' + part.map(in_link).join(',');
    const {evaluate, state} = await open_page(browser, page_url +
        link(parts[0]));
    expect_equal(`${zone}: the page gets ready`, state, 'ready');
    const first = await evaluate(entries_of('#run-answer'));
    await evaluate(`location.hash = ${JSON.stringify(link(parts[1]))}`);
    const second = await changed(evaluate, entries_of('#run-answer'), first);
    [first, second].forEach((shown, index) => {
        const how = index === 0 ? 'opened' : 'followed in the open page';
        expect_equal(`${zone}: a link ${how} shows an entry for each text`,
            shown.length, parts[index].length);
        parts[index].forEach((text, i) => expect_equal(
            `${zone}: ${JSON.stringify(text)}, in a link ${how}`, shown[i],
            expected_for(zone, text)));
    });
}

// Texts typed into the text field and looked up with Enter.
async function field_check(browser, zone, texts) {
    const {evaluate, press_enter} = await open_page(browser, page_url);
    for (const text of texts) {
        await evaluate(`(function () {
            document.getElementById('look-answer').textContent = '';
            document.getElementById('zeit').value = ${JSON.stringify(text)};
        })()`);
        await press_enter('#zeit');
        const shown = await changed(evaluate, entries_of('#look-answer'), []);
        let expected = expected_for(zone, text);
        if (expected[0] === 'twice')
            expected = ['choose', ...expected.slice(1).map((moment, i) =>
                `${i === 0 ? 'Zuerst' : 'Dann'}, mit ${moment[1].slice(19)}`)];
        expect_equal(`${zone}: ${JSON.stringify(text)} in the text field, ` +
            'Enter', shown, [expected]);
        // Where Enter does nothing, the rest would only wait in vain.
        if (shown.length === 0)
            break;
    }
}

// The rows of the minute's list: [seconds, local, announcement] each.
const minute_rows = `Array.from(document.querySelectorAll('#minute-answer li'))
    .map(function (row) {
        var when = row.querySelector('span');
        var found = /, Sekunde (\\d+)$/.exec(when.textContent);
        var time = when.querySelector('time');
        return found && time ? [found[1], time.dateTime,
            row.querySelector('b').textContent, time.textContent] :
            [row.textContent];
    })`;

// Minutes, some with seconds, which the list drops, against --list MINUTE;
// of a minute that came twice, the moment of a random button.
async function minute_check(browser, zone, minutes) {
    const {evaluate} = await open_page(browser, page_url);
    for (const given of minutes) {
        const minute = given.slice(0, 16);
        const what = `${zone}: the minute ${given}`;
        const shown = await evaluate(`(function () {
            document.getElementById('minute').value = ${JSON.stringify(given)};
            document.getElementById('list').click();
            return [${minute_rows}, ${entries_of('#minute-answer')}];
        })()`);
        const {lines, problem} = run_replay(zone, ['--list', minute]);
        const offsets = problem ? twice_offsets(problem) : null;
        if (lines) {
            expect_equal(what, shown[0], lines);
        } else if (!offsets) {
            expect_equal(what, shown[1], [['problem', problem.replace(
                `"${minute}"`, `"${given}"`)]]);
        } else {
            expect_equal(`${what}: both moments offered`, shown[1],
                [['choose', `Zuerst, mit ${offsets[0]}`,
                    `Dann, mit ${offsets[1]}`]]);
            const chosen = below(2);
            expect_equal(`${what}, moment ${chosen + 1}`, await evaluate(
                `(function () {
                    document.querySelectorAll('#minute-answer button')[
                        ${chosen}].click();
                    return ${minute_rows};
                })()`), run_replay(zone, ['--list',
                minute + offsets[chosen]]).lines || []);
        }
    }
}

// Minutes as the browser's picker gives them, a few near clock changes.
function minute_cases(changes) {
    const minutes = [];
    for (let i = 0; i < 12; ++i) {
        let text;
        if (i % 3 === 0 && changes.length > 0) {
            const found = /^(\d{4})-(\d\d)-(\d\d)[ T](\d\d:\d\d)/
                .exec(pick(changes));
            text = found ? `${found[1]}-${found[2]}-${found[3]}T${found[4]}`
                : null;
        }
        if (!text) {
            const date = new Date(Date.UTC(1970, 0, 1) +
                below(2932896) * 86400000);
            text = date.toISOString().slice(0, 11) +
                `${two(below(24))}:${two(below(60))}`;
        }
        minutes.push(below(2) === 0 ? text : `${text}:${two(1 + below(59))}`);
    }
    return minutes;
}

async function main() {
    if (!fs.existsSync(replay)) {
        console.error(`${replay} is missing: build the default preset ` +
            'first (cmake --workflow --preset default)');
        process.exit(1);
    }
    let cases = 0;
    for (const zone of zones) {
        const changes = change_cases(zone);
        const texts = [...seconds_cases(), ...changes, ...garbled_cases()];
        while (texts.length < 650)
            texts.push(written(random_fields()));
        // Shuffled, so that either link holds some of each kind.
        for (let i = texts.length - 1; i > 0; --i) {
            const j = below(i + 1);
            [texts[i], texts[j]] = [texts[j], texts[i]];
        }
        // A text field drops line breaks.
        const field = texts.filter((text) => !/[\r\n]/.test(text))
            .slice(0, 12).concat(changes.slice(0, 4));
        const minutes = minute_cases(changes);
        const browser = start_browser({env: {TZ: zone}});
        try {
            await link_check(browser, zone, texts);
            await field_check(browser, zone, field);
            await minute_check(browser, zone, minutes);
        } finally {
            await browser.close();
        }
        cases += texts.length + field.length + minutes.length;
    }
    console.log(`${cases} cases in ${zones.length} zones, seed ${seed}, ` +
        `the texts as the replay takes them: ${kinds.moment} moments, ` +
        `${kinds.twice} repeated, ${kinds.problem} refused; ` +
        `${failures} differences`);
    if (failures > 0)
        process.exit(1);
}

main().catch((error) => {
    console.error(`FAIL: ${error.stack}`);
    process.exit(1);
});
