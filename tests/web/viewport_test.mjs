// SPDX-License-Identifier: GPL-3.0-or-later
// The window in viewports smaller than it: on phones it shows whole, scaled
// to fit and drawn at the device's resolution, and takes taps; a zoom, a
// narrowed browser and a turned phone leave it whole, without a title bar,
// and back as it was.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { byPointer, differences, expectDrawnAsLinux, expectShown, perform, stopRenderer, waitForWindow, waitInPage,
    windowShot, windowSize, withPage } from './lib.mjs';

after(stopRenderer);

// How large the window should show in a viewport: whole, and as large as it
// is where there is room.
function fitIn(viewport) {
    return Math.min(1, viewport.width / windowSize.width, viewport.height / windowSize.height);
}

// The page's screen element and Qt's window in it, in CSS pixels, with the
// window's canvas size in device pixels, whether Qt gave it a title bar, and
// where the controls' elements for screen readers stand.
function windowInPage() {
    const rect = (element) => {
        const { x, y, width, height } = element.getBoundingClientRect();
        return { x, y, width, height };
    };
    const screen = document.getElementById('screen');
    const qtWindow = screen.querySelector('#qt-shadow-container').shadowRoot.querySelector('.qt-window');
    const canvas = qtWindow.querySelector('canvas');
    const link = document.getElementById('licences');
    const readers = screen.querySelector(':scope > [role="region"]');
    return {
        viewport: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
        ratio: window.devicePixelRatio,
        screen: rect(screen),
        window: rect(qtWindow),
        canvas: rect(canvas),
        pixels: { width: canvas.width, height: canvas.height },
        titleBar: qtWindow.classList.contains('has-title'),
        link: link && rect(link),
        readers: readers && rect(readers),
    };
}

// Checks that the window shows whole in the viewport and clear of the
// licences' link, in its proportions and as large as it can be, with no
// title bar, drawn with one canvas pixel to each device pixel.
function assertWholeAndSharp(state) {
    const { viewport, ratio, screen, window, canvas, pixels, link } = state;
    const where = JSON.stringify(state);
    // Qt's window may stand out of its element by a fraction of a pixel.
    const apart = link.x >= canvas.x + canvas.width - 1 || link.x + link.width <= canvas.x + 1 ||
        link.y >= canvas.y + canvas.height - 1 || link.y + link.height <= canvas.y + 1;
    assert.ok(apart, `the licences' link covers the window: ${where}`);
    // Only the link makes the window smaller than the viewport would hold
    // it, and then it reaches up to the link, or beside it.
    let fit = fitIn(viewport);
    if (Math.abs(screen.width - windowSize.width * fit) >= 1 / 32) {
        fit = screen.width / windowSize.width;
        assert.ok(fit < fitIn(viewport), `the window is larger than fits: ${where}`);
        assert.ok(Math.abs(canvas.y + canvas.height - link.y) <= 1 || Math.abs(canvas.x + canvas.width - link.x) <= 1,
            `the window is smaller than it could be: ${where}`);
    }
    assert.equal(state.titleBar, false, `a title bar: ${where}`);
    // The frame is the client area: nothing of Qt's around it.
    assert.deepEqual(window, canvas, `the window is more than its canvas: ${where}`);
    assert.ok(canvas.x >= 0 && canvas.y >= 0 && canvas.x + canvas.width <= viewport.width + 0.01 &&
        canvas.y + canvas.height <= viewport.height + 0.01, `the window is not all in view: ${where}`);
    // The element is the fitted window's size; Qt's window fills it, to the
    // nearest whole CSS pixel.
    assert.ok(Math.abs(screen.width - windowSize.width * fit) < 1 / 32 &&
        Math.abs(screen.height - windowSize.height * fit) < 1 / 32, `the window is not fitted: ${where}`);
    assert.ok(Math.abs(canvas.x - screen.x) < 1 && Math.abs(canvas.y - screen.y) < 1 &&
        Math.abs(canvas.width - screen.width) < 1 && Math.abs(canvas.height - screen.height) < 1,
        `the window does not fill its element: ${where}`);
    assert.deepEqual([pixels.width, pixels.height], [Math.round(canvas.width * ratio), Math.round(canvas.height * ratio)],
        `the window is not drawn at the device's resolution: ${where}`);
    // A screen reader that shows or touches a control's element finds the
    // control drawn there.
    const { readers } = state;
    assert.ok(readers && Math.abs(readers.x - canvas.x) < 1 && Math.abs(readers.y - canvas.y) < 1 &&
        Math.abs(readers.width - canvas.width) < 1 && Math.abs(readers.height - canvas.height) < 1,
        `the controls' elements for screen readers are not where the window is: ${where}`);
}

