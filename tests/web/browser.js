// Drives a headless browser for the page's tests, one of three engines:
// Debian's chromium over the DevTools protocol on a pipe, firefox-esr over
// WebDriver BiDi (npm's puppeteer-core) and WebKitGTK's MiniBrowser through
// WebKitWebDriver on an X display of its own. Each opens pages, waits until
// they are ready, evaluates expressions there and presses Enter in them.
// QUIMO_PAGE_ENGINE names the engine, chromium unless set.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

// Returns where program is on PATH; fails with the Debian package to
// install when it is not there.
function require_program(program, package_name) {
    const found = (process.env.PATH || '').split(':').map((folder) =>
        path.join(folder, program)).find((file) => {
        try {
            fs.accessSync(file, fs.constants.X_OK);
            return true;
        } catch (error) {
            return false;
        }
    });
    if (found === undefined) {
        console.error(`${program} is missing: install the Debian package ` +
            package_name);
        process.exit(1);
    }
    return found;
}

// A check without a network runs in a network namespace that has only the
// loopback (without_network.sh): the browser's driver talks to it there.
function require_no_network() {
    const outside = Object.keys(os.networkInterfaces())
        .filter((name) => name !== 'lo');
    if (outside.length > 0) {
        console.error('this check needs a network namespace without a ' +
            `network (without_network.sh), but there is ${outside.join(' ')}`);
        process.exit(1);
    }
}

// Starts a process whose end rejects every call still waiting; its
// stderr is kept for the message.
function spawn_watched(what, command, args, options) {
    const child = child_process.spawn(command, args, options);
    let errors = '';
    if (child.stderr)
        child.stderr.on('data', (data) => { errors += data; });
    const watched = {child, ended: null, on_end: []};
    const end = (why) => {
        if (watched.ended !== null)
            return;
        watched.ended = why;
        watched.on_end.forEach((call) => call(why));
    };
    child.on('exit', (code, signal) => end(
        `${what} ended (${code === null ? signal : code}): ${errors}`));
    child.on('error', (error) => end(`${what}: ${error.message}`));
    watched.gone = new Promise((resolve) => {
        watched.on_end.push(resolve);
    });
    watched.stop = async () => {
        if (watched.ended === null) {
            child.kill('SIGTERM');
            await watched.gone;
        }
    };
    return watched;
}

