// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the window: its title, icons, manifest, the window's place
// and pixels in it, and the Linux program's drawing of the same window.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { differences, nativeShot, pngSize, stopRenderer, waitForWindow, windowShot, windowSize, withPage } from './lib.mjs';

after(stopRenderer);

const caption = 'Логически функции и таблици на истинност';

test('the page is titled and marked as the window is, and can be installed', async () => {
    await withPage({}, async ({ page, url }) => {
        await page.goto(url);
        assert.equal(await page.title(), caption);
        assert.equal(await page.locator('html').getAttribute('lang'), 'bg');
        const icon = await page.locator('link[rel=icon][sizes="32x32"]').getAttribute('href');
        assert.deepEqual(pngSize(await (await page.request.get(url + icon)).body()), [32, 32]);
        const manifest = await (await page.request.get(url + 'manifest.webmanifest')).json();
        assert.equal(manifest.name, 'Логически функции');
        for (const size of [192, 512]) {
            const entry = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
            assert.ok(entry, `no ${size} pixel icon in the manifest`);
            assert.deepEqual(pngSize(await (await page.request.get(url + entry.src)).body()), [size, size]);
        }
    });
});

// Linux draws the window with the same Qt, the same font file and the same
// FreeType, so the page must show the very same pixels.
for (const dpr of [1, 2]) {
    test(`at device pixel ratio ${dpr} the client area is centred and drawn as on Linux`, async () => {
        await withPage({ dpr }, async ({ page, url }) => {
            await page.goto(url);
            const box = await waitForWindow(page);
            assert.deepEqual([box.width, box.height], [windowSize.width, windowSize.height]);
            const viewport = page.viewportSize();
            assert.ok(Math.abs(box.x + box.width / 2 - viewport.width / 2) <= 1, `window at x ${box.x}`);
            assert.ok(Math.abs(box.y + box.height / 2 - viewport.height / 2) <= 1, `window at y ${box.y}`);
            const { count, found } = differences(await windowShot(page), await nativeShot([], dpr));
            assert.equal(count, 0, `pixels differ from the Linux window: ${found.join('; ')}`);
        });
    });
}

// At 1.5 Qt draws at the screen's own resolution, not a smaller picture
// enlarged; fractional scaling rounds lines differently from Linux's offscreen
// drawing, so the pixels are not compared.
test('at device pixel ratio 1.5 the window is drawn at the screen\'s resolution', async () => {
    await withPage({ dpr: 1.5 }, async ({ page, url }) => {
        await page.goto(url);
        const box = await waitForWindow(page);
        assert.deepEqual([box.width, box.height], [windowSize.width, windowSize.height]);
        assert.ok(Number.isInteger(box.x * 1.5) && Number.isInteger(box.y * 1.5), `window at ${box.x},${box.y}`);
        const canvas = await page.locator('#screen canvas').evaluate((c) => [c.width, c.height]);
        // 387 x 1.5 is 580.5, which Qt 6.8 rounds to 581.
        assert.deepEqual(canvas, [Math.round(windowSize.width * 1.5), Math.round(windowSize.height * 1.5)]);
    });
});

test('the page loads nothing from elsewhere and keeps to its security policy', async () => {
    await withPage({}, async ({ page, url, messages }) => {
        const requests = [];
        page.on('request', (request) => requests.push(request.url()));
        await page.addInitScript(() => {
            document.addEventListener('securitypolicyviolation', (event) =>
                console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`));
        });
        await page.goto(url);
        await waitForWindow(page);
        const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
        assert.match(policy, /default-src 'self'/);
        assert.doesNotMatch(policy, /'unsafe-eval'|'unsafe-inline'|\*/);
        // Qt's window needs its one style, allowed by its hash, and data: pictures; nothing broader.
        const directives = Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/))
            .map(([name, ...sources]) => [name, sources]));
        assert.equal(directives['style-src'].length, 2, directives['style-src'].join(' '));
        assert.equal(directives['style-src'][0], "'self'");
        assert.match(directives['style-src'][1], /^'sha256-[A-Za-z0-9+/]{43}='$/);
        assert.deepEqual(directives['img-src'], ["'self'", 'data:']);
        const origin = new URL(url).origin;
        const elsewhere = requests.filter((address) => new URL(address).origin !== origin);
        assert.deepEqual(elsewhere, []);
        assert.ok(requests.some((address) => address.endsWith('.wasm')));
        assert.deepEqual(messages.filter((text) => /violat|Refused/i.test(text)), []);
    });
});
