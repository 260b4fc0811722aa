// The page beyond the screen, in headless Chromium: first use and the
// messages of a page that cannot run, a double-clicked index.html, size and
// zoom, themes and forced colours, layout shift, what a screen reader is
// told, scrollback and print, download and share, this visit's problems,
// offline use, and axe in every state. Screens are compared with the native
// reference as in page.test.mjs.
//
//   node --test tests/web/      (scripts/test-web builds what it needs)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';

import { referenceLine } from './cases.mjs';
import {
  axeViolations, copied, headlessTranscript, isPageFile, launchBrowser, learnerPractice, loadPage, openPage,
  pageDir, pdfTextBlocks, pooledPages, readScreen, reference, root, serve, trimRow, typeKeys, viewports, waitForState
} from './harness.mjs';

// The runs these tests type, with their native screens and transcripts.
const runs = {
  plain: { width: 80, keys: ['1\n6\n5\n'] },
  narrow: { width: 40, keys: ['1\n6\n5\n'] },
  long: { width: 40, keys: ['3/7\n-11/13\n5/17\n'] },
  wide: { width: 80, keys: ['-2.5\n1/3\n&O777\n'] },
  refusedB: { width: 80, keys: ['2\n0\n1\n'] },
  refusedA: { width: 80, keys: ['0\n5\n1\n'] },
  overflow: { width: 80, keys: ['1\n1e200\n1\n'] },
};
const names = Object.keys(runs);
const results = await reference(names.map((name) => referenceLine(runs[name])));
const want = Object.fromEntries(names.map((name, i) => [name, results[i]]));

// Every test on a pooled page ends with no console error, and leaves the
// page's emulated media as it found them.
const { server, withPage } = pooledPages(2, 4, async (tab) => {
  await tab.page.emulateMediaFeatures();
  await tab.page.emulateMediaType();
});

async function finish(tab, run, url = server.url) {
  await loadPage(tab, url, run.width);
  await typeKeys(tab, run.keys);
  await waitForState(tab.page, 'ended');
}

async function assertRows(tab, run) {
  const screen = await readScreen(tab.page);
  assert.deepEqual(screen.rows.map(trimRow), run.rows, 'rows as on the native screen');
}

const fontPx = (page) => page.evaluate(
  () => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize));

describe('first use', { concurrency: 4 }, () => {
  for (const width of [80, 40]) {
    test(`${width} columns: the line that says what to do, and the keys at a tap on it`, () => withPage(async (tab) => {
      await tab.page.setViewport({ ...viewports[width], hasTouch: width === 40, isMobile: width === 40 });
      await tab.page.goto(server.url);
      await waitForState(tab.page, 'waiting');
      const seen = await tab.page.evaluate(() => {
        const hint = document.getElementById('hint');
        const box = hint.getBoundingClientRect();
        return {
          text: hint.textContent, for: hint.htmlFor, height: box.height,
          notice: document.getElementById('notice').hidden,
        };
      });
      assert.equal(seen.text, 'Type a number and press Enter');
      assert.equal(seen.for, 'keys');
      assert.ok(seen.height >= 44, 'a tap target of at least 44 px');
      assert.equal(seen.notice, true, 'no "Loading…" once the prompt is there');
      await tab.page.evaluate(() => document.activeElement.blur());
      if (width === 40) await tab.page.tap('#hint');
      else await tab.page.click('#hint');
      assert.equal(await tab.page.evaluate(() => document.activeElement.id), 'keys');
      await typeKeys(tab, runs[width === 40 ? 'narrow' : 'plain'].keys);
      await waitForState(tab.page, 'ended');
      await assertRows(tab, want[width === 40 ? 'narrow' : 'plain']);
      assert.deepEqual(tab.errors, []);
    }));
  }

  // The page's own module script, its bytes those of a gzip file that holds
  // no WebAssembly module.
  const moduleScript = () => {
    const script = fs.readFileSync(path.join(pageDir, 'tutor-wasm.js'), 'utf8');
    return script.replace(/\('[A-Za-z0-9+/=]{64,}'\)/, "('H4sIAAAAAAACA2NILM5lZGBgYAQAn3vF2QkAAAA=')");
  };
  const cannotRun = [
    ['a browser without WebAssembly', 'This page needs WebAssembly, which this browser does not have or has turned off.',
      (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; })],
    ['a module that cannot be fetched', 'The tutor could not be loaded. Reload the page to try again.',
      (page) => block(page, (req) => (isPageFile(req, 'tutor-wasm.js') ? req.abort() : req.continue()))],
    ['a module that does not compile', 'The tutor could not be loaded. Reload the page to try again.',
      (page) => block(page, (req) => (isPageFile(req, 'tutor-wasm.js')
        ? req.respond({ contentType: 'text/javascript', body: moduleScript() })
        : req.continue()))],
  ];
  async function block(page, handler) {
    await page.setRequestInterception(true);
    page.on('request', handler);
  }
  for (const [name, message, prepare] of cannotRun) {
    test(`${name} shows a plain message`, async () => {
      const { browser, close } = await launchBrowser();
      try {
        const tab = await openPage(browser, server.url);
        await prepare(tab.page);
        await tab.page.goto(server.url);
        await waitForState(tab.page, 'failed');
        const notice = await tab.page.$eval('#notice', (el) => ({ hidden: el.hidden, text: el.textContent }));
        assert.deepEqual(notice, { hidden: false, text: message });
      } finally {
        await close();
      }
    });
  }

  test('index.html opened as a file shows the same screen', () => withPage(async (tab) => {
    const url = pathToFileURL(path.join(pageDir, 'index.html')).href;
    await finish(tab, runs.plain, url);
    await assertRows(tab, want.plain);
  }));
});

