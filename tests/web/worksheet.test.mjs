// The HTML worksheet: valid HTML (html-validate's recommended rules), one
// self-contained page (no script, nothing fetched), and printed by headless
// Chromium to a PDF of the pages the layout promises: two problems to a
// page unless --per-page says otherwise, then twenty answers to a page;
// printed, no problem runs out of its share of the page, and each
// fraction is stacked. Needs only the native program.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';

import { HtmlValidate } from 'html-validate';

import { headlessProgram, launchBrowser } from './harness.mjs';

function sheet(args) {
  return execFileSync(headlessProgram, ['--worksheet', ...args, '--format', 'html'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

const cases = [
  { args: ['7', '--seed', '2026'], pages: 4 },
  { args: ['7', '--seed', '2026', '--answers'], pages: 4 + 1 },
  { args: ['1', '--seed', '5', '--answers', '--level', '6'], pages: 1 + 1 },
  // The key of twenty problems on one page, at the most problems a page.
  { args: ['20', '--seed', '3', '--answers', '--per-page', '6'], pages: 4 + 1 },
  { args: ['100', '--seed', '77', '--answers'], pages: 50 + 5 },
  // Fractions in every coefficient, at each number of problems a page.
  ...[1, 2, 3, 4, 5, 6].map((n) => (
    { args: ['12', '--seed', '8', '--level', '6', '--per-page', String(n)], pages: Math.ceil(12 / n) })),
];

let chromium;
before(async () => { chromium = await launchBrowser(); });
after(async () => { await chromium?.close(); });

test('the worksheet is valid HTML', async () => {
  const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
  for (const c of cases) {
    const report = await validator.validateString(sheet(c.args));
    const messages = report.results.flatMap((r) => r.messages.map((m) => `${m.line}:${m.column} ${m.ruleId}: ${m.message}`));
    assert.ok(report.valid, `${c.args.join(' ')}\n${messages.join('\n')}`);
  }
});

test('the worksheet prints to the pages its layout promises, fetching nothing', async () => {
  for (const c of cases) {
    const page = await chromium.browser.newPage();
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.setContent(sheet(c.args), { waitUntil: 'load' });
    assert.equal(await page.evaluate(() => document.scripts.length), 0, 'no script');
    const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true, printBackground: false }));
    const pages = pdf.toString('latin1').match(/\/Type\s*\/Page(?![a-z])/g) ?? [];
    assert.equal(pages.length, c.pages, c.args.join(' '));
    // Printed, each problem's blanks lie within its share of the page, and
    // a fraction's numerator stands above its denominator.
    await page.emulateMediaType('print');
    const overflows = await page.evaluate(() => [...document.querySelectorAll('.problem')]
      .filter((p) => p.scrollHeight > p.clientHeight + 1).map((p) => p.querySelector('h2').textContent));
    assert.deepEqual(overflows, [], c.args.join(' '));
    const unstacked = await page.evaluate(() => [...document.querySelectorAll('mfrac')]
      .filter((f) => {
        const [n, d] = [...f.children].map((e) => e.getBoundingClientRect());
        return !(n.bottom <= d.top + 1);
      }).length);
    assert.equal(unstacked, 0, c.args.join(' '));
    assert.deepEqual(requests, [], 'nothing fetched');
    await page.close();
  }
});
