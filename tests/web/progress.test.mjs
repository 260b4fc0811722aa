// Practice's progress kept in the browser from the first problem, with no
// press: across a reload and offline, each practice the program's own with
// the same store; a damaged stored text; "Clear my progress" and "Stop
// keeping my progress", each with its second step, the choice to stop kept
// across a reload; a browser without IndexedDB; axe and no layout shift in
// the new states. Each test has a browser of its own (its own IndexedDB).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { referenceLine } from './cases.mjs';
import {
  axeViolations, copied, launchBrowser, learnerPractice, loadPage, makeLock, openPage, reference, serve,
  typeKeys, viewports, waitForState
} from './harness.mjs';


let site;
before(async () => { site = await serve(); });
after(async () => { await site?.close(); });

// A test on a page of a browser of its own, which ends with no console
// error; `setup` runs before the page's first load.
async function withOwnPage(job, setup = async () => {}) {
  const handle = await launchBrowser();
  handle.clipboard = makeLock();
  try {
    const tab = await openPage(handle.browser, site.url);
    tab.owner = handle;
    await setup(tab);
    await job(tab);
    assert.deepEqual(tab.errors, [], 'no console errors');
  } finally {
    await handle.close();
  }
}

// The page's transcript, from its Copy transcript control.
const transcriptOf = (tab) => copied(tab, '#copy-transcript');

async function practise(tab, seed, input) {
  await tab.page.goto('about:blank');
  await tab.page.goto(`${site.url}#flow=practice&seed=${seed}`);
  await waitForState(tab.page, 'waiting');
  await typeKeys(tab, [input]);
  await waitForState(tab.page, 'ended');
}

// What the page keeps under a key (its learner's record, unless told),
// as the page itself reads it.
function storedValue(page, key = 'you') {
  return page.evaluate((k) => new Promise((resolve, reject) => {
    const open = indexedDB.open('complete-square', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('learners');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('learners').objectStore('learners').get(k);
      get.onsuccess = () => { open.result.close(); resolve(get.result === undefined ? null : get.result); };
      get.onerror = () => reject(get.error);
    };
  }), key);
}

