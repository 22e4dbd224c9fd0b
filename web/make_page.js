// node make_page.js TEMPLATE PAGE_SCRIPT RUNTIME WASM OUTPUT SITE_PAGE
// Makes the page, one file: the template with the script in it, the
// page's own part (PAGE_SCRIPT, which gets the WebAssembly as base64) in a
// scope apart from emscripten's runtime, and the hashes of the script and
// of the style in the page's Content-Security-Policy, so that the browser
// runs nothing else. SITE_PAGE is the same page for a web server, with the
// manifest and the service worker of make_site.js beside it.
'use strict';

const crypto = require('crypto');
const fs = require('fs');

const [template_path, page_script_path, runtime_path, wasm_path, output,
    site_output] = process.argv.slice(2);

function fail(why) {
    console.error(`make_page.js: ${why}`);
    process.exit(1);
}

const template = fs.readFileSync(template_path, 'latin1');
const page_script = fs.readFileSync(page_script_path, 'latin1');
const runtime = fs.readFileSync(runtime_path, 'latin1');
const wasm = fs.readFileSync(wasm_path).toString('base64');

if (/<\/script/i.test(runtime) || /<\/script/i.test(page_script))
    fail('a script holds </script, which would end it early');
if (!page_script.includes('@PAGE_WASM@'))
    fail(`${page_script_path} has no place for the WebAssembly`);
// The page's part hands the runtime its Module, or null where the page
// cannot run it; the runtime sees nothing else of it.
const script = '(() => {\n' +
    'const page_module = (() => {\n' +
    page_script.replace('@PAGE_WASM@', () => wasm) +
    '})();\n' +
    'if (page_module !== null)\n' +
    '((Module) => {\n' + runtime + '\n})(page_module);\n' +
    '})();\n';
const ascii = /^[\t\n\r -~]*$/;
if (!ascii.test(script) || !ascii.test(template))
    fail("the page's text must be 7-bit ASCII");

const hash = (text) => 'sha256-' +
    crypto.createHash('sha256').update(text, 'latin1').digest('base64');
const style = /<style>([^]*)<\/style>/.exec(template);
if (style === null)
    fail(`${template_path} has no <style>`);
const page = (head, policy) => template
    .replace('@PAGE_HEAD@', () => head)
    .replace('@PAGE_SITE_POLICY@', () => policy)
    .replace('@PAGE_STYLE_HASH@', () => hash(style[1]))
    .replace('@PAGE_SCRIPT_HASH@', () => hash(script))
    .replace('@PAGE_SCRIPT@', () => script);
// The single file fetches nothing; the site's page also loads its
// manifest and icon and starts its service worker, all from its own place.
fs.writeFileSync(output, page('', ''), 'latin1');
fs.writeFileSync(site_output, page('<link rel="manifest" ' +
    'href="manifest.webmanifest">\n<link rel="icon" href="icon-192.png">\n',
"; manifest-src 'self'; img-src 'self'; worker-src 'self'"), 'latin1');
