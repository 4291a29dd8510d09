// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Firefox ESR, headless, driven over WebDriver BiDi through
// Puppeteer: Playwright speaks to Firefox only through a patched build of its
// own, and nothing here downloads a browser.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { pause, startServer } from './lib.mjs';

export const firefoxBinary = '/usr/lib/firefox-esr/firefox-esr';

// The processes whose command line names the profile folder: Firefox and
// every content process it started.
function processesUsing(folder) {
    const found = [];
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            if (readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(folder))
                found.push(Number(pid));
        } catch {
            // It ended while being looked at.
        }
    }
    return found;
}

// Serves the page and opens it in a Firefox with a fresh profile, with the
// viewport and device pixel ratio given; stops both, whatever the test does.
export async function withFirefoxPage({ viewport = { width: 800, height: 600 }, dpr = 1 }, body) {
    const server = await startServer();
    const profile = mkdtempSync(path.join(tmpdir(), 'logic-functions-firefox-'));
    let browser;
    try {
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: firefoxBinary,
            headless: true,
            userDataDir: profile,
            // A busy machine starts Firefox slowly.
            timeout: 120000,
            protocolTimeout: 120000,
        });
        const page = await browser.newPage();
        await page.setViewport({ ...viewport, deviceScaleFactor: dpr });
        await body({ page, url: server.url, version: await browser.version() });
    } finally {
        await browser?.close();
        for (let i = 0; i < 200 && processesUsing(profile).length > 0; ++i)
            await pause(50);
        const left = processesUsing(profile);
        rmSync(profile, { recursive: true, force: true });
        await server.stop();
        assert.deepEqual(left, [], 'Firefox processes outlived their test');
    }
}
