// SPDX-License-Identifier: GPL-3.0-or-later
// What the page does away from a good connection: offline after a first
// visit, without WebGL or WebAssembly, over a slow line, and when the
// program fails.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { clickControl, expectDrawnAsLinux, site, stopRenderer, waitForWindow, waitInPage, withPage } from './lib.mjs';

after(stopRenderer);

// Every file the service worker is to keep.
const workerFiles = readFileSync(path.join(site, 'service-worker.js'), 'utf8').match(/'\.\/[^']*'/g).length;

// The names of the page's caches, once there is one and it holds every file.
async function cachedFiles(page) {
    await waitInPage(page, async (count) => {
        const names = await caches.keys();
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
    }, workerFiles);
    return page.evaluate(() => caches.keys());
}

test('after the first visit the page starts and works with its server gone', async () => {
    await withPage({}, async ({ page, url, server, context }) => {
        await page.goto(url);
        await waitForWindow(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await cachedFiles(page);
        await server.stop();
        await context.setOffline(true);
        await page.reload();
        await waitForWindow(page);
        await clickControl(page, 'Option1(1)');
        await clickControl(page, 'Command1(0)');
        await expectDrawnAsLinux(page, ['click:Option1(1)', 'click:Command1(0)']);
    });
});

// Qt draws the window into a 2D canvas: a browser without WebGL (or with it
// turned off) shows the same window.
test('without WebGL the page shows the window all the same', async () => {
    await withPage({ args: ['--disable-3d-apis'] }, async ({ page, url }) => {
        await page.goto(url);
        assert.equal(await page.evaluate(() => document.createElement('canvas').getContext('webgl')), null);
        await waitForWindow(page);
        await expectDrawnAsLinux(page, []);
    });
});

// An abort inside the program reaches the loader's onAbort while Qt's
// factory still resolves: the page stands in for such a program by
// aborting as soon as the real one has started.
test('when the program aborts the page says so and keeps saying it', async () => {
    const initScript = () => {
        let factory;
        Object.defineProperty(globalThis, 'createQtAppInstance', {
            configurable: true,
            get: () => factory && (async (config) => {
                const instance = await factory(config);
                config.onAbort('Aborted(a test)');
                // Runs after what the loader does once this resolves.
                setTimeout(() => { globalThis.loaderWentOn = true; });
                return instance;
            }),
            set: (value) => { factory = value; },
        });
    };
    await withPage({ initScript }, async ({ page, url }) => {
        await page.goto(url);
        const status = page.locator('#status');
        await waitInPage(page, () => globalThis.loaderWentOn === true);
        assert.match(await status.textContent(), /^Програмата не можа да се зареди \(Aborted\(a test\)\)/);
        assert.equal(await status.isVisible(), true);
        assert.equal(await status.getAttribute('role'), 'alert');
        assert.equal(await page.locator('#screen').isVisible(), false);
    });
});

// Chromium has no switch that leaves WebAssembly out; the page sees a browser
// without it when the name is gone before the page's scripts run.
test('without WebAssembly the page says so in Bulgarian', async () => {
    await withPage({ initScript: () => { delete globalThis.WebAssembly; } }, async ({ page, url }) => {
        await page.goto(url);
        const status = page.locator('#status');
        await status.filter({ hasText: 'WebAssembly' }).waitFor();
        assert.match(await status.textContent(), /^Този браузър не поддържа WebAssembly/);
    });
});

test('over a slow line the page shows its progress in Bulgarian', async () => {
    await withPage({}, async ({ page, url, context }) => {
        const devtools = await context.newCDPSession(page);
        await devtools.send('Network.enable');
        // About 4 Mbit/s: some seconds for the program.
        await devtools.send('Network.emulateNetworkConditions',
            { offline: false, latency: 40, downloadThroughput: 500000, uploadThroughput: 500000 });
        await page.goto(url);
        const seen = new Set();
        const status = page.locator('#status');
        for (let i = 0; i < 100 && seen.size < 3; ++i) {
            const text = await status.textContent();
            if (/^Зареждане на програмата: \d+ % \(\d+,\d от \d+,\d MB\)$/.test(text))
                seen.add(text);
            await page.waitForTimeout(100);
        }
        assert.ok(seen.size >= 3, `progress seen: ${[...seen].join(' | ')}`);
        await devtools.send('Network.emulateNetworkConditions',
            { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        await waitForWindow(page);
    });
});

test('a new build in the folder replaces the old files', async () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'logic-functions-site-'));
    try {
        cpSync(site, folder, { recursive: true });
        await withPage({ folder }, async ({ page, url }) => {
            await page.goto(url);
            await waitForWindow(page);
            const [old] = await cachedFiles(page);
            // A new build: another page style, and so another cache name.
            appendFileSync(path.join(folder, 'page.css'), 'body { background: rgb(1, 2, 3); }\n');
            const worker = path.join(folder, 'service-worker.js');
            writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, 'logic-functions-next'));
            await page.reload();
            await waitInPage(page, async () => (await caches.keys()).join() === 'logic-functions-next');
            await cachedFiles(page);
            await page.reload();
            await waitForWindow(page);
            assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(1, 2, 3)');
        });
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});
