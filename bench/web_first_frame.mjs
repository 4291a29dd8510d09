// SPDX-License-Identifier: GPL-3.0-or-later
// The time from navigation to the window's first frame in headless Chromium,
// each run in a fresh profile and browser, served from 127.0.0.1: the time of
// the first time Qt puts the window's pixels into its 2D canvas and the time
// the window's green is first seen in a screenshot (an upper bound, a poll away).
//
//   LOGIC_FUNCTIONS_SITE=build-web node bench/web_first_frame.mjs [RUNS]
import { waitForWindow, withPage } from '../tests/web/lib.mjs';

const runs = Number(process.argv[2] ?? 7);
const compiled = [];
const started = [];
const firstDraw = [];
const seen = [];

for (let i = 0; i < runs; ++i) {
    await withPage({
        initScript: () => {
            const draw = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
                globalThis.firstDraw ??= performance.now();
                return draw.apply(this, args);
            };
        },
    }, async ({ page, url }) => {
        await page.goto(url);
        await waitForWindow(page);
        const [mark1, mark2, draw, now] = await page.evaluate(() => [
            performance.getEntriesByName('logic-functions-compiled')[0].startTime,
            performance.getEntriesByName('logic-functions-started')[0].startTime,
            globalThis.firstDraw, performance.now()]);
        compiled.push(mark1);
        started.push(mark2);
        firstDraw.push(draw);
        seen.push(now);
    });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const show = (values) => values.map((v) => v.toFixed(0)).join(' ');
console.log(`program fetched and compiled:       median ${median(compiled).toFixed(0)} ms (${show(compiled)})`);
console.log(`main() returned to the browser:     median ${median(started).toFixed(0)} ms (${show(started)})`);
console.log(`first canvas draw after navigation: median ${median(firstDraw).toFixed(0)} ms (${show(firstDraw)})`);
console.log(`window seen in a screenshot:       median ${median(seen).toFixed(0)} ms (${show(seen)})`);
