// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing of the machine that built the page is in its files: not the source
// tree (which holds the build folders), the home folder or the per-user
// cache, where the static Qt was built, as 8-bit or as UTF-16 text. The
// corresponding source is the commit's files and Debian's source packages,
// whose text may well spell "/root": of it, the names of its members.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { homedir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { site } from './lib.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const cache = path.join(process.env.XDG_CACHE_HOME || path.join(homedir(), '.cache'), 'logic-functions');
const folders = [source, homedir(), cache];

for (const name of readdirSync(site)) {
    test(`${name} names no folder of the build machine`, () => {
        const file = path.join(site, name);
        const bytes = name.endsWith('-source.tar')
            ? Buffer.from(execFileSync('tar', ['-tvf', file], { maxBuffer: 1 << 28 }))
            : readFileSync(file);
        for (const folder of folders)
            for (const encoding of ['utf8', 'utf16le'])
                assert.equal(bytes.indexOf(Buffer.from(folder, encoding)), -1, `${name} holds ${folder} (${encoding})`);
    });
}