// chromium with a fresh profile, headless, nothing fetched on its own.
async function start_chromium(env) {
    require_program('chromium', 'chromium');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-page-'));
    const args = ['--headless=new', '--disable-gpu', '--no-first-run',
        '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--remote-debugging-pipe',
        `--user-data-dir=${profile}`, 'about:blank'];
    // Root, also within a user namespace of its own, has no sandbox.
    if (process.getuid() === 0)
        args.unshift('--no-sandbox');
    const browser = spawn_watched('chromium', 'chromium', args, {
        env, stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    const waiting = new Map();
    let next_id = 1;
    let received = Buffer.alloc(0);
    browser.on_end.push((why) => {
        for (const [, call] of waiting)
            call.reject(new Error(why));
        waiting.clear();
    });
    browser.child.stdio[4].on('data', (data) => {
        received = Buffer.concat([received, data]);
        let end;
        while ((end = received.indexOf(0)) >= 0) {
            const message = JSON.parse(received.subarray(0, end).toString());
            received = received.subarray(end + 1);
            const call = waiting.get(message.id);
            if (call === undefined)
                continue;
            waiting.delete(message.id);
            if (message.error)
                call.reject(new Error(JSON.stringify(message.error)));
            else
                call.resolve(message.result);
        }
    });
    const send = (method, params = {}, sessionId = undefined) => {
        if (browser.ended !== null)
            return Promise.reject(new Error(browser.ended));
        const id = next_id++;
        const message = {id, method, params};
        if (sessionId !== undefined)
            message.sessionId = sessionId;
        browser.child.stdio[3].write(JSON.stringify(message) + '\0');
        return new Promise((resolve, reject) => {
            waiting.set(id, {resolve, reject});
        });
    };
    const open_tab = async (url) => {
        const {targetId} = await send('Target.createTarget', {url});
        const {sessionId} = await send('Target.attachToTarget',
            {targetId, flatten: true});
        const evaluate = async (expression) => {
            const {result, exceptionDetails} = await send('Runtime.evaluate',
                {expression, returnByValue: true, awaitPromise: true},
                sessionId);
            if (exceptionDetails)
                throw new Error(`${expression}: ${exceptionDetails.text} ` +
                    JSON.stringify(exceptionDetails.exception || {}));
            return result.value;
        };
        const press_enter = async (selector) => {
            await evaluate(`document.querySelector(${
                JSON.stringify(selector)}).focus()`);
            for (const type of ['keyDown', 'keyUp'])
                await send('Input.dispatchKeyEvent', {type, key: 'Enter',
                    code: 'Enter', windowsVirtualKeyCode: 13,
                    text: type === 'keyDown' ? '\r' : undefined}, sessionId);
        };
        return {evaluate, press_enter};
    };
    const close = async () => {
        if (browser.ended === null) {
            send('Browser.close').catch(() => {});
            await browser.gone;
        }
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {open_tab, close, send};
}

// firefox-esr, headless, in a profile of puppeteer's that fetches nothing
// on its own.
async function start_firefox(env) {
    const firefox = require_program('firefox-esr', 'firefox-esr');
    let puppeteer;
    try {
        puppeteer = require('puppeteer-core');
    } catch (error) {
        console.error('puppeteer-core is missing: the test page_packages ' +
            'installs it with npm (Debian package npm) into NODE_PATH, ' +
            `here ${process.env.NODE_PATH}`);
        process.exit(1);
    }
    // A home of its own: firefox refuses a root (in a user namespace of
    // its own too) whose home another user owns.
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-page-'));
    let browser;
    try {
        browser = await puppeteer.launch({browser: 'firefox',
            protocol: 'webDriverBiDi', executablePath: firefox,
            headless: true, env: Object.assign({}, env, {HOME: home})});
    } catch (error) {
        fs.rmSync(home, {recursive: true, force: true});
        throw error;
    }
    const open_tab = async (url) => {
        const page = await browser.newPage();
        await page.goto(url);
        const evaluate = (expression) => page.evaluate(expression);
        const press_enter = async (selector) => {
            await page.focus(selector);
            await page.keyboard.press('Enter');
        };
        return {evaluate, press_enter};
    };
    const close = async () => {
        await browser.close();
        fs.rmSync(home, {recursive: true, force: true});
    };
    return {open_tab, close};
}

// Sends a WebDriver command to the driver at port; resolves with its value
// or rejects with its error.
function webdriver(port, method, route, body = undefined) {
    return new Promise((resolve, reject) => {
        const data = body === undefined ? '' : JSON.stringify(body);
        const request = http.request({host: '127.0.0.1', port, method,
            path: route, headers: {'Content-Type': 'application/json',
                'Content-Length': Buffer.byteLength(data)}}, (response) => {
            let text = '';
            response.setEncoding('utf8');
            response.on('data', (part) => { text += part; });
            response.on('end', () => {
                let answer;
                try {
                    answer = JSON.parse(text);
                } catch (error) {
                    reject(new Error(`${method} ${route}: ${text}`));
                    return;
                }
                if (response.statusCode !== 200)
                    reject(new Error(`${method} ${route}: ` +
                        JSON.stringify(answer.value)));
                else
                    resolve(answer.value);
            });
        });
        request.on('error', reject);
        request.end(data);
    });
}

// A port that was free a moment ago.
function free_port() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            server.close(() => resolve(port));
        });
    });
}

