// SPDX-License-Identifier: GPL-3.0-or-later
// What every test of the web page needs: a server of its own for the page's
// folder, a headless Debian Chromium of its own, the Linux program's drawing
// of a state to compare with, and PNG pixels to compare. The helpers that
// take a page take Playwright's (Chromium) and Puppeteer's (Firefox) alike.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.LOGIC_FUNCTIONS_SITE;
export const nativeBuild = process.env.LOGIC_FUNCTIONS_NATIVE;
// The Debian release of the root that the native build was made in, and the
// packages form1-render needs there; without it, form1-render runs here.
const nativeRoot = process.env.LOGIC_FUNCTIONS_NATIVE_ROOT;
const nativePackages = process.env.LOGIC_FUNCTIONS_NATIVE_PACKAGES ?? '';
assert.ok(site && existsSync(path.join(site, 'index.html')), 'LOGIC_FUNCTIONS_SITE names no built page');

// The client area's size in CSS pixels.
export const windowSize = { width: 486, height: 387 };

function alive(pid) {
    try {
        process.kill(pid, 0);
        return true;
    } catch {
        return false;
    }
}

async function stopProcess(child) {
    if (child.exitCode !== null || child.signalCode !== null)
        return;
    const exited = new Promise((resolve) => child.once('exit', resolve));
    process.kill(child.pid, 'SIGTERM');
    await exited;
}

// Serves the page's folder on a free port of 127.0.0.1.
export async function startServer(folder = site) {
    const child = spawn('python3', [path.join(here, '../../tools/serve-web.py'), folder, '0'],
        { stdio: ['ignore', 'pipe', 'inherit'] });
    const url = await new Promise((resolve, reject) => {
        let text = '';
        child.stdout.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n'))
                resolve(text.trim());
        });
        child.once('exit', () => reject(new Error('the page server ended before it served')));
    });
    return { url, pid: child.pid, stop: () => stopProcess(child) };
}

const chromiumBinary = existsSync('/usr/lib/chromium/chromium') ? '/usr/lib/chromium/chromium' : '/usr/bin/chromium';

// A headless Chromium with a fresh profile. WebGL runs in software, as on a
// machine without a graphics card.
export async function startBrowser({ args = [] } = {}) {
    const server = await chromium.launchServer({
        executablePath: chromiumBinary,
        headless: true,
        args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', ...args],
    });
    const pid = server.process().pid;
    const browser = await chromium.connect(server.wsEndpoint());
    return {
        browser,
        pid,
        async stop() {
            await browser.close().catch(() => {});
            await server.close();
            for (let i = 0; i < 100 && alive(pid); ++i)
                await new Promise((resolve) => setTimeout(resolve, 50));
            assert.ok(!alive(pid), `Chromium ${pid} outlived its test`);
        },
    };
}

// Starts whatever a test needs and stops all of it, whatever the test does.
export async function withPage(options, body) {
    const server = await startServer(options.folder);
    const chrome = await startBrowser(options);
    try {
        const context = await chrome.browser.newContext({
            viewport: options.viewport ?? { width: 800, height: 600 },
            deviceScaleFactor: options.dpr ?? 1,
            hasTouch: options.hasTouch ?? false,
            isMobile: options.isMobile ?? false,
        });
        if (options.initScript)
            await context.addInitScript(options.initScript);
        const page = await context.newPage();
        const messages = [];
        page.on('console', (message) => messages.push(message.text()));
        await body({ page, context, url: server.url, server, messages });
    } finally {
        await chrome.stop();
        await server.stop();
    }
}

// Waits until a function run in the page returns true. Playwright's own
// waitForFunction builds code from text in the page now and then, which the
// page's security policy rightly refuses.
export async function waitInPage(page, predicate, argument = undefined, timeout = 60000) {
    const until = Date.now() + timeout;
    while (!(await page.evaluate(predicate, argument).catch(() => false))) {
        if (Date.now() > until)
            throw new Error(`waited ${timeout} ms in vain for ${predicate}`);
        await pause(50);
    }
}

