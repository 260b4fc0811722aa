// The lesson filled step by step while the learner works, in headless
// Chromium: for a table of try runs, after each answer the lesson's lines
// so far (one more as each block of the derivation is shown), their marks
// (a sign and words, the named mistake), the lesson's live region saying
// each completed step once; the completed square typed in the lesson, its
// reading typeset as it is typed and judged as the screen's answer;
// practice problem by problem; axe and no layout shift.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  axeViolations, headlessTranscript, loadPage, pooledPages, screenText, trimmed, typeKeys, viewports,
  waitForState
} from './harness.mjs';

const { server, withPage } = pooledPages(2, 3);

// The lesson as seen: each line of its first list, its name in words and
// its marks (sign and words, and whether the sign is hidden from a screen
// reader); what its live region said; the entry of the completed square.
function readLive(page) {
  return page.evaluate(() => ({
    heading: document.querySelector('#lesson-body > h3')?.textContent ?? null,
    lines: [...document.querySelectorAll('#lesson-body > ol.lesson-steps > li')].map((li) => ({
      said: li.querySelector('.lesson-name .visually-hidden')?.textContent ?? '',
      spoken: li.querySelector(':scope > math')?.getAttribute('aria-label') ?? null,
      marks: [...li.querySelectorAll(':scope > p')].map((p) => ({
        text: `${p.children[0].textContent} ${p.children[1].textContent}`,
        kind: p.className,
        hidden: p.children[0].getAttribute('aria-hidden') === 'true',
      })),
    })),
    said: [...document.getElementById('lesson-said').children].map((d) => d.textContent),
    entry: document.getElementById('live-whole') !== null,
    verdict: document.getElementById('live-verdict')?.textContent ?? null,
    read: document.getElementById('live-read')?.textContent ?? null,
    readSpoken: document.querySelector('#live-read math')?.getAttribute('aria-label') ?? null,
  }));
}

async function typeInLesson(tab, text) {
  await tab.page.$eval('#live-whole', (el) => { el.value = ''; });
  await tab.page.type('#live-whole', text);
}

// An answer typed on the screen, or in the lesson's entry ({ lesson }),
// then the run's next key wait (or its end).
async function answer(tab, a) {
  if (typeof a === 'string') {
    await typeKeys(tab, [`${a}\n`]);
  } else {
    await typeInLesson(tab, a.lesson);
    await tab.page.click('#live-answer-button');
  }
  await tab.page.waitForFunction(() => ['waiting', 'ended'].includes(document.body.dataset.run), { polling: 'mutation' });
}

const right = (title, how = 'right first time') => `✓ ${title}: ${how}`;

