// The page's layout in headless Chromium: phones turned sideways have the
// lesson beside the screen, the screen folds away and comes back, nothing
// shifts in any state (layout-shift entries over runs, refusals, the
// lesson, the sliders, the theme, the fold and resizes), and every state
// reflows at 320 CSS px and 400% zoom without sideways scrolling.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { referenceLine } from './cases.mjs';
import { pooledPages, readScreen, reference, trimRow, typeKeys, waitForState } from './harness.mjs';

const { server, withPage } = pooledPages(2, 3, async (tab) => {
  await tab.page.emulateMediaFeatures();
});

// The viewport set on a blank page first: a change of touch or mobile
// emulation reloads the page it is set on.
async function open(tab, viewport) {
  await tab.page.goto('about:blank');
  await tab.page.setViewport(viewport);
  await tab.page.goto(server.url);
  await waitForState(tab.page, 'waiting');
}

async function run(tab, keys) {
  await typeKeys(tab, [keys]);
  await waitForState(tab.page, 'ended');
}

const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// Where the parts of the page are, in CSS pixels of the viewport.
function boxes(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const el = document.getElementById(id);
      const r = el.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, shown: getComputedStyle(el).display !== 'none' };
    };
    const fold = document.getElementById('fold');
    return {
      terminal: box('terminal'), lesson: box('lesson'), fold: box('fold'),
      folded: fold.getAttribute('aria-expanded') === 'false',
      foldSays: [...fold.querySelectorAll('.fold-word > span')].find((s) => getComputedStyle(s).visibility === 'visible')
        .textContent,
      width: document.documentElement.clientWidth,
      height: window.innerHeight,
      sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    };
  });
}

// The native screen of the problem the phones work, at 40 columns.
const [narrow] = await reference([referenceLine({ width: 40, keys: ['3\n-5\n2\n'] })]);

describe('phones', { concurrency: 3 }, () => {
  for (const [width, height] of [[844, 390], [915, 412]]) {
    test(`${width}x${height} sideways: the lesson beside the screen, in view; the screen folds away`, () => withPage(async (tab) => {
      await open(tab, { width, height, isMobile: true, hasTouch: true });
      await run(tab, '3\n-5\n2\n');
      // The screen takes its 40 columns, the lesson the rest of the width.
      assert.deepEqual((await readScreen(tab.page)).rows.map(trimRow), narrow.rows, 'the native 40-column screen');
      const seen = await boxes(tab.page);
      assert.equal(seen.sideways, 0, 'no sideways scroll');
      assert.ok(seen.lesson.left >= seen.terminal.right && Math.abs(seen.lesson.top - seen.terminal.top) < 1,
        `beside the screen: ${JSON.stringify(seen)}`);
      assert.ok(seen.lesson.right <= seen.width && seen.lesson.right - seen.lesson.left >= seen.width / 2,
        `the lesson has the rest of the width: ${JSON.stringify(seen.lesson)}`);
      // Scrolled past the screen and its controls, the lesson stays whole in view.
      await tab.page.evaluate(() => window.scrollTo(0, 400));
      await frames(tab.page);
      const scrolled = (await boxes(tab.page)).lesson;
      assert.ok(scrolled.top >= 0 && scrolled.bottom <= seen.height, `in view: ${JSON.stringify(scrolled)}`);
      await tab.page.evaluate(() => window.scrollTo(0, 0));

      await tab.page.tap('#fold');
      const folded = await boxes(tab.page);
      assert.equal(folded.terminal.shown, false, 'the screen folded away');
      assert.deepEqual([folded.folded, folded.foldSays], [true, 'Show']);
      assert.equal(folded.fold.right - folded.fold.left, seen.fold.right - seen.fold.left, 'the control keeps its width');
      assert.ok(folded.lesson.shown && folded.lesson.right <= folded.width && folded.sideways === 0);
      await tab.page.tap('#fold');
      const back = await boxes(tab.page);
      assert.deepEqual([back.terminal, back.lesson, back.folded, back.foldSays],
        [seen.terminal, seen.lesson, false, 'Hide'], 'as it was');
    }));
  }

  test('upright: the folded screen leaves the lesson and the entry, and the run goes on', () => withPage(async (tab) => {
    await open(tab, { width: 390, height: 844, isMobile: true, hasTouch: true });
    const unfolded = await boxes(tab.page);
    await tab.page.tap('#fold');
    const folded = await boxes(tab.page);
    assert.equal(folded.terminal.shown, false);
    assert.ok(folded.lesson.top < unfolded.lesson.top - 300, 'the lesson moves up in the place of the screen');
    await tab.page.type('#whole', '3x^2 - 5x + 2');
    await tab.page.tap('#entry button');
    await waitForState(tab.page, 'ended');
    assert.ok(await tab.page.$$eval('#lesson-body .lesson-line', (lines) => lines.length) > 5, 'the lesson filled');
    await tab.page.tap('#fold');
    assert.equal((await boxes(tab.page)).terminal.shown, true);
    assert.deepEqual((await readScreen(tab.page)).rows.map(trimRow), narrow.rows, 'the run on the screen');
  }));

  test('a wide window offers no fold: the screen stays', () => withPage(async (tab) => {
    await open(tab, { width: 1280, height: 800 });
    const seen = await boxes(tab.page);
    assert.equal(seen.fold.shown, false);
    assert.equal(seen.terminal.shown, true);
  }));
});