describe('readable at any size', { concurrency: 4 }, () => {
  test('browser zoom enlarges the text; the screen scrolls instead of going below 12 px', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, ['1\n6']);
    const at100 = await fontPx(tab.page);
    // 200%: half the CSS pixels, twice the device pixels per CSS pixel.
    await tab.page.setViewport({ width: 512, height: 384, deviceScaleFactor: 2 });
    await tab.page.waitForFunction((f) => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) !== f,
      {}, at100);
    const at200 = await fontPx(tab.page);
    assert.ok(at200 >= 12 && at200 * 2 > at100 * 1.25, `text grows with zoom (${at100} px, then ${at200} px at 200%)`);
    const room = await tab.page.evaluate(() => ({
      page: document.documentElement.scrollHeight > document.documentElement.clientHeight,
      view: document.getElementById('view').scrollWidth > document.getElementById('view').clientWidth,
    }));
    assert.ok(room.page || room.view, 'the page or the screen scrolls');
    await typeKeys(tab, ['\n5\n']);
    await waitForState(tab.page, 'ended');
    await assertRows(tab, want.plain);
  }));

  test('a tablet turned mid-run fits the font again', () => withPage(async (tab) => {
    const landscape = { width: 1024, height: 768, isMobile: true, hasTouch: true };
    const portrait = { width: 768, height: 1024, isMobile: true, hasTouch: true };
    await tab.page.setViewport(landscape);
    await tab.page.goto(server.url);
    await waitForState(tab.page, 'waiting');
    await typeKeys(tab, ['1\n']);
    const wide = await fontPx(tab.page);
    await tab.page.setViewport(portrait);
    await tab.page.waitForFunction((f) => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) < f,
      {}, wide);
    const box = await tab.page.$eval('#terminal', (el) => el.getBoundingClientRect().right);
    assert.ok(box <= portrait.width, 'the screen fits the turned viewport');
    await tab.page.setViewport(landscape);
    await tab.page.waitForFunction((f) => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) === f,
      {}, wide);
    await typeKeys(tab, ['6\n5\n']);
    await waitForState(tab.page, 'ended');
    await assertRows(tab, want.plain);
  }));

});

