// The HTML worksheet: valid HTML (html-validate's recommended rules), one
// self-contained page (no script, nothing fetched), and printed by headless
// Chromium to a PDF of the pages the layout promises: three problems to a
// page, then two answers to a page. Needs only the native program.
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
  { args: ['7', '--seed', '2026'], pages: 3 },
  { args: ['7', '--seed', '2026', '--answers'], pages: 3 + 4 },
  { args: ['1', '--seed', '5', '--answers', '--level', '6'], pages: 1 + 1 },
  { args: ['100', '--seed', '77', '--answers'], pages: 34 + 50 },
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
    assert.deepEqual(requests, [], 'nothing fetched');
    await page.close();
  }
});
