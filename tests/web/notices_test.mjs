// SPDX-License-Identifier: GPL-3.0-or-later
// The page's licences: the folder holds the GPL, Qt's notice with the LGPL
// and the notice of every part inside the program (as Qt's build and the
// link report them; tests/packaging/notices_check.py), and a «Лицензи» link
// in the page's corner, clear of the window, opens them, read as UTF-8.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { site, waitForWindow, withPage } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webBuild = process.env.LOGIC_FUNCTIONS_WEB_BUILD;

test('the folder holds the licences and a notice of every part inside', () => {
    assert.ok(webBuild, 'LOGIC_FUNCTIONS_WEB_BUILD names no web build');
    const check = spawnSync('python3', [path.join(here, '../packaging/notices_check.py'),
        path.join(webBuild, 'notices-check.json'), site], { encoding: 'utf8' });
    assert.equal(check.status, 0, check.stdout + check.stderr);
});

test('a «Лицензи» link beside the window opens the notices', async () => {
    await withPage({}, async ({ page, context, url }) => {
        await page.goto(url);
        const window = await waitForWindow(page);
        const link = page.getByRole('link', { name: 'Лицензи', exact: true });
        const box = await link.boundingBox();
        assert.ok(box, 'the page shows no «Лицензи» link');
        const apart = box.x >= window.x + window.width || box.x + box.width <= window.x ||
            box.y >= window.y + window.height || box.y + box.height <= window.y;
        assert.ok(apart, `the link at ${JSON.stringify(box)} covers the window at ${JSON.stringify(window)}`);
        const [notices] = await Promise.all([context.waitForEvent('page'), link.click()]);
        await notices.waitForLoadState();
        const text = await notices.locator('body').innerText();
        assert.match(text, /^\s*Licences and notices of Логически функции /);
        assert.match(text, /LICENSE-Qt\.txt/);
        // The program keeps running in its own page.
        assert.ok(await page.locator('#screen canvas').count() > 0, 'the window is gone');
    });
});
