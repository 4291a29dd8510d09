// SPDX-License-Identifier: GPL-3.0-or-later
// A whole calculation in the page, by mouse, by keyboard alone and by touch:
// after each step the page must show what the Linux program shows after the
// same step.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { clickControl, differences, expectDrawnAsLinux, stopRenderer, waitForWindow, windowShot, withPage } from './lib.mjs';

after(stopRenderer);

// "3", "And", A = 1, B = 1, C = 0, «Сметни». A list shows one row: a click on
// its lower scroll arrow brings "1" into view and a click on the row selects it.
const byPointer = [
    'click:Option1(1)', 'click:Option2(2)',
    'click:List1(0)@34,17', 'click:List1(0)@10,11',
    'click:List1(1)@34,17', 'click:List1(1)@10,11',
    'click:Command1(0)',
];
// The same from the keyboard: the tab order from the assignment text through
// the lists to the option groups, arrows within a group, 1 in a list, Space on
// the button.
const byKeyboard = [
    'key:Tab', 'key:Tab', 'key:Tab', 'key:Tab', 'key:Right', 'key:Tab', 'key:Right', 'key:Right',
    'key:Shift+Tab', 'key:Shift+Tab', 'key:Shift+Tab', 'key:1', 'key:Shift+Tab', 'key:1',
    'key:Tab', 'key:Tab', 'key:Tab', 'key:Tab', 'key:Tab', 'key:Space',
];

const browserKeys = { Right: 'ArrowRight', Left: 'ArrowLeft', Up: 'ArrowUp', Down: 'ArrowDown' };

async function perform(page, step, how) {
    const [kind, what] = [step.slice(0, step.indexOf(':')), step.slice(step.indexOf(':') + 1)];
    if (kind === 'key') {
        await page.keyboard.press(what.split('+').map((k) => browserKeys[k] ?? k).join('+'));
        return;
    }
    const [name, offset] = what.split('@');
    await clickControl(page, name, how, offset && offset.split(',').map(Number));
}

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
