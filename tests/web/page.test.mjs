// The web page in headless Chromium, against the native program.
//
// For every case of cases.mjs the page is loaded at a viewport that gives
// its width, the keys are sent as browser events, and the page's screen,
// read as rows of text, must equal the native headless screen for the same
// keys (as a terminal sends them), row for row; where the run ends, the
// transcript that "Copy transcript" puts on the clipboard must equal the
// native headless transcript byte for byte, and where the keys are plain
// piped input, that is the program's own output under `setsid -w`.
//
//   node --test tests/web/      (scripts/test-web builds what it needs)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import { describe, test } from 'node:test';

import { buildCases, pipedInput, referenceLine } from './cases.mjs';
import {
  headlessTranscript, isPageFile, loadPage, pageDir, pooledPages, readScreen, reference, referenceGlyphs,
  trimRow, typeKeys, viewports, waitForState,
} from './harness.mjs';

const glyphs = await referenceGlyphs();
const cases = buildCases(glyphs);
const expected = await reference(cases.map(referenceLine));

const browsers = Math.max(1, Math.min(4, Math.floor(os.availableParallelism() / 3)));
const pagesEach = 4;

// Every test ends with no console error: no script error and no violation
// of the page's content security policy.
const { server, withPage } = pooledPages(browsers, pagesEach);

// The clipboard is one per browser: copies take turns, each with its page in
// front, so that the real click on the control is not held back as a click
// on a background tab is.
function copiedTranscript(tab) {
  return tab.owner.clipboard.run(async () => {
    await tab.page.bringToFront();
    await tab.page.evaluate(() => navigator.clipboard.writeText(''));
    await tab.page.click('#copy-transcript');
    await tab.page.waitForFunction(
      () => document.getElementById('status').textContent !== '', { timeout: 5000, polling: 'mutation' });
    return tab.page.evaluate(() => navigator.clipboard.readText());
  });
}

function assertScreen(screen, want, width) {
  assert.equal(screen.rows.length, 25, 'the screen has 25 rows');
  screen.rows.forEach((row, i) => {
    assert.equal([...row].length, width, `row ${i + 1} holds ${width} cells`);
  });
  assert.deepEqual(screen.rows.map(trimRow), want.rows, 'rows as on the native screen');
}

async function checkCase(tab, testCase, want) {
  await loadPage(tab, server.url, testCase.width);
  await typeKeys(tab, testCase.keys);
  await waitForState(tab.page, testCase.ends ? 'ended' : 'waiting');
  const screen = await readScreen(tab.page);
  assertScreen(screen, want, testCase.width);
  const [row, col, visible] = want.cursor;
  if (testCase.ends) {
    assert.equal(want.status, 0, 'the native run ends normally');
    // Once the run is over the cursor shows below the transcript.
    assert.deepEqual(screen.cursor, [row, col], 'cursor where the terminal leaves it');
    assert.equal(await copiedTranscript(tab), want.transcript, 'copied transcript');
  } else {
    assert.ok(visible, 'the native line editor shows the cursor');
    assert.deepEqual(screen.cursor, [row, col], 'cursor where the terminal shows it');
  }
  assert.deepEqual(tab.errors, [], 'no script errors');
}

describe('the page shows what the headless program shows', { concurrency: browsers * pagesEach }, () => {
  cases.forEach((testCase, i) => {
    test(testCase.name, { timeout: 60000 }, () => withPage((tab) => checkCase(tab, testCase, expected[i])));
  });
});

describe('the reference is the program itself', { concurrency: 8 }, () => {
  cases.forEach((testCase, i) => {
    const input = pipedInput(testCase);
    if (input === null) return;
    test(`piped: ${testCase.name}`, async () => {
      const { code, transcript } = await headlessTranscript(input);
      assert.equal(code, 0);
      assert.equal(transcript, expected[i].transcript);
    });
  });
});