// The time between two looks at something awaited.
export function pause(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Where the window's client area lies in the page, in CSS pixels.
export async function windowBox(page) {
    return page.evaluate(() => {
        const { x, y, width, height } = document.getElementById('screen').getBoundingClientRect();
        return { x, y, width, height };
    });
}

// A screenshot of a part of the page, as a Buffer from either library.
async function shotOf(page, clip) {
    return Buffer.from(await page.screenshot({ clip, scale: 'device' }));
}

// Waits until the program has drawn its window: the window's green shows
// where no control covers it.
export async function waitForWindow(page) {
    await waitInPage(page, () => document.getElementById('status').hidden);
    const box = await windowBox(page);
    let seen;
    for (let i = 0; i < 200; ++i) {
        seen = decodePng(await shotOf(page, { x: box.x + 2, y: box.y + 2, width: 1, height: 1 })).pixel(0, 0).join();
        if (seen === '0,192,0')
            return box;
        await pause(50);
    }
    throw new Error(`the window was never drawn: ${seen} at its corner ${box.x},${box.y}`);
}

// The client area as the page shows it, in device pixels.
export async function windowShot(page) {
    return decodePng(await shotOf(page, await windowBox(page)));
}

// form1-render, started once (in the native build's root) and asked for one
// drawing at a time; see form1-render-server.sh.
let renderer;

function startRenderer() {
    const server = [path.join(here, 'form1-render-server.sh'), path.join(nativeBuild, 'tests/web/form1-render')];
    const command = nativeRoot
        ? [path.join(here, '../../tools/debian-root.sh'), 'run', nativeRoot, '--packages', nativePackages, '--', ...server]
        : server;
    const child = spawn(command[0], command.slice(1), { stdio: ['pipe', 'pipe', 'inherit'] });
    const waiting = [];
    let ready;
    const started = new Promise((resolve, reject) => { ready = { resolve, reject }; });
    // Should it end before it is ready, the first request says so.
    started.catch(() => {});
    let serving = false;
    createInterface({ input: child.stdout }).on('line', (line) => {
        if (serving)
            waiting.shift()?.resolve(line);
        else if (line === 'form1-render ready') {
            serving = true;
            ready.resolve();
        }
    });
    const exited = new Promise((resolve) => child.once('exit', resolve));
    exited.then((code) => {
        const error = new Error(`form1-render's server ended with status ${code}`);
        ready.reject(error);
        for (const request of waiting.splice(0))
            request.reject(error);
    });
    return {
        async ask(request) {
            await started;
            const answer = new Promise((resolve, reject) => waiting.push({ resolve, reject }));
            child.stdin.write(request + '\n');
            const line = await answer;
            const [kind, ...rest] = line.split(' ');
            if (kind === 'failed')
                throw new Error(`form1-render failed on: ${request}`);
            return { kind, value: rest.join(' ') };
        },
        async stop() {
            child.stdin.end();
            await exited;
        },
    };
}

async function askRenderer(request) {
    renderer ??= startRenderer();
    return renderer.ask(request);
}

// Stops form1-render, if it was started; each test file calls it at its end.
export async function stopRenderer() {
    const running = renderer;
    renderer = undefined;
    await running?.stop();
}

// The Linux program's drawing after the same steps, at the same scale.
export async function nativeShot(steps, scale = 1) {
    const { kind, value } = await askRenderer([String(scale), ...steps].join(' '));
    assert.equal(kind, 'png');
    return decodePng(Buffer.from(value, 'base64'));
}

// Waits until the page's window shows the expected drawing; the page draws
// on its next animation frame. WHAT names the state when it never does.
export async function expectShown(page, expected, what) {
    let diff;
    for (let tries = 0; tries < 40; ++tries) {
        diff = differences(await windowShot(page), expected);
        if (diff.count === 0)
            return;
        await pause(50);
    }
    assert.fail(`${what}, ${diff.count} pixels differ: ${diff.found.join('; ')}`);
}

// Waits until the page shows what the Linux program shows after the steps,
// drawn at the page's device pixel ratio.
export async function expectDrawnAsLinux(page, steps, scale = 1) {
    await expectShown(page, await nativeShot(steps, scale), `after ${steps.join(' ') || 'start-up'}`);
}

// Each control's rectangle in the window, from the Linux program; they are
// the same whatever the window shows.
let controlRectangles;
export async function controls() {
    if (!controlRectangles) {
        const { kind, value } = await askRenderer('controls');
        assert.equal(kind, 'json');
        controlRectangles = JSON.parse(value);
    }
    return controlRectangles;
}

// A click (or a tap) on a control, in its middle or at OFFSET within it, as
// form1-render's click:NAME@X,Y, in the window however much the page has
// made it smaller.
export async function clickControl(page, name, how = 'click', offset = undefined) {
    const [x, y, w, h] = (await controls())[name];
    const box = await windowBox(page);
    const fit = box.width / windowSize.width;
    const [dx, dy] = offset ?? [Math.floor(w / 2), Math.floor(h / 2)];
    const at = { x: box.x + (x + dx) * fit, y: box.y + (y + dy) * fit };
    if (how === 'tap')
        await page.touchscreen.tap(at.x, at.y);
    else
        await page.mouse.click(at.x, at.y);
}

// A calculation by pointer: "3", "And", A = 1, B = 1, C = 0, «Сметни». A
// list shows one row: a click on its lower scroll arrow brings "1" into view
// and a click on the row selects it.
export const byPointer = [
    'click:Option1(1)', 'click:Option2(2)',
    'click:List1(0)@34,17', 'click:List1(0)@10,11',
    'click:List1(1)@34,17', 'click:List1(1)@10,11',
    'click:Command1(0)',
];

const browserKeys = { Right: 'ArrowRight', Left: 'ArrowLeft', Up: 'ArrowUp', Down: 'ArrowDown' };

// Does one of form1-render's steps in the page: key:KEY, or click:NAME[@X,Y]
// as a click or, with HOW 'tap', a tap.
export async function perform(page, step, how = 'click') {
    const [kind, what] = [step.slice(0, step.indexOf(':')), step.slice(step.indexOf(':') + 1)];
    if (kind === 'key') {
        await page.keyboard.press(what.split('+').map((k) => browserKeys[k] ?? k).join('+'));
        return;
    }
    const [name, offset] = what.split('@');
    await clickControl(page, name, how, offset && offset.split(',').map(Number));
}

// The width and height a PNG gives in its header.
export function pngSize(buffer) {
    assert.equal(buffer.readUInt32BE(12), 0x49484452, 'not a PNG');
    return [buffer.readUInt32BE(16), buffer.readUInt32BE(20)];
}

// A non-interlaced 8-bit RGB or RGBA PNG, as Chromium and Qt write them.
export function decodePng(buffer) {
    assert.equal(buffer.readUInt32BE(12), 0x49484452, 'not a PNG');
    const width = buffer.readUInt32BE(16);
    const height = buffer.readUInt32BE(20);
    const depth = buffer[24];
    const type = buffer[25];
    assert.equal(depth, 8);
    assert.ok(type === 2 || type === 6, `PNG colour type ${type}`);
    assert.equal(buffer[28], 0, 'interlaced PNG');
    const channels = type === 6 ? 4 : 3;
    const chunks = [];
    for (let at = 8; at < buffer.length;) {
        const length = buffer.readUInt32BE(at);
        const kind = buffer.toString('latin1', at + 4, at + 8);
        if (kind === 'IDAT')
            chunks.push(buffer.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            pixels[y * stride + x] = (line[x] + predicted) & 0xff;
        }
    }
    return {
        width,
        height,
        pixel(x, y) {
            const at = y * stride + x * channels;
            return [pixels[at], pixels[at + 1], pixels[at + 2]];
        },
    };
}

// The pixels in which two drawings differ, with the first few named.
export function differences(a, b) {
    assert.deepEqual([a.width, a.height], [b.width, b.height], 'the drawings differ in size');
    const found = [];
    let count = 0;
    for (let y = 0; y < a.height; ++y) {
        for (let x = 0; x < a.width; ++x) {
            const p = a.pixel(x, y), q = b.pixel(x, y);
            if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) {
                if (found.length < 5)
                    found.push(`(${x},${y}) ${p} != ${q}`);
                ++count;
            }
        }
    }
    return { count, found };
}

// Writes a drawing as PNG, for a person to look at when a comparison fails.
export function encodePng(image, file) {
    const stride = image.width * 3;
    const raw = Buffer.alloc(image.height * (stride + 1));
    for (let y = 0; y < image.height; ++y)
        for (let x = 0; x < image.width; ++x)
            image.pixel(x, y).forEach((v, i) => { raw[y * (stride + 1) + 1 + x * 3 + i] = v; });
    const chunk = (kind, data) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(data.length);
        head.write(kind, 4, 'latin1');
        const crc = Buffer.alloc(4);
        crc.writeUInt32BE(zlib.crc32 ? zlib.crc32(Buffer.concat([head.subarray(4), data])) : crc32(Buffer.concat([head.subarray(4), data])));
        return Buffer.concat([head, data, crc]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(image.width, 0);
    header.writeUInt32BE(image.height, 4);
    header[8] = 8;
    header[9] = 2;
    writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

function crc32(data) {
    let crc = ~0;
    for (const byte of data) {
        crc ^= byte;
        for (let k = 0; k < 8; ++k)
            crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return (~crc) >>> 0;
}