// One browser keeps one choice for all its pages: these take turns.
describe('themes', { concurrency: 1 }, () => {
  const themes = [
    ['dark system, no choice', 'dark', null, 'rgb(0, 0, 0)'],
    ['light system, no choice', 'light', null, 'rgb(255, 255, 255)'],
    ['dark system, light chosen', 'dark', 'light', 'rgb(255, 255, 255)'],
    ['light system, dark chosen', 'light', 'dark', 'rgb(0, 0, 0)'],
  ];
  for (const [name, system, chosen, background] of themes) {
    test(`theme: ${name}`, () => withPage(async (tab) => {
      await tab.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: system }]);
      await loadPage(tab, server.url, 80);
      await tab.page.evaluate(() => localStorage.removeItem('theme'));
      await loadPage(tab, server.url, 80);
      if (chosen) {
        await tab.page.click('#theme');
        await loadPage(tab, server.url, 80);  // the choice is remembered
      }
      const seen = await tab.page.evaluate(() => ({
        background: getComputedStyle(document.getElementById('screen')).backgroundColor,
        pressed: document.getElementById('theme').getAttribute('aria-pressed'),
      }));
      assert.equal(seen.background, background);
      assert.equal(seen.pressed, String(background === 'rgb(255, 255, 255)'));
      await tab.page.evaluate(() => localStorage.removeItem('theme'));
    }));
  }

});

describe('forced colours and layout shift', { concurrency: 4 }, () => {
  test('forced colours: the cursor and the controls stay visible', () => withPage(async (tab) => {
    await tab.client.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    await loadPage(tab, server.url, 80);
    const seen = await tab.page.evaluate(() => {
      const cursor = getComputedStyle(document.querySelector('#screen .cursor'));
      const button = getComputedStyle(document.getElementById('new-problem'));
      return { cursor: cursor.backgroundColor, border: button.borderTopWidth, style: button.borderTopStyle };
    });
    assert.notEqual(seen.cursor, 'rgba(0, 0, 0, 0)', 'the cursor cell has a colour');
    assert.equal(seen.border, '1px');
    assert.equal(seen.style, 'solid');
    await tab.client.send('Emulation.setEmulatedMedia', { features: [] });
  }));

  for (const width of [80, 40]) {
    test(`${width} columns: no layout shift from navigation to the end of a run`, () => withPage(async (tab) => {
      const { identifier } = await tab.page.evaluateOnNewDocument(() => {
        window.__shift = 0;
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) window.__shift += entry.value;
        }).observe({ type: 'layout-shift', buffered: true });
      });
      await tab.page.setViewport(viewports[width]);
      await tab.page.goto('about:blank');
      await tab.page.goto(server.url + '#a=3%2F7&b=-11%2F13&c=5%2F17');
      await waitForState(tab.page, 'ended');
      await tab.page.removeScriptToEvaluateOnNewDocument(identifier);
      assert.equal(await tab.page.evaluate(() => window.__shift), 0);
    }));
  }
});

describe('what a screen reader is told', { concurrency: 4 }, () => {
  // Each line of the transcript once: the prompts without what was typed
  // (the input element echoes that), no empty lines.
  function told(transcript) {
    return transcript.split('\n').map((line) => line.trim()).filter((line) => line !== '')
      .map((line) => line.replace(/^(Enter [abc]:).*$/, '$1'));
  }
  for (const name of ['plain', 'long', 'wide', 'refusedB', 'overflow']) {
    test(`${name}: every completed line once, in order`, () => withPage(async (tab) => {
      const { identifier } = await tab.page.evaluateOnNewDocument(() => {
        // Watched from the first byte of the document, not from
        // DOMContentLoaded: on a busy machine the module may be running,
        // and announcing, before the last deferred script has run.
        window.__told = [];
        new MutationObserver((records) => {
          for (const r of records) {
            if (r.target.id !== 'announce') continue;
            for (const n of r.addedNodes) window.__told.push(n.textContent);
          }
        }).observe(document, { childList: true, subtree: true });
      });
      await loadPage(tab, server.url, runs[name].width);
      await tab.page.removeScriptToEvaluateOnNewDocument(identifier);
      // Keys of a line under edit are not read out.
      const before = await tab.page.evaluate(() => window.__told.length);
      await typeKeys(tab, ['123', { key: 'Backspace' }, { key: 'Escape' }]);
      await waitForState(tab.page, 'waiting');
      assert.equal(await tab.page.evaluate(() => window.__told.length), before);
      await typeKeys(tab, runs[name].keys);
      await waitForState(tab.page, 'ended');
      assert.deepEqual(await tab.page.evaluate(() => window.__told), told(want[name].transcript));
    }));
  }
});


