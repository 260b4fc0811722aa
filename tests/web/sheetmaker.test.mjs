// The page's worksheet maker against the program: for a table of
// arguments the page shows the sheet and key that `complete-square
// --worksheet ... --format html` prints, under the same stylesheet; a
// field the program refuses gets the words of the program's refusal beside
// it and no sheet; "Print the worksheet" prints the sheet alone, on the
// pages the program's sheet prints to; axe finds nothing and nothing moves.
//
// The sheets are compared as markup: the program's document and the
// page's sheet are each parsed by the browser and serialized again, the
// program's <body> against the page's shadow root, exactly (after the
// blank lines the parser keeps at the body's ends). Text alone would miss
// the blanks to fill in and the stacked fractions, which are elements.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';

import {
  axeViolations, headlessProgram, pdfTextBlocks, pooledPages, root, waitForState
} from './harness.mjs';

const { server, withPage } = pooledPages(2, 3);

// The program's run for these arguments: its standard output, or the first
// line of its refusal on standard error.
function program(args) {
  try {
    return { out: execFileSync(headlessProgram, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }) };
  } catch (err) {
    return { refusal: String(err.stderr).split('\n')[0], status: err.status };
  }
}

function argumentsOf(c) {
  return ['--worksheet', c.problems, ...(c.level ? ['--level', c.level] : []), '--seed', c.seed,
    '--per-page', c.perPage ?? '2', ...(c.answers ? ['--answers'] : []), '--format', 'html'];
}

async function open(tab, viewport = { width: 1280, height: 800 }) {
  await tab.page.setViewport(viewport);
  await tab.page.goto(server.url);
  await waitForState(tab.page, 'waiting');
}

// Fills the worksheet's fields and presses "Make the worksheet".
async function makeSheet(tab, c) {
  await tab.page.evaluate((f) => {
    const set = (id, value) => { document.getElementById(id).value = value; };
    set('sheet-problems', f.problems);
    set('sheet-level', f.level ?? '');
    set('sheet-seed', f.seed);
    set('sheet-per-page', f.perPage ?? '2');
    document.getElementById('sheet-answers').checked = Boolean(f.answers);
    document.getElementById('sheet-status').textContent = '';
  }, c);
  await tab.page.click('#sheet-make');
  await tab.page.waitForFunction(() => document.getElementById('sheet-status').textContent !== '');
}

const pageSheet = (tab) => tab.page.evaluate(() => {
  const view = document.getElementById('sheet-view');
  const shadow = view.shadowRoot;
  return {
    hidden: view.hidden,
    markup: shadow ? shadow.innerHTML.trim() : '',
    rules: shadow ? [...shadow.adoptedStyleSheets].flatMap((s) => [...s.cssRules].map((r) => r.cssText)) : [],
    print: document.getElementById('sheet-print').disabled,
  };
});

