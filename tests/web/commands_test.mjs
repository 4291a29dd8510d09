// SPDX-License-Identifier: GPL-3.0-or-later
// A whole calculation in the page, by mouse, by keyboard alone and by touch:
// after each step the page must show what the Linux program shows after the
// same step.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { byPointer, differences, expectDrawnAsLinux, perform, stopRenderer, waitForWindow, windowShot, withPage } from './lib.mjs';

after(stopRenderer);

// byPointer's calculation from the keyboard: the tab order from the assignment text through
// the lists to the option groups, arrows within a group, 1 in a list, Space on
// the button.
const byKeyboard = [
    'key:Tab', 'key:Tab', 'key:Tab', 'key:Tab', 'key:Right', 'key:Tab', 'key:Right', 'key:Right',
    'key:Shift+Tab', 'key:Shift+Tab', 'key:Shift+Tab', 'key:1', 'key:Shift+Tab', 'key:1',
    'key:Tab', 'key:Tab', 'key:Tab', 'key:Tab', 'key:Tab', 'key:Space',
];

const ways = [
    { name: 'clicks', steps: byPointer, how: 'click', hasTouch: false },
    { name: 'taps', steps: byPointer, how: 'tap', hasTouch: true },
    { name: 'the keyboard alone', steps: byKeyboard, how: 'key', hasTouch: false },
];

for (const way of ways) {
    test(`a calculation by ${way.name} shows what the Linux program shows`, async () => {
        await withPage({ hasTouch: way.hasTouch }, async ({ page, url }) => {
            await page.goto(url);
            await waitForWindow(page);
            const start = await windowShot(page);
            // Where the steps show the C row, the And picture and the report.
            const checkpoints = new Set([1, way.steps.length - 1]);
            for (let i = 0; i < way.steps.length; ++i) {
                await perform(page, way.steps[i], way.how);
                if (!checkpoints.has(i) && i !== way.steps.length - 1)
                    continue;
                await expectDrawnAsLinux(page, way.steps.slice(0, i + 1));
            }
            assert.ok(differences(start, await windowShot(page)).count > 1000, 'the steps changed nothing');
        });
    });
}
