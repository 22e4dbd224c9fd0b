// The page's own part of its script. make_page.js puts it into a function
// of its own, before emscripten's runtime and apart from it: it returns the
// Module that the runtime is to start with, or null where the browser
// cannot run it. It asks the C++ (page_calls.hpp) and shows the answers.
'use strict';

const wasm_base64 = '@PAGE_WASM@';
const all_seeds = ['0', '4294967295'];
const needed_browsers = 'Sie braucht Chrome oder Edge ab Version 97, ' +
    'Firefox ab 102 oder Safari ab 16.';

const element = (id) => document.getElementById(id);
let runtime = null;

// Served with its manifest, the page keeps itself for use offline.
if (document.querySelector('link[rel=manifest]') &&
    'serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(() => {});

const add = (parent, tag, text, kind) => {
    const made = document.createElement(tag);
    if (text !== undefined)
        made.textContent = text;
    if (kind)
        made.className = kind;
    parent.append(made);
    return made;
};

// Ends the page's start with the one message that says why.
const fail = (text) => {
    const waiting = element('waiting');
    waiting.textContent = text;
    waiting.className = 'problem';
    waiting.hidden = false;
    document.body.dataset.state = 'failed';
};

// Calls the C++ function name with text; returns its answer as a list of
// lines, each a list of fields, or null when memory ran out.
const ask = (name, text) => {
    const size = runtime.lengthBytesUTF8(text);
    const space = runtime._page_text_space(size);
    if (!space)
        return null;
    runtime.stringToUTF8(text, space, size + 1);
    return answer_lines(runtime[`_${name}`](space, size));
};

const answer_lines = (pointer) => pointer ? runtime.UTF8ToString(pointer)
    .split('\n').filter((line) => line !== '')
    .map((line) => line.split('\t')) : null;

// A moment's fields as page_calls.hpp lists them.
const moment_of = ([kind, seconds, link, line, german, offset, local]) =>
    ({kind, seconds, link, line, german, offset, local: local === 'L'});

// The link to what the page shows, and the Share button's text for it;
// left_out: the link leaves off parts of a link that were refused.
const show_link = (fragment, left_out = false) => {
    const link = element('link-teilen');
    link.setAttribute('href', `#${fragment}`);
    link.textContent = location.href.replace(/#.*/, '') + `#${fragment}`;
    element('link-line').hidden = false;
    element('link-left-out').hidden = !left_out;
    element('share-state').textContent = '';
};

const share_link = async () => {
    const url = element('link-teilen').textContent;
    const state = element('share-state');
    try {
        if (navigator.share) {
            await navigator.share({title: document.title, url});
            state.textContent = 'Link geteilt.';
        } else {
            await navigator.clipboard.writeText(url);
            state.textContent = 'Link kopiert.';
        }
    } catch (error) {
        state.textContent = error.name === 'AbortError' ? '' :
            'Der Link liess sich nicht weitergeben; er steht oben zum ' +
            'Kopieren.';
    }
};

const zone_name = () =>
    Intl.DateTimeFormat().resolvedOptions().timeZone || 'unbekannt';

// Writes "<German date-time>, Sekunde S" into parent.
const show_when = (parent, moment) => {
    add(parent, 'time', moment.german).dateTime = moment.link;
    parent.append(', ');
    add(parent, 'span', `Sekunde ${moment.seconds}`);
};

// Each answer is a list of entries (class "entry"): a moment, its
// announcement above its date-time and second; a refusal; or the two
// moments of a local time that the clocks went through twice.
const show_moment = (parent, moment) => {
    const entry = add(parent, 'div', undefined, 'entry');
    add(entry, 'p', moment.line, 'line');
    show_when(add(entry, 'p', undefined, 'detail'), moment);
    if (moment.local)
        add(entry, 'p', 'gelesen als Ortszeit dieses Geraets: ' +
            `${zone_name()}, UTC${moment.offset}`, 'note');
};

const show_problem = (parent, text) =>
    add(add(parent, 'div', undefined, 'entry'), 'p', text, 'problem');

// Shows lines in parent in place of what it held: the two moments of a
// local time that came twice either both (choose null) or as two buttons
// that call choose with the chosen moment. Returns the moments shown.
const show_lines = (parent, lines, choose) => {
    parent.textContent = '';
    if (lines === null) {
        show_problem(parent, 'Dafuer reicht der Speicher nicht.');
        return [];
    }
    const shown = [];
    for (let i = 0; i < lines.length; ++i) {
        const fields = lines[i];
        if (fields[0] === 'A') {
            shown.push(moment_of(fields));
            show_moment(parent, shown[shown.length - 1]);
        } else if (fields[0] === 'F') {
            show_problem(parent, fields.slice(1).join('\t'));
        } else if (fields[0] === 'B' && i + 1 < lines.length) {
            const pair = [moment_of(fields), moment_of(lines[++i])];
            shown.push(...pair);
            show_twice(parent, pair, choose);
        }
    }
    return shown;
};

const show_twice = (parent, pair, choose) => {
    const entry = add(parent, 'div', undefined, 'entry twice');
    add(entry, 'p', 'Diese Ortszeit gab es zweimal, die Uhr wurde ' +
        'zurueckgestellt:', 'detail');
    pair.forEach((moment, index) => {
        if (choose === null) {
            show_moment(entry, moment);
            return;
        }
        const button = add(entry, 'button', `${index === 0 ? 'Zuerst' :
            'Dann'}, mit ${moment.offset}`, 'choice');
        button.type = 'button';
        button.addEventListener('click', () => choose(moment));
    });
};

const link_of = (moments) => moments.map((moment) => moment.link).join(',');

const draw_now = () => {
    element('run-title').textContent = 'Die Ansage jetzt';
    show_link(link_of(show_lines(element('run-answer'),
        answer_lines(runtime._page_draw_now()), null)));
};

const open_link = () => {
    const fragment = location.hash.slice(1);
    if (fragment.startsWith('zaehlen:')) {
        count_period(fragment.slice('zaehlen:'.length));
        element('tally-title').scrollIntoView();
        return;
    }
    if (fragment.startsWith('minute:')) {
        list_minute(ask('page_open_minute', fragment.slice('minute:'.length)));
        element('minute-title').scrollIntoView();
        return;
    }
    if (fragment === '') {
        draw_now();
        return;
    }
    element('run-title').textContent = 'Die Ansagen des Links';
    const lines = ask('page_open_link', fragment);
    const shown = show_lines(element('run-answer'), lines, null);
    if (shown.length > 0)
        show_link(link_of(shown), lines.some((fields) => fields[0] === 'F'));
};

// Shows lines in out; a choice between two moments shows the one chosen
// and gives the focus back to field.
const show_looked_up = (out, lines, field) => {
    const chosen = (moment) => {
        show_lines(out, [['A', moment.seconds, moment.link, moment.line,
            moment.german, moment.offset, '']], null);
        show_link(moment.link);
        field.focus();
    };
    const shown = show_lines(out, lines, chosen);
    if (shown.length > 0)
        show_link(link_of(shown));
};

const look_up = () => {
    const field = element('zeit');
    show_looked_up(element('look-answer'), ask('page_replay', field.value),
        field);
};

// Shows the lines of a minute's list, of page_list_minute or
// page_open_minute; the link to a minute holds its first second with its
// offset, which the list reads as the minute it falls in anywhere.
const list_minute = (lines) => {
    const out = element('minute-answer');
    if (lines === null || lines.length === 0 || lines[0][0] !== 'A') {
        show_lines(out, lines, (moment) => {
            list_minute(ask('page_list_minute', moment.link));
            element('minute').focus();
        });
        return;
    }
    out.textContent = '';
    const list = add(out, 'ol');
    for (const fields of lines) {
        const moment = moment_of(fields);
        const row = add(list, 'li');
        add(row, 'b', moment.line);
        show_when(add(row, 'span'), moment);
    }
    show_link(`minute:${moment_of(lines[0]).link}`);
};

// The share of count (a BigInt) in most, in percent, for a bar's length.
const bar_percent = (count, most) =>
    most === 0n ? 0 : Number(count * 10000n / most) / 100;

const show_shares = (out, title, rows, total) => {
    add(out, 'h3', title);
    const list = add(out, 'ul', undefined, 'shares');
    const most = rows.reduce((top, row) =>
        BigInt(row[1]) > top ? BigInt(row[1]) : top, 0n);
    for (const [, count, share, name] of rows) {
        const item = add(list, 'li');
        add(item, 'b', name);
        add(item, 'span', `${count} von ${total}, ${share.replace('.', ',')} %`);
        const bar = add(item, 'div', undefined, 'bar');
        bar.setAttribute('aria-hidden', 'true');
        add(bar, 'div', undefined, 'fill').style.width =
            `${bar_percent(BigInt(count), most)}%`;
    }
};

// Counts the draws of a period, VON,BIS as a link holds them, and shows
// each name's and each court's share.
const count_period = (period) => {
    const out = element('tally-answer');
    out.textContent = '';
    const lines = ask('page_tally', period);
    if (lines === null) {
        show_problem(out, 'Dafuer reicht der Speicher nicht.');
        return;
    }
    const problems = lines.filter((fields) => fields[0] === 'F');
    if (problems.length > 0) {
        problems.forEach((fields) => show_problem(out, fields.slice(1)
            .join('\t')));
        return;
    }
    const [, first, last, first_link, first_german, , last_link,
        last_german, , total] = lines[0];
    const entry = add(out, 'div', undefined, 'entry');
    const period_text = add(entry, 'p', 'Von ', 'detail');
    add(period_text, 'time', first_german).dateTime = first_link;
    period_text.append(` (Sekunde ${first}) bis `);
    add(period_text, 'time', last_german).dateTime = last_link;
    period_text.append(` (Sekunde ${last}): ${total} Sekunden, jede ` +
        'eine Auslosung. Die Balken messen jeden Anteil am groessten.');
    const names = lines.filter((fields) => fields[0] === 'N');
    show_shares(entry, 'Die Namen', names, total);
    for (const [, , , name, entries] of names) {
        if (entries === '1')
            continue;
        const only = names.filter((fields) => fields[4] !== '1').length === 1;
        const share = (100 * Number(entries) / 16).toString()
            .replace('.', ',');
        add(entry, 'p', `${name} steht als ${only ? 'einziger ' : ''}` +
            `Name ${entries === '2' ? 'zweimal' : `${entries}-mal`} unter ` +
            `den 16 Spielern der Auslosung (${entries} von 16): sein ` +
            `Anteil ist darum auf Dauer ${share} % statt 6,25 %.`, 'note');
    }
    show_shares(entry, 'Die Plaetze', lines.filter((fields) =>
        fields[0] === 'C'), total);
    show_link(`zaehlen:${first_link},${last_link}`);
};

const count_form = () => {
    const bounds = element('alle').checked ? all_seeds :
        [element('von').value, element('bis').value];
    count_period(bounds.map(encodeURIComponent).join(','));
};

// The period of this calendar year in local time, as the fields read it.
const this_year = () => {
    const year = new Date().getFullYear();
    return [`01.01.${year} 00:00:00`, `31.12.${year} 23:59:59`];
};

const on_submit = (id, work) =>
    element(id).addEventListener('submit', (event) => {
        event.preventDefault();
        work();
    });

const start_page = (ready) => {
    runtime = ready;
    element('waiting').remove();
    on_submit('draw-form', draw_now);
    on_submit('look-form', look_up);
    on_submit('minute-form', () =>
        list_minute(ask('page_list_minute', element('minute').value)));
    on_submit('tally-form', count_form);
    element('picker').addEventListener('change', () => {
        element('zeit').value = element('picker').value;
    });
    element('share').addEventListener('click', share_link);
    [element('von').value, element('bis').value] = this_year();
    element('alle').addEventListener('change', () => {
        for (const id of ['von', 'bis'])
            element(id).disabled = element('alle').checked;
    });
    for (const id of ['draw', 'look', 'list', 'count', 'share'])
        element(id).disabled = false;
    window.addEventListener('hashchange', open_link);
    // A period's or a minute's link opens on its list, under a run's draw.
    if (/^#(zaehlen|minute):/.test(location.hash))
        draw_now();
    open_link();
    document.body.dataset.state = 'ready';
    // For bench/page_startup.js: when the first announcement stood.
    performance.mark('quimo-announced');
};

if (typeof WebAssembly !== 'object') {
    fail('Dieser Browser kann die Auslosung nicht rechnen: ihm fehlt ' +
        `WebAssembly. ${needed_browsers}`);
    return null;
}
element('waiting').textContent = 'Die Auslosung wird vorbereitet ...';
element('waiting').className = '';

// A plain loop: a callback for each byte costs a visible part of start-up.
const wasm_bytes = () => {
    const text = atob(wasm_base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
};

const page_module = {
    // Compiled at once, which starts the page sooner than a compile in
    // the background; where a browser allows that only for small modules
    // (a RangeError), in the background. A browser that refuses the
    // WebAssembly gets the page's message.
    instantiateWasm: (imports, receive) => {
        const refused = () => fail('Dieser Browser laesst die Seite kein ' +
            `WebAssembly rechnen. ${needed_browsers}`);
        let instance = null;
        try {
            instance = new WebAssembly.Instance(
                new WebAssembly.Module(wasm_bytes()), imports);
        } catch (error) {
            if (error instanceof RangeError)
                WebAssembly.instantiate(wasm_bytes(), imports).then(
                    (made) => receive(made.instance), refused);
            else
                refused();
            return {};
        }
        receive(instance);
        return instance.exports;
    },
    onRuntimeInitialized: () => start_page(page_module),
    onAbort: () => fail('Die Auslosung ist fehlgeschlagen, der Seite ' +
        'fehlte Speicher oder sie traf auf einen Fehler. Bitte laden Sie ' +
        'die Seite neu.'),
};
return page_module;
