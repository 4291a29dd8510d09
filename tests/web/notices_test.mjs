// SPDX-License-Identifier: GPL-3.0-or-later
// The page's licences: the folder holds the GPL, Qt's notice with the LGPL
// and the notice of every part inside the program (as Qt's build and the
// link report them; tests/packaging/notices_check.py), and a «Лицензи» link
// in the page's corner, clear of the window, opens them, read as UTF-8; an
// «Изходен код» link beside it gives the complete corresponding source that
// they name.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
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

test('an «Изходен код» link beside «Лицензи» gives the corresponding source the notices name', async () => {
    const facts = JSON.parse(fs.readFileSync(path.join(webBuild, 'notices-check.json'), 'utf8'));
    const tarball = path.join(site, facts.source_package);
    assert.ok(fs.existsSync(tarball), `the folder holds no ${facts.source_package}`);
    const notices = fs.readFileSync(path.join(site, 'THIRD-PARTY-NOTICES.txt'), 'utf8');
    assert.match(notices, /in the web page's folder, linked from the page/);
    await withPage({}, async ({ page, url }) => {
        await page.goto(url);
        const window = await waitForWindow(page);
        const link = page.getByRole('link', { name: 'Изходен код', exact: true });
        assert.equal(await link.getAttribute('href'), facts.source_package);
        const box = await link.boundingBox();
        assert.ok(box, 'the page shows no «Изходен код» link');
        const apart = box.x >= window.x + window.width || box.x + box.width <= window.x ||
            box.y >= window.y + window.height || box.y + box.height <= window.y;
        assert.ok(apart, `the link at ${JSON.stringify(box)} covers the window at ${JSON.stringify(window)}`);
        // What the server sends for it is the tarball itself, whole.
        const response = await page.request.get(new URL(facts.source_package, url).href);
        assert.equal(response.status(), 200);
        const body = await response.body();
        assert.ok(body.equals(fs.readFileSync(tarball)), 'the served source differs from the folder\'s');
    });
});
