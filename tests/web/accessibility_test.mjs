// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader finds it in the page: Chromium's own
// accessibility tree, read over the DevTools protocol, must hold every
// control with the names, roles and states the Linux program gives AT-SPI,
// and a calculation made through the tree's elements alone must do what it
// does in the window and show there.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { expectDrawnAsLinux, stopRenderer, waitForWindow, withPage } from './lib.mjs';

after(stopRenderer);

// Chromium's whole tree, each node with its parent, role, name, states and
// text, in document order.
async function accessibilityTree(cdp) {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const simple = nodes.map((node) => ({
        id: node.nodeId,
        parentId: node.parentId,
        ignored: node.ignored,
        role: node.role?.value,
        name: node.name?.value ?? '',
        description: node.description?.value ?? '',
        value: node.value?.value ?? '',
        checked: property(node, 'checked'),
        selected: property(node, 'selected'),
        readonly: property(node, 'readonly'),
        multiline: property(node, 'multiline'),
        backendDOMNodeId: node.backendDOMNodeId,
        activeDescendant: node.properties?.find((p) => p.name === 'activedescendant')?.value.relatedNodes?.[0]?.backendDOMNodeId,
    }));
    const simpleById = new Map(simple.map((node) => [node.id, node]));
    for (const node of simple) {
        node.ancestors = [];
        for (let up = byId.get(node.id)?.parentId; up && simpleById.has(up); up = byId.get(up).parentId)
            node.ancestors.push(simpleById.get(up));
    }
    return simple.filter((node) => !node.ignored);
}

const caption = 'Логически функции и таблици на истинност';
const isA = (role, name) => (node) => node.role === role && (name === undefined || node.name === name);

function only(tree, role, name) {
    const found = tree.filter(isA(role, name));
    assert.equal(found.length, 1, `${found.length} nodes of role ${role} named ${name} in the tree`);
    return found[0];
}

// The text a node reads out: its name, or else its children's text.
function spoken(tree, node) {
    return tree.filter((n) => n.role === 'StaticText' && n.ancestors[0] === node).map((n) => n.name).join('');
}

// What the tree says of the window's controls, by kind, in the order a reader
// meets them: row by row, each from the left.
function controlsOf(wholeTree) {
    const window = only(wholeTree, 'region', caption);
    const tree = wholeTree.filter((node) => node.ancestors.includes(window));
    const groupOf = (node, role) => node.ancestors.find((a) => a.role === role)?.name;
    return {
        radios: tree.filter(isA('radio')).map((n) => [groupOf(n, 'radiogroup'), n.name, n.checked]),
        lists: tree.filter(isA('listbox')).map((list) => [list.name,
            tree.filter((n) => n.role === 'option' && n.ancestors[0] === list).map((n) => [n.name, n.selected])]),
        buttons: tree.filter(isA('button')).map((n) => n.name),
        texts: tree.filter(isA('textbox')).map((n) => [n.name, n.readonly, n.multiline]),
        picture: tree.filter(isA('image')).map((n) => [n.name, n.description]),
    };
}

const twoInputs = [['Стойност на A', [['0', true], ['1', false]]], ['Стойност на B', [['0', true], ['1', false]]]];
const functions = ['Or', 'Nor', 'And', 'Nand', 'Xor', 'Eqv'];
const radios = (count, chosen) => [
    ...['2', '3'].map((n) => ['Брой променливи', n, n === count ? 'true' : 'false']),
    ...functions.map((f) => ['Вид логическа операция', f, f === chosen ? 'true' : 'false']),
];
const picture = (description) => [['Означение на избраната функция', description]];
const atStart = {
    radios: radios('2', 'Or'),
    lists: twoInputs,
    buttons: ['Сметни', 'Чисти'],
    texts: [['Резултат от пресмятането', true, true], ['Задание на проекта', true, true]],
    picture: picture('F е равно на A или B'),
};

