// Drives Debian's chromium headless over the DevTools protocol on a pipe,
// for the page's tests: open a page, wait until it is ready, evaluate.
'use strict';

const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Fails with the Debian package to install when program is not on PATH.
function require_program(program, package_name) {
    const found = (process.env.PATH || '').split(':').some((folder) => {
        try {
            fs.accessSync(path.join(folder, program), fs.constants.X_OK);
            return true;
        } catch (error) {
            return false;
        }
    });
    if (!found) {
        console.error(`${program} is missing: install the Debian package ` +
            package_name);
        process.exit(1);
    }
}

// Starts chromium with env (TZ above all) in a fresh profile; with
// offline, in a network namespace of its own that has no network at all.
function start_browser({env = {}, offline = false} = {}) {
    require_program('chromium', 'chromium');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quimo-page-'));
    const root = process.getuid() === 0;
    let args = ['--headless=new', '--disable-gpu', '--no-first-run',
        '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--remote-debugging-pipe',
        `--user-data-dir=${profile}`, 'about:blank'];
    // Within a user namespace of its own chromium is root as well.
    if (root || offline)
        args.unshift('--no-sandbox');
    let command = 'chromium';
    if (offline) {
        require_program('unshare', 'util-linux');
        args = (root ? ['-n'] : ['-r', '-n']).concat(['chromium'], args);
        command = 'unshare';
    }
    const browser = child_process.spawn(command, args, {
        env: Object.assign({}, process.env, env),
        stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    let errors = '';
    browser.stderr.on('data', (data) => { errors += data; });
    const waiting = new Map();
    let next_id = 1;
    let received = Buffer.alloc(0);
    let ended = null;
    const end_all = (why) => {
        ended = why;
        for (const [, call] of waiting)
            call.reject(new Error(why));
        waiting.clear();
    };
    browser.on('exit', (code, signal) => end_all(
        `chromium ended (${code === null ? signal : code}): ${errors}`));
    browser.on('error', (error) => end_all(`chromium: ${error.message}`));
    browser.stdio[4].on('data', (data) => {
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
        if (ended !== null)
            return Promise.reject(new Error(ended));
        const id = next_id++;
        const message = {id, method, params};
        if (sessionId !== undefined)
            message.sessionId = sessionId;
        browser.stdio[3].write(JSON.stringify(message) + '\0');
        return new Promise((resolve, reject) => {
            waiting.set(id, {resolve, reject});
        });
    };
    const close = async () => {
        if (ended === null) {
            const gone = new Promise((resolve) => browser.on('exit', resolve));
            send('Browser.close').catch(() => {});
            await gone;
        }
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {send, close};
}

// Opens url in a new tab of browser and waits until the page says it is
// ready or failed; returns a function that evaluates an expression there.
async function open_page(browser, url) {
    const {targetId} = await browser.send('Target.createTarget', {url});
    const {sessionId} = await browser.send('Target.attachToTarget',
        {targetId, flatten: true});
    const evaluate = async (expression) => {
        const {result, exceptionDetails} = await browser.send(
            'Runtime.evaluate', {expression, returnByValue: true,
                awaitPromise: true}, sessionId);
        if (exceptionDetails)
            throw new Error(`${expression}: ${exceptionDetails.text} ` +
                JSON.stringify(exceptionDetails.exception || {}));
        return result.value;
    };
    let state = null;
    for (let tries = 0; tries < 200; ++tries) {
        state = await evaluate('document.body ? ' +
            'document.body.getAttribute("data-state") : null');
        if (state === 'ready' || state === 'failed')
            break;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return {evaluate, state};
}

module.exports = {require_program, start_browser, open_page};