describe('the whole transcript', { concurrency: 4 }, () => {
  test('the rows that scrolled off stay readable above the screen', () => withPage(async (tab) => {
    await finish(tab, runs.long);
    const shown = await tab.page.evaluate(() => [...document.querySelectorAll('#scrollback > div, #screen > div')]
      .map((row) => row.textContent));
    const lines = want.long.transcript.replace(/\n$/, '').split('\n');
    assert.ok(shown.length > 25, 'rows scrolled off');
    assert.deepEqual(shown.slice(0, lines.length).map(trimRow), lines.map(trimRow));
  }));

  test('print: every transcript line, black on white, wrapped, no controls', () => withPage(async (tab) => {
    await finish(tab, runs.long);
    await tab.page.emulateMediaType('print');
    await tab.page.setViewport({ width: 400, height: 600 });
    const seen = await tab.page.evaluate(() => {
      const rows = [...document.querySelectorAll('#scrollback > div, #screen > div')];
      const printed = rows.filter((row) => getComputedStyle(row).display !== 'none');
      const style = getComputedStyle(document.getElementById('screen'));
      const controls = ['#controls', '#bar', '#panels', '#visit']
        .map((s) => getComputedStyle(document.querySelector(s)).display);
      const right = Math.max(...printed.map((row) => row.getBoundingClientRect().right));
      return {
        lines: printed.map((row) => row.textContent), color: style.color, background: style.backgroundColor,
        controls, fits: right <= document.documentElement.clientWidth,
      };
    });
    const lines = want.long.transcript.replace(/\n$/, '').split('\n');
    assert.deepEqual(seen.lines.map(trimRow), lines.map(trimRow));
    assert.equal(seen.color, 'rgb(0, 0, 0)');
    assert.equal(seen.background, 'rgb(255, 255, 255)');
    assert.deepEqual(seen.controls, ['none', 'none', 'none', 'none']);
    assert.ok(seen.fits, 'no line runs past the page');
    const printed = pdfTextBlocks(Buffer.from(await tab.page.pdf({ format: 'A4' })))
      .map((text) => text.trim()).filter((text) => text !== '');
    assert.deepEqual(printed, lines.map((line) => line.trim()).filter((line) => line !== ''),
      'the PDF holds every transcript line');
    await tab.page.evaluate(() => { window.print = () => { window.__printed = true; }; });
    await tab.page.emulateMediaType(null);
    await tab.page.click('#print');
    assert.equal(await tab.page.evaluate(() => window.__printed), true);
  }));

  test('Download saves the same bytes as Copy transcript', () => withPage(async (tab) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-download-'));
    try {
      const session = await tab.owner.browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior',
        { behavior: 'allow', downloadPath: folder, browserContextId: tab.page.browserContext().id });
      await finish(tab, runs.wide);
      await tab.page.click('#download');
      const file = path.join(folder, 'complete-the-square.txt');
      for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
      const saved = fs.readFileSync(file);
      assert.equal(saved.toString('utf8'), want.wide.transcript);
      assert.deepEqual(saved, Buffer.from(await copied(tab, '#copy-transcript'), 'utf8'));
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }));
});

describe('share and revisit', { concurrency: 4 }, () => {
  test('Share copies a link that types the problem again', () => withPage(async (tab) => {
    await finish(tab, { width: 80, keys: ['&H1F', { key: 'Backspace' }, 'F\n1/3\n-.5\n'] });
    const link = await copied(tab, '#share');
    assert.equal(link, `${server.url}#a=%26H1F&b=1%2F3&c=-.5`);
    const expected = await reference([referenceLine({ width: 80, keys: ['&H1F\n1/3\n-.5\n'] })]);
    await tab.page.goto('about:blank');
    await tab.page.goto(link);
    await waitForState(tab.page, 'ended');
    await assertRows(tab, expected[0]);
  }));

  test("this visit's problems open again from their list", () => withPage(async (tab) => {
    await finish(tab, runs.plain);
    await tab.page.click('#new-problem');
    await waitForState(tab.page, 'waiting');
    await typeKeys(tab, runs.refusedB.keys);
    await waitForState(tab.page, 'ended');
    const items = await tab.page.$$eval('#visit-list a', (links) => links.map((a) => a.textContent));
    assert.deepEqual(items, ['a = 1, b = 6, c = 5', 'a = 2, b = 0, c = 1']);
    const started = await tab.page.evaluate(() => document.body.dataset.runs);
    await tab.page.click('#visit-list li:first-child a');
    await tab.page.waitForFunction((n) => document.body.dataset.runs !== n && document.body.dataset.run === 'ended',
      { polling: 'mutation' }, started);
    await assertRows(tab, want.plain);
    assert.equal(new URL(tab.page.url()).hash, '#a=1&b=6&c=5');
    assert.deepEqual(tab.errors, []);
  }));
});