describe('runs and controls', { concurrency: 4 }, () => {
  const plain = ['1\n6\n5\n'];
  const [want] = [expected[cases.findIndex((c) => c.width === 80 && c.keys[0] === '1\n6\n5\n')]];

  test('New problem during a run starts afresh', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, ['7\n-3']);
    await waitForState(tab.page, 'waiting');
    await tab.page.click('#new-problem');
    await waitForState(tab.page, 'waiting');
    await typeKeys(tab, plain);
    await waitForState(tab.page, 'ended');
    assertScreen(await readScreen(tab.page), want, 80);
    assert.equal(await copiedTranscript(tab), want.transcript);
  }));

  test('New problem after a run, twice in a row', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, ['2\n0\n1\n']);
    await waitForState(tab.page, 'ended');
    await tab.page.click('#new-problem');
    await tab.page.click('#new-problem');
    await waitForState(tab.page, 'waiting');
    // The keys go to the screen again after the clicks.
    await typeKeys(tab, plain);
    await waitForState(tab.page, 'ended');
    assertScreen(await readScreen(tab.page), want, 80);
    assert.deepEqual(tab.errors, []);
  }));

  test('keys typed while the module loads are kept in order', () => withPage(async (tab) => {
    // The module's file is held back until the keys are typed.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const hold = (req) => {
      if (isPageFile(req, 'tutor-wasm.js')) held.then(() => req.continue());
      else req.continue();
    };
    // A service worker of an earlier visit would answer for the network.
    await tab.page.setBypassServiceWorker(true);
    await tab.page.setRequestInterception(true);
    tab.page.on('request', hold);
    try {
      await tab.page.setViewport(viewports[80]);
      const loaded = tab.page.goto(server.url);
      await waitForState(tab.page, 'loading');
      assert.equal(await tab.page.$eval('#notice', (el) => el.hidden ? '' : el.textContent), 'Loading…');
      await typeKeys(tab, plain);
      release();
      await loaded;
      await waitForState(tab.page, 'ended');
    } finally {
      tab.page.off('request', hold);
      await tab.page.setRequestInterception(false);
      await tab.page.setBypassServiceWorker(false);
    }
    assertScreen(await readScreen(tab.page), want, 80);
  }));

  test('keys after the end change nothing', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, plain);
    await waitForState(tab.page, 'ended');
    await typeKeys(tab, ['99\n', { key: 'Backspace' }]);
    assertScreen(await readScreen(tab.page), want, 80);
  }));

  test('a resize scales the font and keeps the columns', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, ['1\n6']);
    const fontAt = () => tab.page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize));
    const wide = await fontAt();
    await tab.page.setViewport(viewports[40]);
    await tab.page.waitForFunction((w) => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) < w, {}, wide);
    const screen = await readScreen(tab.page);
    screen.rows.forEach((row) => assert.equal([...row].length, 80));
    const box = await tab.page.$eval('#terminal', (el) => el.getBoundingClientRect().width);
    assert.ok(box <= viewports[40].width, 'the screen fits the narrow viewport');
    await typeKeys(tab, ['\n5\n']);
    await waitForState(tab.page, 'ended');
    assertScreen(await readScreen(tab.page), want, 80);
  }));

  test('a new problem takes the width the viewport has then', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, plain);
    await waitForState(tab.page, 'ended');
    await tab.page.setViewport(viewports[40]);
    await tab.page.click('#new-problem');
    await waitForState(tab.page, 'waiting');
    await typeKeys(tab, plain);
    await waitForState(tab.page, 'ended');
    const narrow = expected[cases.findIndex((c) => c.width === 40 && c.keys[0] === '1\n6\n5\n')];
    assertScreen(await readScreen(tab.page), narrow, 40);
    assert.equal(await copiedTranscript(tab), narrow.transcript);
  }));

  test('the page fetches nothing but its own files', () => withPage(async (tab) => {
    const requested = [];
    const listener = (req) => requested.push(req.url());
    tab.page.on('request', listener);
    await loadPage(tab, server.url, 80);
    await typeKeys(tab, plain);
    await waitForState(tab.page, 'ended');
    tab.page.off('request', listener);
    const own = new Set(['/', ...fs.readdirSync(pageDir).map((name) => `/${name}`)]);
    assert.ok(requested.every((u) => u.startsWith(server.url) && own.has(new URL(u).pathname)),
      requested.join(' '));
  }));

  test('the keys go to a focused input element, with a label', () => withPage(async (tab) => {
    await loadPage(tab, server.url, 40);
    const focus = await tab.page.evaluate(() => ({
      id: document.activeElement.id,
      label: document.activeElement.getAttribute('aria-label'),
    }));
    assert.equal(focus.id, 'keys');
    assert.ok(focus.label.length > 0);
  }));
});