// Each run: the coefficients, the answers, the number of lines after each
// answer, and each line's marks once the run is over.
const runs = [
  {
    name: 'a = 1, every step right',
    coefficients: '1\n6\n5\n',
    answers: ['9', '-9', '-4', '(x + 3)^2 - 4'],
    counts: [3, 4, 5, 6],
    marks: [[], [right('the number to add and subtract')], [], [right('the term outside')],
      [right('the constant')], [right('the completed square')]],
  },
  {
    name: 'fractions: a named mistake, the completed square typed in the lesson',
    coefficients: '3\n-5\n2\n',
    answers: ['-5', '-5/3', '25/36', '-25/12', '-1/12', { lesson: '3(x-5/6)^2' }, { lesson: '3(x - 5/6)^2 - 1/12' }],
    counts: [1, 2, 4, 5, 6, 6, 7],
    marks: [[], [right('b ÷ a', 'right after another try; mistake: b used in place of b ÷ a')],
      [right('the number to add and subtract')], [], [right('the term outside')], [right('the constant')],
      [right('the completed square', 'right after another try; mistake: a completed square that is not f')]],
    verdictAfter: [5, /^✗ The form is right, but your k = 0 is not f's\. \(mistake: a completed square that is not f\)$/],
  },
  {
    name: 'a < 0: a hint, the parts, the half not squared',
    coefficients: '-2\n4\n1\n',
    answers: ['-2', '?', '-1', '-1', '1', '2', '3', { lesson: '-2(x-1)^2+3' }],
    counts: [2, 2, 2, 2, 4, 5, 6, 7],
    marks: [[], [right('b ÷ a')],
      [right('the number to add and subtract', 'right after another try; mistake: the half not squared')],
      [], [right('the term outside')], [right('the constant')], [right('the completed square')]],
  },
  {
    name: 'a value shown after three misses',
    coefficients: '1\n6\n5\n',
    answers: ['1', '1', '1', '1', '1', '1', '1', '-9', '-4', '(x + 3)^2 - 4'],
    counts: [1, 1, 1, 1, 1, 1, 3, 4, 5, 6],
    marks: [[], ['✗ the number to add and subtract: not right: the value was shown'], [],
      [right('the term outside')], [right('the constant')], [right('the completed square')]],
  },
];

describe('the lesson filled as the learner tries each step', { concurrency: 3 }, () => {
  for (const run of runs) {
    test(run.name, () => withPage(async (tab) => {
      await loadPage(tab, server.url, 80);
      await tab.page.click('input[name="flow"][value="try"]');
      await tab.page.click('#new-problem');
      await waitForState(tab.page, 'waiting');
      await typeKeys(tab, [run.coefficients]);
      await waitForState(tab.page, 'waiting');
      let seen = await readLive(tab.page);
      assert.deepEqual(seen.lines.map((l) => l.said), ['The problem']);
      for (const [i, a] of run.answers.entries()) {
        await answer(tab, a);
        const before = seen;
        seen = await readLive(tab.page);
        const live = seen.lines.slice(0, run.counts[i]);
        if (i < run.answers.length - 1) {
          assert.equal(seen.lines.length, run.counts[i], `lines after answer ${i + 1}`);
          // Each completed step said once, as it came: its words and its marks.
          assert.equal(seen.said.length, seen.lines.length, `said after answer ${i + 1}`);
          assert.deepEqual(seen.said.slice(0, before.said.length), before.said);
          for (const [j, l] of live.entries()) {
            assert.ok(seen.said[j].startsWith(`${l.said}: ${l.spoken}`), seen.said[j]);
            for (const m of l.marks) assert.ok(seen.said[j].endsWith(m.text.slice(2)), seen.said[j]);
          }
          // The entry of the completed square while the flow asks for it.
          assert.equal(seen.entry, run.counts[i] === run.marks.length - 1);
        }
        if (run.verdictAfter && run.verdictAfter[0] === i) assert.match(seen.verdict, run.verdictAfter[1]);
      }
      assert.equal(await tab.page.evaluate(() => document.body.dataset.run), 'ended');
      // The whole lesson goes on from the lines the run filled, marked.
      const live = seen.lines.slice(0, run.marks.length);
      assert.deepEqual(live.map((l) => l.marks.map((m) => m.text)), run.marks);
      for (const l of live) {
        for (const m of l.marks) {
          assert.equal(m.kind, m.text.startsWith('✓') ? 'tried-right' : 'tried-wrong');
          assert.ok(m.hidden, 'the sign is not read out; the words say it');
        }
      }
      assert.equal(seen.lines[run.marks.length].said, 'The completed square');
      assert.equal(seen.entry, false);
      assert.equal(new Set(seen.said).size, seen.said.length, 'nothing said twice');
      // The screen took the lesson's answers as typed keys.
      const typed = run.answers.map((a) => (typeof a === 'string' ? a : a.lesson)).join('\n');
      assert.equal(await screenText(tab), trimmed((await headlessTranscript(`${run.coefficients}${typed}\n`, ['--try'])).transcript));
    }));
  }

  test('the completed square typed in the lesson: its reading typeset as typed', () => withPage(async (tab) => {
    await tab.page.setViewport(viewports[80]);
    await tab.page.goto(`${server.url}#a=1&b=6&c=5&flow=try`);
    await waitForState(tab.page, 'waiting');
    for (const a of ['9', '-9', '-4']) await answer(tab, a);
    const readings = [
      ['(x+3)^2-4', 'Read as f(x)=(x+3)2−4', 'f of x equals the square of x plus 3, minus 4'],
      ['x^2+6x+5', 'Read as f(x)=x2+6x+5: not yet in the form a(x + h)² + k', 'f of x equals x squared plus 6 x plus 5'],
      ['1/2(2x+6)^2', 'Read as f(x)=2(x+3)2', 'f of x equals 2 times the square of x plus 3'],
      ['(x+3)^2-y', 'Only x may stand in f(x): "y" at character 9.', null],
    ];
    for (const [text, read, spoken] of readings) {
      await typeInLesson(tab, text);
      const seen = await readLive(tab.page);
      assert.equal(seen.read, read, text);
      assert.equal(seen.readSpoken, spoken, text);
    }
    assert.deepEqual(await axeViolations(tab.page), []);
    // Enter in the entry sends it; half a line on the screen is cleared first.
    await tab.page.focus('#keys');
    await typeKeys(tab, ['(x']);
    await typeInLesson(tab, 'x^2+6x+5');
    await tab.page.keyboard.press('Enter');
    await waitForState(tab.page, 'waiting');
    let seen = await readLive(tab.page);
    assert.match(seen.verdict, /^✗ .*\(mistake: /);
    assert.equal(await tab.page.evaluate(() => document.activeElement.id), 'live-whole');
    await typeInLesson(tab, '(x+3)^2-4');
    await tab.page.keyboard.press('Enter');
    await waitForState(tab.page, 'ended');
    seen = await readLive(tab.page);
    assert.deepEqual(seen.lines[5].marks.map((m) => m.text),
      ['✓ the completed square: right after another try; mistake: f not written as a completed square']);
    assert.equal(await screenText(tab), trimmed((await headlessTranscript('1\n6\n5\n9\n-9\n-4\nx^2+6x+5\n(x+3)^2-4\n', ['--try'])).transcript));
  }));
});

describe('practice, problem by problem', { concurrency: 3 }, () => {
  test('each problem filled as it is worked; the last one stays', () => withPage(async (tab) => {
    await tab.page.setViewport({ width: 1280, height: 800 });
    await tab.page.goto(`${server.url}#flow=practice&seed=7`);
    await waitForState(tab.page, 'waiting');
    const worked = ['The problem', 'Find the number to add & subtract', 'Add and subtract', 'Move', 'Simplify',
      'Factor the polynomial'];
    for (const n of [1, 2, 3]) {
      const seen = await readLive(tab.page);
      assert.equal(seen.heading, `Problem ${n}`);
      assert.equal(seen.lines.length, worked.length);
      seen.lines.forEach((l, i) => assert.ok(l.said.startsWith(worked[i]), l.said));
      assert.ok(seen.lines.every((l) => l.marks.length === 0), 'worked examples: nothing asked');
      assert.deepEqual(seen.said, [`Problem ${n}`, ...seen.lines.map((l) => `${l.said}: ${l.spoken}`)]);
      await answer(tab, '');
    }
    // Problem 4 asks the number to add and subtract.
    let seen = await readLive(tab.page);
    assert.equal(seen.heading, 'Problem 4');
    assert.equal(seen.lines.length, 1);
    await answer(tab, '1');
    seen = await readLive(tab.page);
    assert.deepEqual(seen.lines[1].marks.map((m) => m.text), [right('the number to add and subtract')]);
    await typeKeys(tab, ['q\n']);
    await waitForState(tab.page, 'ended');
    const ended = await readLive(tab.page);
    assert.equal(ended.heading, 'Problem 4');
    assert.deepEqual(ended.lines.slice(0, 2), seen.lines.slice(0, 2));
  }));
});

describe('no layout shift while the lesson fills', { concurrency: 3 }, () => {
  for (const viewport of [{ width: 390, height: 844 }, { width: 1280, height: 800 }]) {
    test(`${viewport.width} px: from navigation to the end of a try run`, () => withPage(async (tab) => {
      const { identifier } = await tab.page.evaluateOnNewDocument(() => {
        window.__shift = 0;
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) window.__shift += entry.value;
        }).observe({ type: 'layout-shift', buffered: true });
      });
      await tab.page.setViewport(viewport);
      await tab.page.goto('about:blank');
      await tab.page.goto(`${server.url}#a=3&b=-5&c=2&flow=try`);
      await waitForState(tab.page, 'waiting');
      for (const a of ['-5/3', '25/36', '-25/12', '-1/12', { lesson: '3(x-5/6)^2' }, { lesson: '3(x-5/6)^2-1/12' }]) {
        await answer(tab, a);
      }
      await tab.page.removeScriptToEvaluateOnNewDocument(identifier);
      assert.equal(await tab.page.evaluate(() => document.body.dataset.run), 'ended');
      assert.equal(await tab.page.evaluate(() => window.__shift), 0);
    }));
  }
});