describe('offline and installable', () => {
  test('after one visit the page loads offline; a new version shows once served', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-offline-'));
    fs.cpSync(pageDir, folder, { recursive: true });
    let site = await serve(folder);
    const port = new URL(site.url).port;
    const { browser, close } = await launchBrowser();
    try {
      const tab = await openPage(browser, site.url);
      await loadPage(tab, site.url, 80);
      await tab.page.evaluate(() => navigator.serviceWorker.ready);
      const manifest = await tab.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
      assert.equal(manifest.name, 'Complete the square');
      await site.close();
      await loadPage(tab, site.url, 80);  // the server is gone
      await typeKeys(tab, runs.plain.keys);
      await waitForState(tab.page, 'ended');
      await assertRows(tab, want.plain);
      const html = path.join(folder, 'index.html');
      fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<title>Complete the square</title>',
        '<title>Complete the square, new</title>'));
      site = await serve(folder, Number(port));
      await loadPage(tab, site.url, 80);
      assert.equal(await tab.page.title(), 'Complete the square, new');
    } finally {
      await close();
      await site.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('one build at a time', () => {
  // Another build of the page in `folder`: the page's script ends by marking
  // the document, and the build's name and service worker are made again
  // by the build's own step.
  function secondBuild(folder) {
    fs.cpSync(pageDir, folder, { recursive: true });
    fs.appendFileSync(path.join(folder, 'page.js'), "document.documentElement.dataset.build = 'second';\n");
    const sources = path.join(root, 'web', 'page');
    execFileSync('python3', [path.join(root, 'web', 'stamp_build.py'), folder, path.join(sources, 'sw.js.in'),
      path.join(sources, 'index.html'), path.join(sources, 'manifest.webmanifest'),
      ...['style.css', 'icon.svg', 'page.js', 'tutor.js', 'tutor-wasm.js'].map((f) => path.join(folder, f))]);
  }
  const buildOf = (folder) => /const build = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];

  // The service worker's caches once an update it was asked for has settled
  // (installed and activated, or failed).
  async function cachesAfterUpdate(page) {
    return page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      const settled = () => !registration.installing && !registration.waiting && registration.active.state === 'activated';
      for (let i = 0; i < 200 && !settled(); i++) await new Promise((r) => setTimeout(r, 25));
      return caches.keys();
    });
  }

  test("a page is made of one build's files: the cache's or the network's, never both", async () => {
    const base = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-builds-'));
    const first = path.join(base, 'first');
    const second = path.join(base, 'second');
    const halfway = path.join(base, 'halfway');    // the new index.html and sw.js, the old files
    const indexOnly = path.join(base, 'index-only');  // the new index.html and sw.js, no other file
    fs.cpSync(pageDir, first, { recursive: true });
    secondBuild(second);
    fs.cpSync(first, halfway, { recursive: true });
    fs.mkdirSync(indexOnly);
    for (const name of ['index.html', 'sw.js']) {
      fs.copyFileSync(path.join(second, name), path.join(halfway, name));
      fs.copyFileSync(path.join(second, name), path.join(indexOnly, name));
    }
    const [one, two] = [buildOf(first), buildOf(second)];
    assert.notEqual(one, two, 'another page.js, another build');
    let site = await serve(first);
    const port = Number(new URL(site.url).port);
    const at = async (folder) => {
      await site?.close();
      site = folder ? await serve(folder, port) : null;
    };
    const { browser, close } = await launchBrowser();
    try {
      const tab = await openPage(browser, site.url);
      await loadPage(tab, site.url, 80);
      await tab.page.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(await cachesAfterUpdate(tab.page), [`complete-the-square-${one}`]);

      // The new build's index.html, and its files gone from the network:
      // none of them comes from the first build's cache, so its script
      // never runs.
      await at(indexOnly);
      await tab.page.goto(site.url, { waitUntil: 'load' });
      assert.equal(await tab.page.evaluate(() => document.body.dataset.run ?? 'none'), 'none');
      assert.deepEqual(await cachesAfterUpdate(tab.page), [`complete-the-square-${one}`], 'no install without the files');
      tab.errors.length = 0;

      // A server halfway through an update: the new worker's install finds
      // files of the other build and fails; the first build stays.
      await at(halfway);
      await loadPage(tab, site.url, 80);
      assert.deepEqual(await cachesAfterUpdate(tab.page), [`complete-the-square-${one}`], 'no install of a mixed build');

      // The whole new build: it is shown at once, and replaces the first in
      // the cache.
      await at(second);
      await loadPage(tab, site.url, 80);
      assert.equal(await tab.page.evaluate(() => document.documentElement.dataset.build), 'second');
      assert.deepEqual(await cachesAfterUpdate(tab.page), [`complete-the-square-${two}`]);

      // Offline: every file from the cache of the new build.
      await at(null);
      await loadPage(tab, `http://127.0.0.1:${port}/`, 80);
      assert.equal(await tab.page.evaluate(() => document.documentElement.dataset.build), 'second');
      const files = await tab.page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
        .filter((url) => /\.(js|css|svg|webmanifest)\?/.test(url)));
      assert.ok(files.length >= 4 && files.every((url) => url.endsWith(`?v=${two}`)), files.join(' '));
      await typeKeys(tab, runs.plain.keys);
      await waitForState(tab.page, 'ended');
      await assertRows(tab, want.plain);
      assert.deepEqual(tab.errors, []);
    } finally {
      await close();
      await site?.close();
      fs.rmSync(base, { recursive: true, force: true });
    }
  });
});

