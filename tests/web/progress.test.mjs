// Practice's progress kept in the browser: asked for, then kept across a
// reload and offline, the practice after it the program's own with the
// same store; a damaged stored text; "Clear my progress" and its second
// step; a browser without IndexedDB; axe and no layout shift in the new
// states. Each test has a browser of its own (its own IndexedDB).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { referenceLine } from './cases.mjs';
import {
  headlessProgram, launchBrowser, loadPage, makeLock, openPage, reference, root, serve, waitForState, typeKeys,
} from './harness.mjs';

const axeSource = fs.readFileSync(path.join(root, 'tests', 'web', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');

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

// The program's transcripts of practice runs one after another, all with
// one learners' store of their own, as `--practice --learner you`.
async function programPractice(runs) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-progress-'));
  const env = { ...process.env, XDG_STATE_HOME: state };
  delete env.HOME;
  try {
    const transcripts = [];
    for (const [seed, input] of runs) {
      transcripts.push(await new Promise((resolve, reject) => {
        const child = spawn('setsid', ['-w', headlessProgram, '--practice', '--seed', String(seed), '--learner', 'you'],
          { stdio: ['pipe', 'pipe', 'ignore'], env });
        const out = [];
        child.stdout.on('data', (chunk) => out.push(chunk));
        child.on('error', reject);
        child.on('close', () => resolve(Buffer.concat(out).toString('utf8')));
        child.stdin.on('error', () => {});
        child.stdin.end(input);
      }));
    }
    return transcripts;
  } finally {
    fs.rmSync(state, { recursive: true, force: true });
  }
}

// The page's transcript, from its Copy transcript control.
async function transcriptOf(tab) {
  return tab.owner.clipboard.run(async () => {
    await tab.page.evaluate(() => {
      document.getElementById('status').textContent = '';
      return navigator.clipboard.writeText('');
    });
    await tab.page.click('#copy-transcript');
    await tab.page.waitForFunction(
      () => document.getElementById('status').textContent !== '', { timeout: 5000, polling: 'mutation' });
    return tab.page.evaluate(() => navigator.clipboard.readText());
  });
}

async function practise(tab, seed, input) {
  await tab.page.goto('about:blank');
  await tab.page.goto(`${site.url}#flow=practice&seed=${seed}`);
  await waitForState(tab.page, 'waiting');
  await typeKeys(tab, [input]);
  await waitForState(tab.page, 'ended');
}

// What the page keeps under its one key, as the page itself reads it.
function storedValue(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('complete-square', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('learners');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('learners').objectStore('learners').get('you');
      get.onsuccess = () => { open.result.close(); resolve(get.result === undefined ? null : get.result); };
      get.onerror = () => reject(get.error);
    };
  }));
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

async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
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

describe('progress kept in the browser', { concurrency: 3 }, () => {
  test('kept from the ask on, across a reload and offline; the next practice is the program\'s with the same store',
    () => withOwnPage(async (tab) => {
      const { page } = tab;
      await loadPage(tab, site.url, 80);
      await page.evaluate(() => navigator.serviceWorker.ready);
      assert.equal(await text(page, 'progress-kept'), 'Practice keeps nothing between visits unless you ask it to.');
      assert.equal(await storedValue(page), null, 'nothing kept before the ask');
      await page.click('#keep-progress');
      await keptLine(page, 'Nothing kept yet');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'clear-progress');
      assert.equal(await storedValue(page), '');
      // The worked first problem, then a step of the second left with q.
      await practise(tab, 12345, '\nq\n');
      await keptLine(page, 'Kept on this device: Level 1 · ');
      const kept = await storedValue(page);
      assert.match(kept, /^complete-square learner 1\nlevel 1 opening 0 poor 0\n/);
      assert.match(kept, /\nanswer \d+ 1 completed_form shown_worked\nend\n$/);
      assert.deepEqual(await axeViolations(page), []);

      // Offline: the service worker serves the page, IndexedDB the progress.
      await page.setOfflineMode(true);
      await practise(tab, 7, 'q\n');
      await keptLine(page, 'Kept on this device: Level 1 · ');
      const [first, second] = await programPractice([[12345, '\nq\n'], [7, 'q\n']]);
      assert.match(first, /^Learner: you$/m);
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

  test('Clear my progress asks again with a button, then forgets; no layout shift', () => withOwnPage(async (tab) => {
    const { page } = tab;
    await loadPage(tab, site.url, 40);
    await page.click('#keep-progress');
    await practise(tab, 12345, '\nq\n');
    await keptLine(page, 'Kept on this device');
    const before = await storedValue(page);
    await watchShifts(page);
    await loadPage(tab, site.url, 40);
    await keptLine(page, 'Kept on this device');
    const row = () => page.$eval('#progress-clear', (el) => el.getBoundingClientRect().height);
    const height = await row();

    await page.click('#clear-progress');
    assert.equal(await shown(page, 'clear-confirm'), true);
    assert.equal(await shown(page, 'clear-progress'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'clear-no');
    assert.equal(await row(), height, 'the row keeps its height');
    assert.deepEqual(await axeViolations(page), []);
    await page.click('#clear-no');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'clear-progress');
    assert.equal(await storedValue(page), before, '"Keep it" keeps it');

    await page.click('#clear-progress');
    await page.click('#clear-yes');
    await page.waitForFunction(() => document.getElementById('progress-note').textContent.includes('cleared'),
      { timeout: 5000, polling: 'mutation' });
    assert.equal(await storedValue(page), null);
    assert.equal(await text(page, 'progress-kept'), 'Practice keeps nothing between visits unless you ask it to.');
    assert.equal(await shown(page, 'keep-progress'), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keep-progress');
    assert.deepEqual(await axeViolations(page), []);
    // A practice after it is a new learner's, and keeps nothing.
    await practise(tab, 12345, '\nq\n');
    assert.equal(await storedValue(page), null);
    assert.doesNotMatch(await transcriptOf(tab), /Learner:/);
    assert.equal(await page.evaluate(() => window.__shift), 0);
  }));

  test('without IndexedDB practice goes on without memory, and the page says so once', () => withOwnPage(async (tab) => {
    const { page } = tab;
    await loadPage(tab, site.url, 80);
    await page.waitForFunction(() => document.getElementById('progress-note').textContent !== '',
      { timeout: 5000, polling: 'mutation' });
    const note = await text(page, 'progress-note');
    assert.equal(note, 'This browser lets this page keep nothing here: practice goes on without memory.');
    assert.equal(await page.$eval('#keep-progress', (el) => el.disabled), true);
    await practise(tab, 12345, '\nq\n');
    const [want] = await reference([referenceLine({ width: 80, keys: ['\nq\n'] })], ['--practice', '12345']);
    assert.equal(await transcriptOf(tab), want.transcript, 'the practice without memory');
    assert.equal(await text(page, 'progress-note'), note);
    assert.deepEqual(await axeViolations(page), []);
  }, (tab) => tab.page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  })));
});