// Every name in the tree is Bulgarian, but for the functions, inputs and truth values.
const latinAllowed = /\b(Or|Nor|And|Nand|Xor|Eqv|A|B|C|F|True|False)\b/g;

async function withTree(body) {
    await withPage({}, async ({ page, url }) => {
        await page.goto(url);
        await waitForWindow(page);
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Accessibility.enable');
        await cdp.send('DOM.enable');
        await body({ page, cdp });
    });
}

// Waits until the tree shows what `check` asks, and returns that tree.
async function treeWhen(cdp, check, what) {
    let tree;
    for (let i = 0; i < 200; ++i) {
        tree = await accessibilityTree(cdp);
        try {
            check(tree);
            return tree;
        } catch (error) {
            if (i === 199)
                throw new Error(`the tree never showed ${what}: ${error.message}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return tree;
}

// The page's element behind an accessibility node.
async function element(cdp, node) {
    const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backendDOMNodeId });
    return object.objectId;
}

async function property(cdp, objectId, name) {
    const { result } = await cdp.send('Runtime.callFunctionOn',
        { objectId, functionDeclaration: `function () { return this[${JSON.stringify(name)}]; }`, returnByValue: true });
    return result.value;
}

// What a screen reader does to press or choose: the element behind the
// accessibility node is clicked.
async function press(cdp, node) {
    await cdp.send('Runtime.callFunctionOn', { objectId: await element(cdp, node), functionDeclaration: 'function () { this.click(); }' });
}

test('a screen reader finds every control with its Bulgarian name, role and state', async () => {
    await withTree(async ({ cdp }) => {
        const tree = await treeWhen(cdp, (t) => assert.deepEqual(controlsOf(t), atStart), 'the window at start');
        const assignment = only(tree, 'textbox', 'Задание на проекта');
        assert.match(assignment.value, /^Да се създаде проект/);
        assert.ok(assignment.value.length > 200, `the assignment reads only ${JSON.stringify(assignment.value)}`);
        assert.equal(only(tree, 'textbox', 'Резултат от пресмятането').value, '');
        assert.equal(spoken(tree, only(tree, 'status')), '');
        for (const label of ['A=', 'B=', 'Or =', 'Означение'])
            assert.ok(tree.some(isA('StaticText', label)), `no text ${label}`);
        assert.ok(!tree.some(isA('StaticText', 'C=')), 'the hidden C row is read');
        const english = tree.filter((n) => /[A-Za-z]/.test(n.name.replace(latinAllowed, '')));
        assert.deepEqual(english.map((n) => `${n.role} ${n.name}`), []);
    });
});

test('a calculation made through the accessibility tree alone is read back and drawn', async () => {
    await withTree(async ({ page, cdp }) => {
        let tree = await treeWhen(cdp, (t) => assert.deepEqual(controlsOf(t), atStart), 'the window at start');
        const native = [];
        // "3", "And", A, B and C set to 1, «Сметни»: each step as the element
        // a reader finds, and as the same action on the Linux program.
        await press(cdp, only(tree, 'radio', '3'));
        native.push('act:Option1(1)');
        tree = await treeWhen(cdp, (t) => assert.equal(t.filter(isA('listbox')).length, 3), 'the C list');
        await press(cdp, only(tree, 'radio', 'And'));
        native.push('act:Option2(2)');
        tree = await treeWhen(cdp, (t) => {
            assert.deepEqual(controlsOf(t).radios, radios('3', 'And'));
            assert.deepEqual(controlsOf(t).picture, picture('F е равно на A и B'));
            assert.ok(t.some(isA('StaticText', 'And =')));
        }, '"3" and "And" chosen');
        for (const [index, letter] of ['A', 'B', 'C'].entries()) {
            const list = only(tree, 'listbox', `Стойност на ${letter}`);
            await press(cdp, tree.find((n) => n.role === 'option' && n.name === '1' && n.ancestors[0] === list));
            native.push(`act:List1(${index})/1`);
        }
        tree = await treeWhen(cdp, (t) => assert.deepEqual(controlsOf(t).lists, ['A', 'B', 'C'].map((letter) =>
            [`Стойност на ${letter}`, [['0', false], ['1', true]]])), 'A, B and C at 1');
        await expectDrawnAsLinux(page, native);

        await press(cdp, only(tree, 'button', 'Сметни'));
        native.push('act:Command1(0)');
        const report = 'Входни данни: \nA = True\nB = True\nC = True\nИзходни данни: True\n';
        tree = await treeWhen(cdp, (t) => {
            assert.equal(only(t, 'textbox', 'Резултат от пресмятането').value, report);
            // Announced wherever the reader is, as one run of words.
            assert.equal(spoken(t, only(t, 'status')), report.trim().replace(/\s+/g, ' '));
        }, 'the report');
        await expectDrawnAsLinux(page, native);

        // The same report once more is written into the status region anew,
        // which makes a reader say it again, as the desktop's notice does.
        const status = await element(cdp, only(tree, 'status'));
        await cdp.send('Runtime.callFunctionOn', { objectId: status, functionDeclaration: `function () {
            this.writes = 0;
            new MutationObserver(() => { ++this.writes; }).observe(this, { childList: true, characterData: true, subtree: true });
        }` });
        await press(cdp, only(tree, 'button', 'Сметни'));
        for (let i = 0; i < 200 && !(await property(cdp, status, 'writes')); ++i)
            await new Promise((resolve) => setTimeout(resolve, 50));
        assert.ok(await property(cdp, status, 'writes') > 0, 'the same report was not written again');
        tree = await accessibilityTree(cdp);
        assert.equal(spoken(tree, only(tree, 'status')), report.trim().replace(/\s+/g, ' '));

        await press(cdp, only(tree, 'button', 'Чисти'));
        native.push('act:Command1(1)');
        await treeWhen(cdp, (t) => {
            assert.equal(only(t, 'textbox', 'Резултат от пресмятането').value, '');
            assert.equal(spoken(t, only(t, 'status')), '');
            assert.deepEqual(controlsOf(t).lists, [...twoInputs, ['Стойност на C', [['0', true], ['1', false]]]]);
            assert.deepEqual(controlsOf(t).radios, radios('3', 'And'));
        }, 'the window cleared');
        await expectDrawnAsLinux(page, native);
    });
});

// A reader in a list's element passes the keys on to it: the arrows choose
// there as in the window.
test('the arrow keys in a list\'s element choose its values', async () => {
    await withTree(async ({ page, cdp }) => {
        let tree = await treeWhen(cdp, (t) => assert.deepEqual(controlsOf(t), atStart), 'the window at start');
        const list = await element(cdp, only(tree, 'listbox', 'Стойност на B'));
        await cdp.send('Runtime.callFunctionOn', { objectId: list, functionDeclaration: 'function () { this.focus(); }' });
        const chosen = (value) => (t) => assert.deepEqual(controlsOf(t).lists[1],
            ['Стойност на B', [['0', value === '0'], ['1', value === '1']]]);
        await page.keyboard.press('ArrowDown');
        tree = await treeWhen(cdp, chosen('1'), 'B at 1');
        const listB = only(tree, 'listbox', 'Стойност на B');
        const one = tree.find((n) => n.role === 'option' && n.name === '1' && n.ancestors[0] === listB);
        assert.equal(listB.activeDescendant, one.backendDOMNodeId);
        await expectDrawnAsLinux(page, ['act:List1(1)/1']);
        await page.keyboard.press('ArrowDown'); // the last value stays
        await page.keyboard.press('ArrowUp');
        await treeWhen(cdp, chosen('0'), 'B at 0 again');
        await page.keyboard.press('1');
        await treeWhen(cdp, chosen('1'), 'B at 1 by its key');
    });
});