// An X server on the first free display, which it names itself, so that
// tests in parallel never pick the same one.
async function start_display() {
    require_program('Xvfb', 'xvfb');
    const server = spawn_watched('Xvfb', 'Xvfb', ['-displayfd', '3',
        '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
    {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    const display = await new Promise((resolve, reject) => {
        let text = '';
        server.child.stdio[3].on('data', (data) => {
            text += data;
            if (text.includes('\n'))
                resolve(':' + text.trim());
        });
        server.on_end.push((why) => reject(new Error(why)));
    });
    return {display, stop: server.stop};
}

// WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on a display of its
// own.
async function start_webkit(env) {
    require_program('WebKitWebDriver', 'webkit2gtk-driver');
    const x = await start_display();
    let driver = null;
    let port = 0;
    try {
        // Another program may take the port before the driver does: then
        // the driver ends, and another port is tried.
        for (let tries = 0; driver === null; ++tries) {
            port = await free_port();
            const started = spawn_watched('WebKitWebDriver',
                'WebKitWebDriver', [`--port=${port}`], {
                    env: Object.assign({}, env, {DISPLAY: x.display}),
                    stdio: ['ignore', 'ignore', 'pipe'],
                });
            for (let waits = 0; waits < 400; ++waits) {
                if (started.ended !== null)
                    break;
                try {
                    await webdriver(port, 'GET', '/status');
                    driver = started;
                    break;
                } catch (error) {
                    await new Promise((resolve) => setTimeout(resolve, 50));
                }
            }
            if (driver === null && started.ended === null) {
                await started.stop();
                throw new Error('WebKitWebDriver did not answer in 20 s');
            }
            if (driver === null && tries >= 4)
                throw new Error(started.ended);
        }
    } catch (error) {
        await x.stop();
        throw error;
    }
    let session;
    try {
        session = (await webdriver(port, 'POST', '/session', {
            capabilities: {alwaysMatch: {'webkitgtk:browserOptions': {
                args: ['--automation']}}},
        })).sessionId;
    } catch (error) {
        await driver.stop();
        await x.stop();
        throw error;
    }
    const call = (method, route, body) => webdriver(port, method,
        `/session/${session}${route}`, body);
    let tabs = 0;
    let current = null;
    const open_tab = async (url) => {
        // The session's first window serves the first page, a new tab each
        // later one, so that no page opens in another's place.
        let handle;
        if (tabs++ > 0) {
            handle = (await call('POST', '/window/new', {type: 'tab'})).handle;
            await call('POST', '/window', {handle});
        } else {
            handle = await call('GET', '/window');
        }
        current = handle;
        await call('POST', '/url', {url});
        // Commands go to the current window: to this tab's first.
        const in_tab = async (method, route, body) => {
            if (current !== handle) {
                await call('POST', '/window', {handle});
                current = handle;
            }
            return call(method, route, body);
        };
        const evaluate = (expression) => in_tab('POST', '/execute/sync',
            {script: `return (${expression});`, args: []});
        const press_enter = async (selector) => {
            const found = await in_tab('POST', '/element',
                {using: 'css selector', value: selector});
            await in_tab('POST', `/element/${Object.values(found)[0]}/value`,
                {text: '\uE007'});
        };
        return {evaluate, press_enter};
    };
    const close = async () => {
        await call('DELETE', '').catch(() => {});
        await driver.stop();
        await x.stop();
    };
    return {open_tab, close};
}

const engines = {chromium: start_chromium, firefox: start_firefox,
    webkit: start_webkit};

// Starts the engine with env (TZ above all) added to the environment; with
// offline, checks first that there is no network. Returns the browser,
// which opens pages (open_page) until its close().
function start_browser({engine = process.env.QUIMO_PAGE_ENGINE || 'chromium',
    env = {}, offline = false} = {}) {
    if (!engines[engine]) {
        console.error(`no browser engine named ${engine}: there are ` +
            Object.keys(engines).join(', '));
        process.exit(1);
    }
    if (offline)
        require_no_network();
    const started = engines[engine](Object.assign({}, process.env, env));
    started.catch(() => {});
    return {
        engine,
        open_tab: async (url) => (await started).open_tab(url),
        // The DevTools protocol itself, for what only chromium does.
        send: async (...call) => {
            const browser = await started;
            if (!browser.send)
                throw new Error(`${engine} has no DevTools protocol`);
            return browser.send(...call);
        },
        close: async () => {
            let browser;
            try {
                browser = await started;
            } catch (error) {
                return;
            }
            await browser.close();
        },
    };
}

// Opens url in a new tab of browser and waits until the page says it is
// ready or failed; returns functions that evaluate an expression there and
// press Enter in the element of a selector.
async function open_page(browser, url) {
    const {evaluate, press_enter} = await browser.open_tab(url);
    let state = null;
    for (let tries = 0; tries < 200; ++tries) {
        state = await evaluate('document.body ? ' +
            'document.body.getAttribute("data-state") : null');
        if (state === 'ready' || state === 'failed')
            break;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return {evaluate, press_enter, state};
}

module.exports = {require_program, start_browser, open_page};