function storeValue(page, value) {
  return page.evaluate((v) => new Promise((resolve, reject) => {
    const open = indexedDB.open('complete-square', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('learners');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction('learners', 'readwrite');
      transaction.objectStore('learners').put(v, 'you');
      transaction.oncomplete = () => { open.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), value);
}

const text = (page, id) => page.$eval(`#${id}`, (el) => el.textContent);
const shown = (page, id) => page.$eval(`#${id}`, (el) => !el.hidden);

// The progress line once the page has read what it keeps.
function keptLine(page, start) {
  return page.waitForFunction((s) => document.getElementById('progress-kept').textContent.startsWith(s),
    { timeout: 5000, polling: 'mutation' }, start);
}

// Layout shifts since the page's load, counted as CLS counts them.
function watchShifts(page) {
  return page.evaluateOnNewDocument(() => {
    window.__shift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.__shift += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
}

// The section's buttons on show, in their order.
const buttons = (page) => page.$$eval('#progress-clear button', (all) => all.filter((b) => !b.hidden && !b.closest('[hidden]')).map((b) => b.id));
const focused = (page) => page.evaluate(() => document.activeElement.id);
const what = async (page) => (await text(page, 'progress-what')).replace(/\s+/g, ' ');
const row = (page) => page.$eval('#progress-clear', (el) => el.getBoundingClientRect().height);

// The second step of Clear or Stop: its question, the focus on "Keep it",
// the row the same height; "Keep it" goes back, keeping what is kept.
async function askAndGoBack(page, button, question) {
  const height = await row(page);
  const before = await storedValue(page);
  await page.click(`#${button}`);
  assert.equal(await text(page, 'clear-question'), question);
  assert.deepEqual(await buttons(page), ['clear-yes', 'clear-no']);
  assert.equal(await focused(page), 'clear-no');
  assert.equal(await row(page), height, 'the row keeps its height');
  assert.deepEqual(await axeViolations(page), []);
  await page.click('#clear-no');
  assert.equal(await focused(page), button);
  assert.deepEqual(await buttons(page), ['clear-progress', 'stop-keeping']);
  assert.equal(await storedValue(page), before, '"Keep it" keeps it');
}

function noteSays(page, words) {
  return page.waitForFunction((w) => document.getElementById('progress-note').textContent.includes(w),
    { timeout: 5000, polling: 'mutation' }, words);
}

// The practice without memory, as the program's --practice with no store.
async function practiceWithoutMemory(seed, input) {
  const [want] = await reference([referenceLine({ width: 80, keys: [input] })], ['--practice', String(seed)]);
  assert.doesNotMatch(want.transcript, /Learner:/);
  return want.transcript;
}

describe('progress kept in the browser', { concurrency: 3 }, () => {
  test('kept from the first problem with no press, across a reload and offline; each practice the program\'s with the same store',
    () => withOwnPage(async (tab) => {
      const { page } = tab;
      await loadPage(tab, site.url, 80);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await keptLine(page, 'Nothing kept yet');
      assert.match(await what(page), /^Practice keeps your level, how well you know each kind of step, /);
      assert.deepEqual(await buttons(page), ['clear-progress', 'stop-keeping']);
      assert.equal(await storedValue(page), null, 'nothing kept before the first problem');
      // The worked first problem, then a step of the second left with q.
      await practise(tab, 12345, '\nq\n');
      await keptLine(page, 'Kept on this device: Level 1 · ');
      const kept = await storedValue(page);
      assert.match(kept, /^complete-square learner 1\nlevel 1 opening 0 poor 0\n/);
      assert.match(kept, /\nanswer \d+ 1 completed_form shown_worked\nend\n$/);
      const [first, second] = await learnerPractice([[12345, '\nq\n'], [7, 'q\n']]);
      assert.match(first, /^Learner: you$/m);
      assert.equal(await transcriptOf(tab), first, 'a new learner\'s first practice');
      assert.deepEqual(await axeViolations(page), []);

      await loadPage(tab, site.url, 80);
      await keptLine(page, 'Kept on this device: Level 1 · ');
      assert.equal(await text(page, 'progress-note'), '');
      // Offline: the service worker serves the page, IndexedDB the progress.
      await page.setOfflineMode(true);
      await practise(tab, 7, 'q\n');
      await keptLine(page, 'Kept on this device: Level 1 · ');
      assert.equal(await transcriptOf(tab), second, 'the program\'s practice after the same problems');
      await page.setOfflineMode(false);
    }));

  test('a damaged or foreign stored value reads as a new learner, said once, and is replaced', () => withOwnPage(async (tab) => {
    const { page } = tab;
    await loadPage(tab, site.url, 80);
    for (const [value, why] of [
      ['complete-square learner 1\nlevel 9 opening 0 poor 0\n', 'line 2: a number is out of its range'],
      [42, 'it is not a learner\'s record'],
      ['x'.repeat(1 << 20), 'it is longer than any record'],
    ]) {
      await storeValue(page, value);
      await loadPage(tab, site.url, 80);
      await keptLine(page, 'Nothing kept yet');
      assert.equal(await text(page, 'progress-note'),
        `The progress kept here could not be read (${why}): starting afresh.`);
    }
    assert.deepEqual(await axeViolations(page), []);
    await practise(tab, 12345, '\nq\n');
    assert.match(await storedValue(page), /^complete-square learner 1\nlevel 1 /);
    await keptLine(page, 'Kept on this device: Level 1');
  }));

  // A practice kept, then the page loaded again with its layout shifts
  // watched from there on.
  async function keptAndReloaded(tab) {
    await loadPage(tab, site.url, 40);
    await practise(tab, 12345, '\nq\n');
    await keptLine(tab.page, 'Kept on this device');
    await watchShifts(tab.page);
    await loadPage(tab, site.url, 40);
    await keptLine(tab.page, 'Kept on this device');
  }

  test('Clear my progress asks again with a button, then forgets, also in a practice going on; no layout shift',
    () => withOwnPage(async (tab) => {
      const { page } = tab;
      await keptAndReloaded(tab);
      await askAndGoBack(page, 'clear-progress', 'Clear it all?');

      await page.click('#clear-progress');
      await page.click('#clear-yes');
      await noteSays(page, 'Your progress was cleared: the next practice starts afresh.');
      assert.equal(await storedValue(page), null);
      await keptLine(page, 'Nothing kept yet');
      assert.deepEqual(await buttons(page), ['clear-progress', 'stop-keeping']);
      assert.equal(await focused(page), 'clear-progress');
      assert.deepEqual(await axeViolations(page), []);
      assert.equal(await page.evaluate(() => window.__shift), 0);

      // The practice after it is a new learner's first, kept again (at 80
      // columns, as the program's).
      await page.setViewport(viewports[80]);
      const [first] = await learnerPractice([[12345, '\nq\n']]);
      await practise(tab, 12345, '\nq\n');
      assert.equal(await transcriptOf(tab), first);
      await keptLine(page, 'Kept on this device');
      // Cleared while a practice goes on, after its first problem was kept:
      // the practice keeps nothing more.
      await page.click('#clear-progress');
      await page.click('#clear-yes');
      await noteSays(page, 'cleared');
      await page.goto('about:blank');
      await page.goto(`${site.url}#flow=practice&seed=12345`);
      await waitForState(page, 'waiting');
      await page.waitForFunction(() => new Promise((resolve) => {
        const open = indexedDB.open('complete-square', 1);
        open.onsuccess = () => {
          const get = open.result.transaction('learners').objectStore('learners').get('you');
          get.onsuccess = () => { open.result.close(); resolve(get.result !== undefined); };
        };
      }), { timeout: 5000 });
      await page.click('#clear-progress');
      await page.click('#clear-yes');
      await noteSays(page, 'cleared');
      await page.focus('#keys');
      await typeKeys(tab, ['\nq\n']);
      await waitForState(page, 'ended');
      assert.equal(await storedValue(page), null);
      await keptLine(page, 'Nothing kept yet');
    }));

  test('Stop keeping my progress asks again, clears, and holds across a reload until Keep; no layout shift',
    () => withOwnPage(async (tab) => {
      const { page } = tab;
      await keptAndReloaded(tab);
      await askAndGoBack(page, 'stop-keeping', 'Stop, and clear what is kept?');

      await page.click('#stop-keeping');
      assert.equal(await text(page, 'clear-yes'), 'Yes, stop');
      await page.click('#clear-yes');
      await noteSays(page, 'Your progress was cleared, and practice keeps nothing here from now on.');
      assert.equal(await storedValue(page), null);
      assert.notEqual(await storedValue(page, 'keeps nothing'), null, 'the choice is kept');
      const stopped = async () => {
        assert.equal(await what(page), 'Practice keeps nothing in this browser: you chose to stop keeping your progress.');
        assert.equal(await text(page, 'progress-kept'), 'Nothing is kept.');
        assert.deepEqual(await buttons(page), ['keep-progress']);
      };
      await stopped();
      assert.equal(await focused(page), 'keep-progress');
      assert.deepEqual(await axeViolations(page), []);
      assert.equal(await page.evaluate(() => window.__shift), 0);

      // Across a reload the page keeps nothing, and its practice is the one
      // without memory (at 80 columns, as the program's).
      await loadPage(tab, site.url, 80);
      await page.waitForFunction(() => !document.getElementById('keep-progress').hidden,
        { timeout: 5000, polling: 'mutation' });
      await stopped();
      await practise(tab, 12345, '\nq\n');
      await stopped();
      assert.equal(await transcriptOf(tab), await practiceWithoutMemory(12345, '\nq\n'));
      assert.equal(await storedValue(page), null);

      // Keep: the next practice is a new learner's first, and is kept.
      await page.click('#keep-progress');
      await noteSays(page, 'Your progress is kept on this device from the next practice on.');
      assert.equal(await focused(page), 'clear-progress');
      assert.equal(await storedValue(page, 'keeps nothing'), null);
      await keptLine(page, 'Nothing kept yet');
      const [first] = await learnerPractice([[12345, '\nq\n']]);
      await practise(tab, 12345, '\nq\n');
      assert.equal(await transcriptOf(tab), first);
      await keptLine(page, 'Kept on this device');
      assert.match(await storedValue(page), /^complete-square learner 1\n/);
    }));

  test('without IndexedDB practice goes on without memory, and the page says so once', () => withOwnPage(async (tab) => {
    const { page } = tab;
    await loadPage(tab, site.url, 80);
    await page.waitForFunction(() => document.getElementById('progress-note').textContent !== '',
      { timeout: 5000, polling: 'mutation' });
    const note = await text(page, 'progress-note');
    assert.equal(note, 'This browser lets this page keep nothing here: practice goes on without memory.');
    assert.equal(await what(page), 'Practice keeps nothing between visits: this browser keeps nothing for this page.');
    assert.equal(await text(page, 'progress-kept'), 'Nothing is kept.');
    assert.deepEqual(await buttons(page), []);
    await practise(tab, 12345, '\nq\n');
    assert.equal(await transcriptOf(tab), await practiceWithoutMemory(12345, '\nq\n'));
    assert.equal(await text(page, 'progress-note'), note);
    assert.deepEqual(await axeViolations(page), []);
  }, (tab) => tab.page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  })));
});
