// The first screen that index.html holds (written at build time from the
// tutor's own first run): before the module has loaded the page shows it
// at the width it chooses, and the module's first screen is the same rows,
// cursor and layout, at 80 and at 40 columns, served or opened as a file.
//
//   node --test tests/web/      (scripts/test-web builds what it needs)
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';

import { referenceLine } from './cases.mjs';
import { isPageFile, pageDir, pooledPages, reference, trimRow, viewports, waitForState } from './harness.mjs';

const { server, withPage } = pooledPages(1, 4);

// The native screen at the first key wait: a run given no keys.
const native = Object.fromEntries((await reference([80, 40].map((width) => referenceLine({ width, keys: [] }))))
  .map((result, i) => [[80, 40][i], result]));

// The screen's rows and cursor, and where each row and the cursor are.
function screenNow(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return [r.x, r.y, r.width, r.height];
    };
    const mark = screen.querySelector('.cursor');
    let cursor = null;
    if (mark) {
      let col = 1;
      for (let node = mark.previousSibling; node; node = node.previousSibling) col += node.textContent.length;
      cursor = [[...screen.children].indexOf(mark.parentElement) + 1, col];
    }
    return {
      rows: [...screen.children].map((row) => row.textContent),
      cursor,
      boxes: [box(document.getElementById('view')), ...[...screen.children].map(box), mark && box(mark)],
      font: getComputedStyle(screen).fontSize,
      shift: window.__shift,
    };
  });
}

// Layout shifts from the document's start.
function countShifts() {
  window.__shift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__shift += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
}

// The screen while the module's bytes are held back (after a frame has
// been painted), and once the module's first run waits for a key.
async function heldLoad(tab, url, width) {
  const { page } = tab;
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const hold = (req) => {
    if (isPageFile(req, 'tutor-wasm.js')) held.then(() => req.continue());
    else req.continue();
  };
  const { identifier } = await page.evaluateOnNewDocument(countShifts);
  // A service worker of an earlier visit would answer for the network.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', hold);
  try {
    await page.setViewport(viewports[width]);
    await page.goto('about:blank');
    const loaded = page.goto(url);
    await waitForState(page, 'loading');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    const before = await screenNow(page);
    release();
    await loaded;
    await waitForState(page, 'waiting');
    return { before, after: await screenNow(page) };
  } finally {
    release();
    page.off('request', hold);
    await page.setRequestInterception(false);
    await page.setBypassServiceWorker(false);
    await page.removeScriptToEvaluateOnNewDocument(identifier);
  }
}

describe('the first screen', { concurrency: 4 }, () => {
  for (const width of [80, 40]) {
    test(`${width} columns: the rows shown before the module loads are the module's first screen`, () => withPage(async (tab) => {
      const { before, after } = await heldLoad(tab, server.url, width);
      assert.ok(before.rows.every((row) => [...row].length === width), `rows of ${width} cells`);
      assert.deepEqual(before.rows.map(trimRow), native[width].rows, 'the rows of the native first screen');
      assert.deepEqual(before.cursor, native[width].cursor.slice(0, 2), 'the cursor where the terminal shows it');
      assert.deepEqual(after.rows, before.rows, 'the module draws the same rows');
      assert.deepEqual(after.cursor, before.cursor);
      assert.equal(after.font, before.font);
      assert.deepEqual(after.boxes, before.boxes, 'the view, each row and the cursor stay where they were');
      assert.equal(after.shift, 0, 'no layout shift');
      assert.equal(await tab.page.$('template[id^="first-screen-"]'), null, 'the other width\'s rows are gone');
    }));
  }

  test('index.html opened as a file shows the same first screen', () => withPage(async (tab) => {
    await tab.page.setViewport(viewports[80]);
    await tab.page.goto(pathToFileURL(path.join(pageDir, 'index.html')).href);
    await waitForState(tab.page, 'waiting');
    const seen = await screenNow(tab.page);
    assert.deepEqual(seen.rows.map(trimRow), native[80].rows);
    assert.deepEqual(seen.cursor, native[80].cursor.slice(0, 2));
  }));

  // Its keys are typed at the run's start, so the first screen is never
  // what it shows: the screen is blank until the module draws.
  test('a link\'s problem starts on a blank screen', () => withPage(async (tab) => {
    const { before } = await heldLoad(tab, `${server.url}#a=1&b=6&c=5&flow=try`, 80);
    assert.ok(before.rows.every((row) => row === ' '.repeat(80)), before.rows.join('\n'));
    assert.equal(before.cursor, null);
  }));
});