describe('axe finds nothing in any state', { concurrency: 4 }, () => {
  const states = [
    ['start', 80, []],
    ['mid-entry', 80, ['1\n-4.5']],
    ['DONE', 80, runs.plain.keys],
    ['b=0 refused', 80, runs.refusedB.keys],
    ['a=0 refused', 80, runs.refusedA.keys],
    ['overflow refused', 80, runs.overflow.keys],
    ['panels open', 80, runs.plain.keys, true],
    ['phone, DONE', 40, runs.long.keys],
    ['phone, panels open', 40, runs.narrow.keys, true],
    ['try flow, at a step', 80, ['#try', '1\n6\n5\n']],
    ['practice, at its first prompt', 80, ['#practice']],
  ];
  for (const theme of ['dark', 'light']) {
    for (const [name, width, keys, open] of states) {
      test(`${theme}, ${name}`, () => withPage(async (tab) => {
        await tab.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
        await loadPage(tab, server.url, width);
        // '#try' or '#practice' first: that flow, from New problem.
        const flow = keys[0]?.startsWith('#') ? keys[0].slice(1) : null;
        if (flow) {
          await tab.page.click(`input[name="flow"][value="${flow}"]`);
          await tab.page.click('#new-problem');
          await waitForState(tab.page, 'waiting');
        }
        const typed = flow ? keys.slice(1) : keys;
        await typeKeys(tab, typed);
        await waitForState(tab.page, typed.join('').split('\n').length > 3 && !flow ? 'ended' : 'waiting');
        if (open) {
          for (const summary of await tab.page.$$('#panels summary')) await summary.click();
        }
        assert.deepEqual(await axeViolations(tab.page), []);
      }));
    }
  }
});