describe('no layout shift in any state', { concurrency: 3 }, () => {
  // Every layout-shift entry, noted with the step the page was at.
  // A resize lays the page out anew: a shift in the frames of a resize
  // (within 250 ms of its event) is the new layout, as one that follows
  // the learner's own input is.
  function watchShifts() {
    window.__step = 'load';
    window.__shifts = [];
    let resized = -Infinity;
    window.addEventListener('resize', () => { resized = performance.now(); });
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        window.__shifts.push({
          step: window.__step, value: e.value, input: e.hadRecentInput || e.startTime - resized < 250,
          sources: e.sources.map((s) => s.node?.id || s.node?.className || s.node?.nodeName || '?').join(' '),
        });
      }
    }).observe({ type: 'layout-shift', buffered: true });
  }
  const step = (tab, name) => tab.page.evaluate((n) => { window.__step = n; }, name);
  const slide = (tab, name, value) => tab.page.$eval(`.explore input[name="${name}"]`, (el, v) => {
    el.value = v;
    el.dispatchEvent(new Event('input'));
  }, value);

  const screens = [
    ['desktop', { width: 1280, height: 800 }, { width: 1024, height: 768 }],
    ['phone', { width: 390, height: 844 }, { width: 844, height: 390 }],
    ['phone sideways', { width: 844, height: 390 }, { width: 390, height: 844 }],
  ];
  for (const [name, viewport, turned] of screens) {
    test(`${name}: a run, refusals, the lesson, the sliders, the theme, the fold, resizes`, () => withPage(async (tab) => {
      const { identifier } = await tab.page.evaluateOnNewDocument(watchShifts);
      try {
        await open(tab, viewport);
        await step(tab, 'a run and its lesson');
        await run(tab, '3\n-5\n2\n');
        for (const [refusal, keys] of [['b = 0', '2\n0\n1\n'], ['a = 0', '0\n5\n1\n']]) {
          await step(tab, `the refusal of ${refusal}`);
          await tab.page.click('#new-problem');
          await waitForState(tab.page, 'waiting');
          await run(tab, keys);
        }
        await step(tab, 'the try flow');
        await tab.page.click('input[name="flow"][value="try"]');
        await tab.page.click('#new-problem');
        await waitForState(tab.page, 'waiting');
        await typeKeys(tab, ['1\n6\n5\n9\n']);
        await waitForState(tab.page, 'waiting');
        await tab.page.click('input[name="flow"][value="show"]');
        await tab.page.click('#new-problem');
        await waitForState(tab.page, 'waiting');
        await run(tab, '1\n6\n5\n');
        await step(tab, 'the sliders');
        await tab.page.focus('.explore input[name="a"]');
        for (let i = 0; i < 3; i++) await tab.page.keyboard.press('ArrowRight');
        await slide(tab, 'c', '-8');
        await slide(tab, 'a', '0');
        await slide(tab, 'a', '-3');
        await slide(tab, 'b', '0');
        await frames(tab.page);
        await step(tab, 'the theme');
        await tab.page.click('#theme');
        await tab.page.click('#theme');
        await tab.page.evaluate(() => localStorage.removeItem('theme'));
        await frames(tab.page);
        assert.deepEqual(await tab.page.evaluate(() => window.__shifts), [], 'no shift at all, input or not');
        // The fold moves what was below the screen, at the learner's tap;
        // a resize lays out everything anew. Nothing else may move.
        if (viewport.width < 1200) {
          await step(tab, 'the fold');
          await tab.page.click('#fold');
          await frames(tab.page);
          await tab.page.click('#fold');
        }
        await step(tab, 'resizes');
        for (const size of [turned, viewport]) {
          await tab.page.setViewport(size);
          await frames(tab.page);
        }
        await new Promise((resolve) => setTimeout(resolve, 600));
        await frames(tab.page);
        const unexplained = (await tab.page.evaluate(() => window.__shifts)).filter((s) => !s.input);
        assert.deepEqual(unexplained, [], 'no shift but those of the tap and the resizes');
      } finally {
        await tab.page.removeScriptToEvaluateOnNewDocument(identifier);
      }
    }));
  }
});

