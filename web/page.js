// The page's own part of its script: it asks the C++ (page_calls.hpp) and
// shows the answers. It runs in one function with the WebAssembly runtime,
// whose code follows it; fetch is hidden there, since the WebAssembly is
// in this file and the page's policy allows no fetching.
var fetch;
var Module = {
    onRuntimeInitialized: start_page,
    onAbort: function () {
        document.body.setAttribute('data-state', 'failed');
        element('run-answer').textContent = 'Die Auslosung ist ' +
            'fehlgeschlagen. Sie braucht Chrome oder Edge ab Version 97, ' +
            'Firefox ab 102 oder Safari ab 16.';
    },
};

function element(id) {
    return document.getElementById(id);
}

// Calls the C++ function name with text as its argument; returns its
// answer as a list of lines, each a list of fields, or null.
function ask(name, text) {
    var size = Module.lengthBytesUTF8(text);
    var space = Module._page_text_space(size);
    if (!space)
        return null;
    Module.stringToUTF8(text, space, size + 1);
    return answer_lines(Module['_' + name](space));
}

function answer_lines(pointer) {
    if (!pointer)
        return null;
    var text = Module.UTF8ToString(pointer);
    var lines = [];
    text.split('\n').forEach(function (line) {
        if (line !== '')
            lines.push(line.split('\t'));
    });
    return lines;
}

function add(parent, tag, text, kind) {
    var made = document.createElement(tag);
    if (text !== undefined)
        made.textContent = text;
    if (kind)
        made.className = kind;
    parent.appendChild(made);
    return made;
}

// Each answer is a list of entries (class "entry"): a moment, its
// announcement above its second and local date-time; a refusal; or the two
// moments of a local time that the clocks went through twice.
function show_moment(parent, fields) {
    var entry = add(parent, 'div', undefined, 'entry');
    add(entry, 'p', fields[3], 'line');
    show_when(add(entry, 'p', undefined, 'detail'), fields, 'Ortszeit ');
}

// Writes "Sekunde S, <local>L" into parent, each part kept on one line.
function show_when(parent, fields, local) {
    add(parent, 'span', 'Sekunde ' + fields[1]);
    parent.appendChild(document.createTextNode(', '));
    add(parent, 'span', local + fields[2]);
}

function show_problem(parent, text) {
    add(add(parent, 'div', undefined, 'entry'), 'p', text, 'problem');
}

// Shows lines in parent in place of what it held: the two moments of a
// local time that came twice either both (choose null) or as two buttons
// that call choose with the chosen line.
function show_lines(parent, lines, choose) {
    parent.textContent = '';
    if (lines === null) {
        show_problem(parent, 'Dafuer reicht der Speicher nicht.');
        return;
    }
    for (var i = 0; i < lines.length; ++i) {
        var fields = lines[i];
        if (fields[0] === 'A') {
            show_moment(parent, fields);
        } else if (fields[0] === 'F') {
            show_problem(parent, fields.slice(1).join('\t'));
        } else if (fields[0] === 'B' && i + 1 < lines.length) {
            show_twice(parent, [fields, lines[i + 1]], choose);
            ++i;
        }
    }
}

function show_twice(parent, pair, choose) {
    var entry = add(parent, 'div', undefined, 'entry twice');
    add(entry, 'p', 'Diese Ortszeit gab es zweimal, die Uhr wurde ' +
        'zurueckgestellt:', 'detail');
    pair.forEach(function (moment, index) {
        if (choose === null) {
            show_moment(entry, moment);
            return;
        }
        // The offset follows the local date-time's 19 characters.
        var button = add(entry, 'button', (index === 0 ? 'Zuerst' :
            'Dann') + ', mit ' + moment[2].slice(19), 'choice');
        button.type = 'button';
        button.addEventListener('click', function () {
            choose(moment);
        });
    });
}

function draw_now() {
    element('run-title').textContent = 'Die Ansage jetzt';
    show_lines(element('run-answer'),
        answer_lines(Module._page_draw_now()),
        null);
}

function open_link() {
    var fragment = location.hash.slice(1);
    if (fragment === '') {
        draw_now();
        return;
    }
    element('run-title').textContent = 'Die Ansagen des Links';
    show_lines(element('run-answer'), ask('page_open_link', fragment), null);
}

function look_up() {
    var out = element('look-answer');
    show_lines(out, ask('page_replay', element('zeit').value), function (moment) {
        show_lines(out, [['A'].concat(moment.slice(1))], null);
    });
}

// The minute as the list reads it, from a moment's local date-time with its
// offset: the seconds dropped.
function minute_of(local) {
    return local.slice(0, 16) + local.slice(19);
}

function list_minute(text) {
    var out = element('minute-answer');
    var lines = ask('page_list_minute', text);
    if (lines === null || lines.length === 0 || lines[0][0] !== 'A') {
        show_lines(out, lines, function (moment) {
            list_minute(minute_of(moment[2]));
        });
        return;
    }
    out.textContent = '';
    var list = add(out, 'ol');
    lines.forEach(function (fields) {
        var row = add(list, 'li');
        add(row, 'b', fields[3]);
        show_when(add(row, 'span'), fields, '');
    });
}

function start_page() {
    element('waiting').remove();
    element('draw').addEventListener('click', draw_now);
    element('picker').addEventListener('change', function () {
        element('zeit').value = element('picker').value;
    });
    element('look').addEventListener('click', look_up);
    element('zeit').addEventListener('keydown', function (event) {
        if (event.key === 'Enter')
            look_up();
    });
    element('list').addEventListener('click', function () {
        list_minute(element('minute').value);
    });
    ['draw', 'look', 'list'].forEach(function (id) {
        element(id).disabled = false;
    });
    window.addEventListener('hashchange', open_link);
    open_link();
    document.body.setAttribute('data-state', 'ready');
}

if (typeof WebAssembly !== 'object') {
    element('waiting').textContent = 'Dieser Browser kann die Auslosung ' +
        'nicht rechnen: ihm fehlt WebAssembly.';
}
