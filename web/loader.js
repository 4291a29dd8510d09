// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program in the page: checks what the browser must offer, fetches
// the program and its font with progress shown, and hands both to Qt.
'use strict';

(function () {
    const script = document.currentScript;
    const status = document.getElementById('status');
    const screen = document.getElementById('screen');
    const program = 'logic-functions';
    const fontFile = 'LiberationSerif-Regular.ttf';
    const expected = {
        wasm: Number(script.dataset.wasmBytes) || 0,
        font: Number(script.dataset.fontBytes) || 0,
    };

    // Once the program has failed, its message stays, whatever comes after.
    let failed = false;

    function showError(text) {
        failed = true;
        status.textContent = text;
        status.className = 'error';
        status.setAttribute('role', 'alert');
        status.hidden = false;
        screen.hidden = true;
    }

    function webAssemblyAvailable() {
        return typeof WebAssembly === 'object' && typeof WebAssembly.compileStreaming === 'function';
    }

    // Centred, but on whole device pixels: a window between two pixels would be
    // drawn blurred across both. The step is the fewest CSS pixels that make
    // whole device pixels (2 at a ratio of 1.5).
    function placeOnPixels() {
        screen.style.left = screen.style.top = '0px';
        const box = screen.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        let step = 1;
        while (step < 8 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6)
            ++step;
        const snap = (value) => Math.round(value / step) * step - value;
        screen.style.left = snap(box.left + window.scrollX) + 'px';
        screen.style.top = snap(box.top + window.scrollY) + 'px';
    }

    // The window's size in CSS pixels, as the style sheet gives it.
    const windowSize = {
        width: Number(getComputedStyle(screen).getPropertyValue('--window-width')),
        height: Number(getComputedStyle(screen).getPropertyValue('--window-height')),
    };

    // How much of its size the window keeps: all of it where the viewport
    // holds it, otherwise as much as fits whole. The licences' link keeps
    // its corner: a window that would reach it stands clear of it, above or
    // beside it, whichever leaves it larger.
    function fit() {
        const viewport = document.documentElement;
        const [width, height] = [viewport.clientWidth, viewport.clientHeight];
        const whole = Math.min(1, width / windowSize.width, height / windowSize.height);
        const link = document.getElementById('licences')?.getBoundingClientRect();
        if (!link || link.width === 0)
            return whole;
        const clear = Math.max((2 * link.top - height) / windowSize.height, (2 * link.left - width) / windowSize.width);
        return clear > 0 ? Math.min(whole, clear) : whole;
    }

    // The program scales its window by the fit as Qt scales by QT_SCALE_FACTOR
    // (ui/platform/web/page_fit.cpp): drawn at the device's own resolution
    // in the smaller screen element, with taps mapped back into the window.
    // Until the program has started, the fit it is given at start follows
    // the page.
    let qt = null;
    let programFit = 1;
    function scaleToFit() {
        const scale = fit();
        screen.style.setProperty('--fit', String(scale));
        if (qt && scale !== programFit) {
            programFit = scale;
            qt.fitWindow(scale);
        }
        placeOnPixels();
    }
    window.addEventListener('resize', scaleToFit);

    const received = { wasm: 0, font: 0 };
    function showProgress() {
        const total = expected.wasm + expected.font;
        const done = received.wasm + received.font;
        const percent = total > 0 ? Math.min(100, Math.floor(100 * done / total)) : 0;
        const megabytes = (n) => (n / 1e6).toLocaleString('bg-BG', { maximumFractionDigits: 1, minimumFractionDigits: 1 });
        status.textContent = 'Зареждане на програмата: ' + percent + ' % (' +
            megabytes(done) + ' от ' + megabytes(total) + ' MB)';
    }

    // A response whose body counts its bytes as they arrive.
    function counted(response, part) {
        if (!response.ok)
            throw new Error(response.url + ': ' + response.status);
        const reader = response.body.getReader();
        const body = new ReadableStream({
            async pull(controller) {
                const { done, value } = await reader.read();
                if (done) {
                    controller.close();
                    return;
                }
                received[part] += value.byteLength;
                showProgress();
                controller.enqueue(value);
            },
        });
        return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
    }

    function scriptLoaded(src) {
        return new Promise((resolve, reject) => {
            const element = document.createElement('script');
            element.src = src;
            element.onload = resolve;
            element.onerror = () => reject(new Error(src));
            document.head.appendChild(element);
        });
    }

    async function start() {
        if (!webAssemblyAvailable()) {
            showError('Този браузър не поддържа WebAssembly, а програмата има нужда от него. ' +
                'Отворете страницата с нова версия на Chrome, Edge, Firefox или Safari.');
            return;
        }
        if ('serviceWorker' in navigator)
            navigator.serviceWorker.register('service-worker.js').catch(() => {});
        showProgress();

        const wasm = fetch(program + '.wasm')
            .then((response) => counted(response, 'wasm'))
            .then((response) => WebAssembly.compileStreaming(response));
        const font = fetch(fontFile)
            .then((response) => counted(response, 'font'))
            .then((response) => response.arrayBuffer());
        const [module, fontBytes] = await Promise.all([wasm, font, scriptLoaded(program + '.js')]);
        // For the start-up figures: what the download and compilation took.
        performance.mark('logic-functions-compiled');
        status.textContent = 'Стартиране…';

        screen.hidden = false;
        scaleToFit();
        // The fit the program starts with, read as it shows its window.
        programFit = fit();
        qt = await createQtAppInstance({
            qtContainerElements: [screen],
            qtFontDpi: 96,
            windowFit: programFit,
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(module, imports).then((instance) => done(instance, module), fail);
                return {};
            },
            preRun: [(qt) => {
                qt.FS.mkdir('/fonts');
                qt.FS.writeFile('/fonts/' + fontFile, new Uint8Array(fontBytes));
            }],
            onAbort: fail,
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
        });
        // Qt reports an abort in main() (onAbort) and still resolves.
        if (failed)
            return;
        status.hidden = true;
        scaleToFit();
        performance.mark('logic-functions-started');
    }

    function fail(error) {
        console.error(error);
        showError('Програмата не можа да се зареди (' + error + '). Заредете страницата отново.');
    }

    start().catch(fail);
})();