describe('reflow in every state', { concurrency: 3 }, () => {
  // 320 CSS px: a phone, and 1280 px at 400% zoom.
  const sizes = [
    ['320 px', { width: 320, height: 640 }],
    ['400% zoom', { width: 320, height: 200, deviceScaleFactor: 4 }],
  ];
  // Each state from the page as loaded.
  const states = [
    ['the first prompt', async () => {}],
    ['a lesson with the panels open', async (tab) => {
      await run(tab, '4\n2\n-1\n');
      await tab.page.$$eval('#panels details', (all) => all.forEach((d) => { d.open = true; }));
    }],
    ['a refusal', (tab) => run(tab, '0\n5\n1\n')],
    ['the try flow at a step', async (tab) => {
      await tab.page.click('input[name="flow"][value="try"]');
      await tab.page.click('#new-problem');
      await waitForState(tab.page, 'waiting');
      await typeKeys(tab, ['3/4\n-5\n2\n']);
      await waitForState(tab.page, 'waiting');
    }],
    ['the screen folded, an entry refused', async (tab) => {
      await tab.page.click('#fold');
      await tab.page.type('#whole', '1,5x^2 + abc');
      await tab.page.click('#entry button');
      await tab.page.waitForFunction(() => document.getElementById('entry-status').textContent !== '');
    }],
  ];
  for (const [size, viewport] of sizes) {
    for (const [name, reach] of states) {
      test(`${size}, ${name}: no sideways scroll, everything within the width`, () => withPage(async (tab) => {
        await open(tab, viewport);
        await reach(tab);
        await frames(tab.page);
        const seen = await tab.page.evaluate(() => {
          const width = document.documentElement.clientWidth;
          const outside = [...document.querySelectorAll('main > *')].filter((el) => {
            const r = el.getBoundingClientRect();
            return r.width > 0 && (r.left < 0 || r.right > width + 0.5);
          }).map((el) => el.id || el.localName);
          return { sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth, outside };
        });
        assert.deepEqual(seen, { sideways: 0, outside: [] });
      }));
    }
  }
});