describe('the panels beside the screen', { concurrency: 4 }, () => {
  // Each problem's panels against the program's --exact and --json runs.
  const problems = [
    ['rational roots', '3\n-5\n2\n'],
    ['roots with a square root', '1\n2\n-1\n'],
    ['a fraction of a square root', '4\n2\n-1\n'],
    ['no real roots', '1\n.5\n5\n'],
    ['a double root', '1\n2\n1\n'],
    ['opening downward', '-2\n4\n1\n'],
    ['b=0 refused', '2\n0\n1\n'],
  ];
  for (const [name, input] of problems) {
    test(name, () => withPage(async (tab) => {
      const exactRun = (await headlessTranscript(input, ['--exact'])).transcript.replace(/\n$/, '').split('\n');
      const json = JSON.parse((await headlessTranscript(input, ['--json'])).transcript);
      await finish(tab, { width: 80, keys: [input] });
      for (const summary of await tab.page.$$('#panels summary')) {
        await summary.focus();
        await tab.page.keyboard.press('Enter');  // opened from the keyboard
      }
      const seen = await tab.page.evaluate(() => ({
        open: [...document.querySelectorAll('#panels details')].map((d) => d.open),
        exact: document.querySelector('#exact-body').innerText,
        view: document.querySelector('#exact-body pre')?.textContent ?? null,
        title: document.querySelector('#graph-body svg title')?.textContent ?? null,
        desc: document.querySelector('#graph-body svg desc')?.textContent ?? null,
        labels: [...document.querySelectorAll('#graph-body svg text')].map((t) => [t.dataset.mark, t.textContent]),
        dots: [...document.querySelectorAll('#graph-body svg circle')].map((c) => [Number(c.getAttribute('cx')),
          Number(c.getAttribute('cy')), c.dataset.mark]),
      }));
      assert.deepEqual(seen.open, [true, true]);
      if (!json.exact) {
        assert.equal(seen.view, null);
        assert.equal(seen.title, null);
        assert.match(seen.exact, /no completed square/);
        return;
      }
      const from = exactRun.indexOf('Exactly:');
      assert.ok(from > 0);
      assert.equal(seen.view, exactRun.slice(from).map(trimRow).join('\n'), 'the exact view of --exact');
      const e = json.exact;
      const vertex = `(${e.vertex[0]}, ${e.vertex[1]})`;
      assert.match(seen.title, /^Graph of f\(x\) = /);
      assert.ok(seen.desc.includes(`vertex ${vertex}`) && seen.desc.includes(`axis x = ${e.vertex[0]}`), seen.desc);
      assert.ok(seen.desc.includes(e.opens === 'up' ? 'upward' : 'downward'));
      assert.deepEqual(seen.labels.filter(([mark]) => mark === 'vertex').map(([, t]) => t), [`vertex ${vertex}`]);
      assert.deepEqual(seen.labels.filter(([mark]) => mark === 'axis').map(([, t]) => t), [`x = ${e.vertex[0]}`]);
      // The roots as the exact view says them.
      const roots = seen.labels.filter(([mark]) => mark === 'root').map(([, t]) => t.replace(/^x = /, ''));
      assert.equal(roots.length, e.roots.length);
      const said = exactRun.find((line) => /^(Roots?:|No real roots)/.test(line));
      if (roots.length === 2 && e.roots[0].irrational) {
        assert.equal(said, `Roots: x = ${roots[0].replace(' - ', ' ± ')}`);
      } else if (roots.length === 2) {
        assert.equal(said, `Roots: x = ${roots[0]} and x = ${roots[1]}`);
      } else if (roots.length === 1) {
        assert.equal(said, `Root: x = ${roots[0]} (double)`);
      }
      for (const [x, y] of seen.dots) assert.ok(x >= 0 && x <= 480 && y >= 0 && y <= 300, `a mark in view: ${x}, ${y}`);
      assert.equal(seen.dots.filter(([, , mark]) => mark !== 'intercept').length, 1 + e.roots.length);
    }));
  }
});