// Waits until the page has fitted the window to a viewport of the given
// width and Qt's window has followed: the size of the page's element, drawn
// at the device's resolution.
async function waitUntilFitted(page, viewport) {
    // The page fits the window in its resize handler, which runs in the
    // next frame's rendering, before its animation frame callbacks: until
    // then, the unfitted window fills its unfitted element, as it will once
    // it is fitted.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    await waitInPage(page, (width) => {
        const screen = document.getElementById('screen');
        const canvas = screen.querySelector('#qt-shadow-container')?.shadowRoot.querySelector('.qt-window canvas');
        if (!canvas || document.documentElement.clientWidth !== width)
            return false;
        const element = screen.getBoundingClientRect();
        const box = canvas.getBoundingClientRect();
        return Math.abs(box.width - element.width) < 1 && Math.abs(box.height - element.height) < 1 &&
            canvas.width === Math.round(box.width * window.devicePixelRatio);
    }, viewport.width);
}

const phones = [
    { name: 'a 360x640 phone', viewport: { width: 360, height: 640 } },
    { name: 'a 390x844 phone', viewport: { width: 390, height: 844 } },
];

for (const phone of phones) {
    test(`on ${phone.name} at ratio 3 the window shows whole and sharp and takes taps`, async () => {
        await withPage({ viewport: phone.viewport, dpr: 3, hasTouch: true, isMobile: true }, async ({ page, url }) => {
            await page.goto(url);
            await waitForWindow(page);
            await waitUntilFitted(page, phone.viewport);
            const state = await page.evaluate(windowInPage);
            assert.ok(fitIn(state.viewport) < 1, `the viewport holds the whole window: ${JSON.stringify(state)}`);
            assertWholeAndSharp(state);
            const start = await windowShot(page);
            for (const step of byPointer)
                await perform(page, step, 'tap');
            // The taps' result, pixel for pixel, where the window has its
            // own size again.
            await page.setViewportSize({ width: 800, height: 600 });
            await waitUntilFitted(page, { width: 800, height: 600 });
            await expectDrawnAsLinux(page, byPointer, 3);
            await page.setViewportSize(phone.viewport);
            await waitUntilFitted(page, phone.viewport);
            assert.ok(differences(start, await windowShot(page)).count > 1000, 'the taps changed nothing');
        });
    });
}

// A change of the viewport as the browser makes it: a zoom to 200 % halves
// the viewport in CSS pixels and doubles the device pixel ratio; a phone
// turned to landscape swaps its sides.
const desktop = { width: 800, height: 600, deviceScaleFactor: 1, mobile: false };
const portrait = { width: 360, height: 640, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: 'portraitPrimary', angle: 0 } };
const changes = [
    { name: 'a zoom to 200 %', start: desktop, changed: { ...desktop, width: 400, height: 300, deviceScaleFactor: 2 } },
    { name: 'a browser window narrowed', start: desktop, changed: { ...desktop, width: 420 } },
    { name: 'a phone turned to landscape', start: portrait, changed: { ...portrait, width: 640, height: 360,
        screenOrientation: { type: 'landscapePrimary', angle: 90 } } },
];

for (const change of changes) {
    test(`${change.name} leaves the window whole, and back it is as it was`, async () => {
        const { start, changed } = change;
        await withPage({ viewport: { width: start.width, height: start.height }, dpr: start.deviceScaleFactor,
            hasTouch: start.mobile, isMobile: start.mobile }, async ({ page, context, url }) => {
            const devtools = await context.newCDPSession(page);
            await devtools.send('Emulation.setDeviceMetricsOverride', start);
            await page.goto(url);
            await waitForWindow(page);
            await waitUntilFitted(page, start);
            const before = await page.evaluate(windowInPage);
            assertWholeAndSharp(before);
            if (start === desktop)
                await expectDrawnAsLinux(page, []);
            const shot = await windowShot(page);

            await devtools.send('Emulation.setDeviceMetricsOverride', changed);
            await waitUntilFitted(page, changed);
            assertWholeAndSharp(await page.evaluate(windowInPage));

            await devtools.send('Emulation.setDeviceMetricsOverride', start);
            await waitUntilFitted(page, start);
            assert.deepEqual(await page.evaluate(windowInPage), before);
            await expectShown(page, shot, `after ${change.name} and back`);
        });
    });
}
