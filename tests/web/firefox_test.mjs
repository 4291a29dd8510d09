// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's Firefox ESR: the same window as in Chromium, pixel for
// pixel, at start and after a calculation by clicks.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { withFirefoxPage } from './firefox.mjs';
import { byPointer, differences, expectDrawnAsLinux, perform, stopRenderer, waitForWindow, windowShot, windowSize,
    withPage } from './lib.mjs';

after(stopRenderer);

// The window at start and after the calculation, once it shows what the
// Linux program shows then.
async function startAndCalculation(page, url) {
    await page.goto(url);
    const box = await waitForWindow(page);
    assert.deepEqual([box.width, box.height], [windowSize.width, windowSize.height]);
    await expectDrawnAsLinux(page, []);
    const start = await windowShot(page);
    for (const step of byPointer)
        await perform(page, step);
    await expectDrawnAsLinux(page, byPointer);
    return [start, await windowShot(page)];
}

test('Firefox ESR draws the window as Chromium does and takes a calculation', async () => {
    let chromium;
    await withPage({}, async ({ page, url }) => {
        chromium = await startAndCalculation(page, url);
    });
    await withFirefoxPage({}, async ({ page, url, version }) => {
        assert.match(version, /^firefox\//i);
        const firefox = await startAndCalculation(page, url);
        for (const [i, state] of ['at start', 'after the calculation'].entries()) {
            const { count, found } = differences(firefox[i], chromium[i]);
            assert.equal(count, 0, `${state}, Firefox and Chromium differ: ${found.join('; ')}`);
        }
    });
});