// The program's document as the browser reads it, in a page of its own.
async function programSheet(tab, html) {
  const blank = await tab.page.browser().newPage();
  try {
    await blank.setContent(html);
    return await blank.evaluate(() => ({
      markup: document.body.innerHTML.trim(),
      // The sheet's style for its document's root is the shadow root's host.
      rules: [...document.styleSheets[0].cssRules].map((r) => r.cssText.replace(/^:root \{/, ':host {')),
    }));
  } finally {
    await blank.close();
  }
}

const sheets = [
  { problems: '7', seed: '2026' },
  { problems: '7', seed: '2026', answers: true },
  { problems: '1', seed: '5', level: '6', answers: true },
  { problems: '20', seed: '3', perPage: '6', answers: true },
  { problems: '12', seed: '8', level: '6', perPage: '4' },
  // The most problems, the largest seed, the key over five pages.
  { problems: '100', seed: '18446744073709551615', perPage: '1', answers: true },
  { problems: '3', seed: '0', level: '1', perPage: '3' },
];

describe('the page makes the program\'s worksheet', { concurrency: 3 }, () => {
  for (const c of sheets) {
    const args = argumentsOf(c);
    test(args.join(' '), () => withPage(async (tab) => {
      await open(tab);
      await makeSheet(tab, c);
      const expected = await programSheet(tab, program(args).out);
      const seen = await pageSheet(tab);
      assert.equal(seen.hidden, false);
      assert.equal(seen.print, false, 'Print the worksheet enabled');
      assert.equal(seen.markup, expected.markup);
      assert.deepEqual(seen.rules, expected.rules);
      assert.ok(expected.markup.includes(`seed ${c.seed}`));
      assert.equal(await tab.page.$eval('#sheet-status', (e) => e.textContent),
        `${c.answers ? 'Worksheet and key' : 'Worksheet'} made, seed ${c.seed}.`);
    }));
  }

  test('an empty seed: the page picks one, writes it in the field, and the sheet is that seed\'s', () => withPage(async (tab) => {
    await open(tab, { width: 375, height: 667 });
    await makeSheet(tab, { problems: '4', seed: '', answers: true });
    const seed = await tab.page.$eval('#sheet-seed', (e) => e.value);
    assert.match(seed, /^[0-9]+$/);
    const expected = await programSheet(tab, program(argumentsOf({ problems: '4', seed, answers: true })).out);
    assert.equal((await pageSheet(tab)).markup, expected.markup);
  }));
});

// The words of the program's refusal after its option's name, as the
// page writes them beside the field.
function refusalWords(args, option) {
  const { refusal, status } = program(args);
  assert.equal(status, 2, args.join(' '));
  const lead = `complete-square: ${option} `;
  assert.ok(refusal.startsWith(lead), refusal);
  const words = refusal.slice(lead.length);
  return words[0].toUpperCase() + words.slice(1);
}

const refused = [
  { problems: '0', seed: '1' },
  { problems: '101', seed: '1' },
  { problems: 'ten', seed: '1' },
  { problems: '', seed: '1' },
  { problems: '2.5', seed: '1' },
  { problems: '5', seed: '18446744073709551616' },
  { problems: '5', seed: '-1' },
  { problems: '5', seed: '7 ' },
  // Both at once: a line beside each, the longest the fields take.
  { problems: '-3', seed: 'x' },
  { problems: 'a much longer text here!', seed: '184467440737095516150000' },
];

describe('bad fields: the program\'s refusal beside each, and no sheet', { concurrency: 3 }, () => {
  for (const c of refused) {
    test(`problems ${JSON.stringify(c.problems)}, seed ${JSON.stringify(c.seed)}`, () => withPage(async (tab) => {
      await open(tab);
      // A sheet made before goes away.
      await makeSheet(tab, { problems: '2', seed: '9' });
      assert.equal((await pageSheet(tab)).hidden, false);
      await makeSheet(tab, c);
      const problemsBad = program(['--worksheet', c.problems]).status === 2;
      const seedBad = program(['--worksheet', '1', '--seed', c.seed]).status === 2;
      assert.ok(problemsBad || seedBad);
      const expected = {
        problems: problemsBad ? refusalWords(['--worksheet', c.problems], '--worksheet') : '',
        seed: seedBad ? refusalWords(['--worksheet', '1', '--seed', c.seed], '--seed') : '',
      };
      const seen = await tab.page.evaluate(() => {
        const field = (id) => ({
          why: document.getElementById(`${id}-why`).textContent,
          invalid: document.getElementById(id).getAttribute('aria-invalid'),
        });
        return { problems: field('sheet-problems'), seed: field('sheet-seed') };
      });
      assert.deepEqual(seen.problems, { why: expected.problems, invalid: problemsBad ? 'true' : null });
      assert.deepEqual(seen.seed, { why: expected.seed, invalid: seedBad ? 'true' : null });
      const sheet = await pageSheet(tab);
      assert.deepEqual([sheet.hidden, sheet.markup, sheet.print], [true, '', true]);
      assert.equal(await tab.page.$eval('#sheet-status', (e) => e.textContent),
        'No worksheet: a field above says what it needs.');
      // Put right, the lines go and the sheet comes.
      await makeSheet(tab, { problems: '2', seed: '9' });
      assert.deepEqual(await tab.page.$$eval('.sheet-why', (l) => l.map((e) => e.textContent).join('')), '');
      assert.equal((await pageSheet(tab)).hidden, false);
    }));
  }
});

describe('print, axe and layout', { concurrency: 3 }, () => {
  const pdfPages = (pdf) => (pdf.toString('latin1').match(/\/Type\s*\/Page(?![a-z])/g) ?? []).length;

  for (const [c, pages] of [[{ problems: '7', seed: '2026', answers: true }, 4 + 1],
    [{ problems: '20', seed: '3', perPage: '6', answers: true }, 4 + 1],
    [{ problems: '12', seed: '8', level: '6', perPage: '4' }, 3]]) {
    test(`Print the worksheet: ${argumentsOf(c).join(' ')} on ${pages} pages, and nothing else`, () => withPage(async (tab) => {
      await open(tab);
      await makeSheet(tab, c);
      await tab.page.evaluate(() => { window.print = () => { window.__printed = true; }; });
      await tab.page.click('#sheet-print');
      assert.equal(await tab.page.evaluate(() => window.__printed), true);
      const pdf = Buffer.from(await tab.page.pdf({ preferCSSPageSize: true, printBackground: false }));
      // The program's own sheet prints to the same pages.
      const alone = await tab.page.browser().newPage();
      await alone.setContent(program(argumentsOf(c)).out);
      const programPdf = Buffer.from(await alone.pdf({ preferCSSPageSize: true, printBackground: false }));
      await alone.close();
      assert.equal(pdfPages(programPdf), pages);
      assert.equal(pdfPages(pdf), pages);
      const printed = pdfTextBlocks(pdf).join(' ');
      assert.equal(printed, pdfTextBlocks(programPdf).join(' '), 'the same text as the program\'s sheet');
      for (const words of ['Complete the square: worksheet', `seed ${c.seed}`, 'Name:', 'Problem 1']) {
        assert.ok(printed.includes(words), `${words} in the PDF`);
      }
      for (const words of ['Enter a:', 'The lesson', 'Worksheet', 'Make the worksheet']) {
        assert.ok(!printed.includes(words), `no "${words}" in the PDF`);
      }
      await tab.page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
      assert.deepEqual(await tab.page.evaluate(() => [document.documentElement.dataset.print ?? null,
        document.adoptedStyleSheets.length]), [null, 0]);
      // The page's own Print leaves the worksheet out.
      const plain = pdfTextBlocks(Buffer.from(await tab.page.pdf({ format: 'A4' }))).join(' ');
      assert.ok(plain.includes('Enter a:') && !plain.includes('Problem 1'));
    }));
  }

  for (const theme of ['dark', 'light']) {
    for (const [name, viewport, c] of [
      ['a sheet and key on a phone', { width: 375, height: 667 }, { problems: '3', seed: '4', answers: true }],
      ['a sheet on a desktop', { width: 1280, height: 800 }, { problems: '6', seed: '4', level: '6', perPage: '4' }],
      ['two fields refused', { width: 375, height: 667 }, { problems: '0', seed: 'x' }],
    ]) {
      test(`axe: ${theme}, ${name}`, () => withPage(async (tab) => {
        await tab.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
        await open(tab, viewport);
        await makeSheet(tab, c);
        assert.deepEqual(await axeViolations(tab.page), []);
        await tab.page.emulateMediaFeatures();
      }));
    }
  }

  for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 667 }, { width: 320, height: 640 }]) {
    test(`${viewport.width} px: making, refusing and remaking a sheet moves nothing, and the page never scrolls sideways`, () => withPage(async (tab) => {
      const { identifier } = await tab.page.evaluateOnNewDocument(() => {
        window.__shift = 0;
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) window.__shift += entry.value;
        }).observe({ type: 'layout-shift', buffered: true });
      });
      await tab.page.goto('about:blank');
      await open(tab, viewport);
      await tab.page.removeScriptToEvaluateOnNewDocument(identifier);
      for (const c of [{ problems: '5', seed: '1', answers: true }, { problems: '0', seed: 'x' },
        { problems: '9', seed: '18446744073709551615', answers: true }, { problems: 'a much longer text here!', seed: '184467440737095516150000' },
        { problems: '100', seed: '0' }]) {
        await makeSheet(tab, c);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      const seen = await tab.page.evaluate(() => ({
        shift: window.__shift,
        wide: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      }));
      assert.equal(seen.shift, 0);
      assert.equal(seen.wide, false, 'no sideways scrolling of the page');
    }));
  }
});