describe('the try flow', { concurrency: 4 }, () => {
  // The lines, then the learner's answers: right ones, a hint asked for, a
  // wrong sign and a wrong value, fractions; and a refusal, which asks for
  // no step. The page's transcript must be the program's --try transcript.
  const tries = [
    ['every step right', 80, '1\n6\n5\n9\n-9\n-4\n(x + 3)^2 - 4\n'],
    ['a hint, a wrong sign, a wrong value', 80, '2\n4\n1\n2\n?\n1\n-1\n0\n1\n-2\n-1\n2(x + 1)^2 - 1\n'],
    ['fractions', 40, '3/4\n-5\n2\n-20/3\n100/9\n-25/3\n-19/3\n3/4(x - 10/3)^2 - 19/3\n'],
    ['b=0 refused', 80, '2\n0\n1\n'],
  ];
  for (const [name, width, input] of tries) {
    test(`${width} columns: ${name}`, () => withPage(async (tab) => {
      const [want] = await reference([referenceLine({ width, keys: [input] })], ['--try']);
      if (width === 80) {
        // The reference is the program itself.
        assert.equal((await headlessTranscript(input, ['--try'])).transcript, want.transcript);
      }
      await loadPage(tab, server.url, width);
      await tab.page.click('input[name="flow"][value="try"]');
      await tab.page.click('#new-problem');
      await waitForState(tab.page, 'waiting');
      await typeKeys(tab, [input]);
      await waitForState(tab.page, 'ended');
      await assertRows(tab, want);
      assert.equal(await copied(tab, '#copy-transcript'), want.transcript, 'the --try transcript, byte for byte');
      assert.match(await copied(tab, '#share'), /&flow=try$/);
    }));
  }

  test('a link with flow=try types the problem and waits for the first step', () => withPage(async (tab) => {
    await tab.page.setViewport(viewports[80]);
    await tab.page.goto('about:blank');
    await tab.page.goto(`${server.url}#a=1&b=6&c=5&flow=try`);
    await waitForState(tab.page, 'waiting');
    await tab.page.waitForFunction(() => document.getElementById('screen').textContent.includes('What number do you add and subtract? '),
      { polling: 'mutation' });
    assert.equal(await tab.page.$eval('input[name="flow"][value="try"]', (el) => el.checked), true);
    await typeKeys(tab, ['9\n-9\n-4\n(x + 3)^2 - 4\n']);
    await waitForState(tab.page, 'ended');
    const native = await headlessTranscript('1\n6\n5\n9\n-9\n-4\n(x + 3)^2 - 4\n', ['--try']);
    assert.equal(await copied(tab, '#copy-transcript'), native.transcript);
    const items = await tab.page.$$eval('#visit-list a', (links) => links.map((a) => a.textContent));
    assert.deepEqual(items.slice(-1), ['a = 1, b = 6, c = 5 (tried)']);
  }));
});

describe('practice', { concurrency: 4 }, () => {
  // Problems from a seed: the worked first one, then a step of the next
  // one, q to stop; the screen and the transcript as the practice reference
  // from the same seed, a new learner's first practice, as the page keeps
  // the progress from the first problem on (at 80 columns the program's own
  // --practice --learner you run with a new store).
  const sessions = [
    ['the first problem, then stop', 80, 7, 'q\n'],
    ['into the second problem', 80, 12345, '\nq\n'],
    ['the first problem, then stop', 40, 7, 'q\n'],
  ];
  for (const [name, width, seed, input] of sessions) {
    test(`${width} columns, seed ${seed}: ${name}`, () => withPage(async (tab) => {
      const [want] = await reference([referenceLine({ width, keys: [input] })],
        ['--practice', String(seed), '--learner']);
      if (width === 80) {
        const [own] = await learnerPractice([[seed, input]]);
        assert.equal(own, want.transcript, 'the reference is the program itself');
      }
      await tab.page.setViewport(viewports[width]);
      await tab.page.goto('about:blank');
      await tab.page.goto(`${server.url}#flow=practice&seed=${seed}`);
      await waitForState(tab.page, 'waiting');
      assert.equal(await tab.page.$eval('input[name="flow"][value="practice"]', (el) => el.checked), true);
      await typeKeys(tab, [input]);
      await waitForState(tab.page, 'ended');
      await assertRows(tab, want);
      assert.equal(await copied(tab, '#copy-transcript'), want.transcript);
      assert.equal(await copied(tab, '#share'), `${server.url}#flow=practice&seed=${seed}`);
    }));
  }

  test('New problem in practice takes a new seed', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await tab.page.click('input[name="flow"][value="practice"]');
    await tab.page.click('#new-problem');
    await waitForState(tab.page, 'waiting');
    const seedShown = await tab.page.evaluate(() => /Seed: (\d+)/.exec(document.getElementById('screen').textContent)?.[1]);
    assert.match(seedShown, /^\d+$/);
    await typeKeys(tab, ['q\n']);
    await waitForState(tab.page, 'ended');
    const [want] = await reference([referenceLine({ width: 80, keys: ['q\n'] })], ['--practice', seedShown, '--learner']);
    await assertRows(tab, want);
    const items = await tab.page.$$eval('#visit-list a', (links) => links.map((a) => a.textContent));
    assert.deepEqual(items.slice(-1), [`Practice, seed ${seedShown}`]);
  }));
});
