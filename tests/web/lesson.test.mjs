// The lesson beside the screen and the one-line entry, in headless
// Chromium: the typeset MathML of a table of problems (fractions, surds,
// a < 0, b = 0) against expected trees, their spoken forms, the lesson's
// live region, the refusals explained, typed lines read otherwise named,
// the entry of a whole f(x) filling a, b and c (mid-run too), reflow at
// 320 CSS px and 400% zoom, and axe on the new states.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  axeViolations, headlessTranscript, loadPage, pdfTextBlocks, pooledPages, screenText, trimmed, typeKeys,
  waitForState
} from './harness.mjs';

const { server, withPage } = pooledPages(2, 3);

async function finish(tab, keys, width = 80) {
  await loadPage(tab, server.url, width);
  await typeKeys(tab, [keys]);
  await waitForState(tab.page, 'ended');
}

// The lesson as seen: each line's name, its MathML as a tree
// ("msup(mrow(mo:( mi:x ...) mn:2)"), its spoken form; what the live
// region said; the notes.
function readLesson(page) {
  return page.evaluate(() => {
    const tree = (el) => {
      const kids = [...el.children];
      if (kids.length === 0) return `${el.localName}:${el.textContent}`;
      return `${el.localName}(${kids.map(tree).join(' ')})`;
    };
    const lines = [...document.querySelectorAll('#lesson-body > ol > li, #lesson-body > ul > li')].map((li) => {
      const math = li.querySelector(':scope > math');
      return {
        name: li.querySelector('.lesson-name [aria-hidden]')?.textContent ?? '',
        said: li.querySelector('.lesson-name .visually-hidden')?.textContent ?? '',
        math: math ? [...math.children].map(tree).join(' ') : null,
        spoken: math?.getAttribute('aria-label') ?? null,
        typeset: math ? math.getBoundingClientRect().height > 0 : null,
      };
    });
    return {
      lines,
      said: [...document.getElementById('lesson-said').children].map((d) => d.textContent),
      notes: [...document.querySelectorAll('#lesson-body .lesson-note, #lesson-body .lesson-reading')]
        .map((p) => p.textContent),
      graph: document.querySelector('#lesson-body svg title')?.textContent ?? null,
    };
  });
}

const line = (lesson, said) => lesson.lines.find((l) => l.said === said);

describe('the lesson, typeset and spoken', { concurrency: 3 }, () => {
  // Each problem's completed square and roots: MathML tree and words.
  const problems = [
    {
      name: 'fractions', keys: '3\n-5\n2\n',
      square: 'mrow(mi:f mrow(mo:( mi:x mo:)) mo:= mn:3 msup(mrow(mo:( mi:x mo:− mfrac(mn:5 mn:6) mo:)) mn:2) '
        + 'mo:− mfrac(mn:1 mn:12))',
      squareSaid: 'f of x equals 3 times the square of x minus five sixths, minus one twelfth',
      roots: 'mrow(mi:x mo:= mfrac(mn:2 mn:3) mspace: mtext:and mspace: mi:x mo:= mn:1)',
      rootsSaid: 'x equals two thirds and x equals 1',
    },
    {
      name: 'a surd', keys: '1\n2\n-1\n',
      square: 'mrow(mi:f mrow(mo:( mi:x mo:)) mo:= msup(mrow(mo:( mi:x mo:+ mn:1 mo:)) mn:2) mo:− mn:2)',
      squareSaid: 'f of x equals the square of x plus 1, minus 2',
      roots: 'mrow(mi:x mo:= mrow(mo:− mn:1 mo:± msqrt(mn:2)))',
      rootsSaid: 'x equals negative 1 plus or minus the square root of 2',
    },
    {
      name: 'a surd over a number', keys: '4\n2\n-1\n',
      square: 'mrow(mi:f mrow(mo:( mi:x mo:)) mo:= mn:4 msup(mrow(mo:( mi:x mo:+ mfrac(mn:1 mn:4) mo:)) mn:2) '
        + 'mo:− mfrac(mn:5 mn:4))',
      squareSaid: 'f of x equals 4 times the square of x plus one quarter, minus five quarters',
      roots: 'mrow(mi:x mo:= mrow(mo:− mfrac(mn:1 mn:4) mo:± mfrac(msqrt(mn:5) mn:4)))',
      rootsSaid: 'x equals negative one quarter plus or minus the square root of 5, over 4',
    },
    {
      name: 'a < 0', keys: '-2\n4\n1\n',
      square: 'mrow(mi:f mrow(mo:( mi:x mo:)) mo:= mrow(mo:− mn:2 msup(mrow(mo:( mi:x mo:− mn:1 mo:)) mn:2) mo:+ mn:3))',
      squareSaid: 'f of x equals negative 2 times the square of x minus 1, plus 3',
      roots: 'mrow(mi:x mo:= mn:1 mo:± mfrac(msqrt(mn:6) mn:2))',
      rootsSaid: 'x equals 1 plus or minus the square root of 6, over 2',
    },
    {
      name: 'b = 0', keys: '2\n0\n1\n', squareName: 'Already a completed square',
      square: 'mrow(mi:f mrow(mo:( mi:x mo:)) mo:= mn:2 msup(mrow(mo:( mi:x mo:+ mn:0 mo:)) mn:2) mo:+ mn:1)',
      squareSaid: 'f of x equals 2 times the square of x plus 0, plus 1',
      roots: null,
    },
  ];
  for (const p of problems) {
    test(p.name, () => withPage(async (tab) => {
      await finish(tab, p.keys);
      const lesson = await readLesson(tab.page);
      const square = line(lesson, p.squareName ?? 'The completed square');
      assert.equal(square.math, p.square);
      assert.equal(square.spoken, p.squareSaid);
      assert.ok(square.typeset, 'laid out as MathML');
      const roots = lesson.lines.find((l) => /^Root/.test(l.said));
      if (p.roots === null) {
        assert.equal(roots, undefined);
        assert.ok(lesson.lines.some((l) => l.said === 'No real roots'));
      } else {
        assert.equal(roots.math, p.roots);
        assert.equal(roots.spoken, p.rootsSaid);
      }
      // Every line once in the lesson's live region, in words, in order.
      const expected = lesson.lines.map((l) => [l.said, l.spoken].filter(Boolean).join(': '));
      assert.deepEqual(lesson.said.filter((s) => !lesson.notes.includes(s)), expected);
      assert.match(lesson.graph, /^Graph of f\(x\) = /);
    }));
  }

  // A sign that begins a side sits close to its number, as a prefix: not
  // spaced as the minus between two terms (f(x) = -2(x - 1)² + 3).
  test('a leading sign laid out as a prefix', () => withPage(async (tab) => {
    await finish(tab, '-2\n4\n1\n');
    const gaps = await tab.page.$$eval('#lesson-body math', (all) => {
      const math = all.find((m) => m.textContent.startsWith('f(x)=\u22122('));
      const mo = [...math.querySelectorAll('mo')];
      const equals = mo.find((m) => m.textContent === '=');
      const sign = mo[mo.indexOf(equals) + 1];
      const box = (el) => el.getBoundingClientRect();
      const two = sign.nextElementSibling;
      return { before: box(sign).left - box(equals).right, after: box(two).left - box(sign).right };
    });
    assert.ok(gaps.after < 1, `the sign touches its number (${gaps.after} px)`);
    assert.ok(gaps.before > gaps.after + 2, `"=" stands apart from the sign (${gaps.before} px)`);
  }));

  test('the derivation, one line per step, named as the exact view names it', () => withPage(async (tab) => {
    await finish(tab, '3\n-5\n2\n');
    const lesson = await readLesson(tab.page);
    assert.deepEqual(lesson.lines.map((l) => l.said).slice(0, 8), [
      'The problem', 'Factor out 3 from the first two terms', 'Find the number to add & subtract',
      'Add and subtract 25 over 36', 'Move negative 25 over 36 outside the parentheses', 'Simplify',
      'Factor the polynomial', 'The completed square']);
    // The number of a heading is typeset too.
    const heading = await tab.page.$$eval('#lesson-body .lesson-name math', (m) => m.map((el) => el.innerHTML));
    assert.deepEqual(heading.slice(0, 2), ['<mn>3</mn>', '<mfrac><mn>25</mn><mn>36</mn></mfrac>']);
    const find = line(lesson, 'Find the number to add & subtract');
    assert.equal(find.spoken, 'negative five thirds divided by 2 equals negative five sixths; '
      + 'the square of negative five sixths equals 25 over 36');
  }));
});

describe('refusals explained, typed lines read otherwise named', { concurrency: 3 }, () => {
  test('a = 0: not a quadratic, no figure', () => withPage(async (tab) => {
    await finish(tab, '0\n5\n1\n');
    const lesson = await readLesson(tab.page);
    assert.deepEqual(lesson.lines.map((l) => l.spoken), ['f of x equals 5 x plus 1']);
    assert.match(lesson.notes[0], /not a quadratic/);
    assert.equal(lesson.graph, null);
  }));

  test('b = 0: already a completed square, with its vertex and graph', () => withPage(async (tab) => {
    await finish(tab, '1\n0\n4\n');
    const lesson = await readLesson(tab.page);
    assert.equal(line(lesson, 'The problem').spoken, 'f of x equals x squared plus 4');
    assert.equal(line(lesson, 'Vertex').spoken, 'the point 0, 4');
    assert.match(lesson.notes[0], /already a completed square/);
    assert.equal(lesson.graph, 'Graph of f(x) = (x + 0)² + 4');
  }));

  test('a decimal comma and a word, as the entry read them', () => withPage(async (tab) => {
    await finish(tab, '1,5\n2\nabc\n');
    const lesson = await readLesson(tab.page);
    assert.deepEqual(lesson.notes, ['"1,5" was read as 1: use a point for a decimal',
      '"abc" is not a number: it was read as 0']);
    assert.deepEqual(lesson.said.slice(0, 2), lesson.notes);
  }));
});

describe('the one-line entry', { concurrency: 3 }, () => {
  async function enter(tab, text) {
    await tab.page.$eval('#whole', (el) => { el.value = ''; });
    await tab.page.type('#whole', text);
    await tab.page.click('#entry button');
  }
  const entries = [
    ['3x^2-5x+2', '3\n-5\n2\n'],
    ['f(x) = x²/3 - 1,5x', '1/3\n-3/2\n0\n'],
    ['y = -(x - 1)^2 + 4', '-1\n2\n3\n'],
    ['2(x+3)(x-1)', '2\n4\n-6\n'],
  ];
  for (const [text, lines] of entries) {
    test(`${text} fills a, b and c`, () => withPage(async (tab) => {
      await loadPage(tab, server.url, 80);
      const runs = await tab.page.evaluate(() => Number(document.body.dataset.runs));
      // Half a problem typed at the prompts first: the entry starts anew.
      await typeKeys(tab, ['7\n']);
      await waitForState(tab.page, 'waiting');
      await enter(tab, text);
      await tab.page.waitForFunction((n) => Number(document.body.dataset.runs) > n && document.body.dataset.run === 'ended',
        { polling: 'mutation' }, runs);
      assert.equal(await screenText(tab), trimmed((await headlessTranscript(lines)).transcript));
      const status = await tab.page.$eval('#entry-status', (el) => el.textContent);
      const [a, b, c] = lines.trim().split('\n');
      assert.equal(status, `Read as a = ${a}, b = ${b}, c = ${c}.`);
    }));
  }

  const refused = [
    ['x^3 + 1', /^f has degree 3/],
    ['3x^2 + y', /^Only x may stand in f\(x\): "y" at character 8\.$/],
    ['1/(x+1)', /division by an expression in x at character 2/],
    ['', /^Type f\(x\)/],
    ['3x^2 = 2', /^An equation sign at character 6/],
  ];
  for (const [text, why] of refused) {
    test(`"${text}": one sentence, and the run in progress goes on`, () => withPage(async (tab) => {
      await loadPage(tab, server.url, 80);
      await typeKeys(tab, ['1\n']);
      await waitForState(tab.page, 'waiting');
      await enter(tab, text);
      await tab.page.waitForFunction(() => document.getElementById('entry-status').textContent !== '',
        { polling: 'mutation' });
      assert.match(await tab.page.$eval('#entry-status', (el) => el.textContent), why);
      assert.equal(await tab.page.$eval('#whole', (el) => el.getAttribute('aria-invalid')), 'true');
      await tab.page.focus('#keys');
      await typeKeys(tab, ['6\n5\n']);
      await waitForState(tab.page, 'ended');
      assert.equal(await screenText(tab), trimmed((await headlessTranscript('1\n6\n5\n')).transcript));
    }));
  }
});

describe('reflow', { concurrency: 3 }, () => {
  // 320 CSS px: a phone, and 1280 px at 400% zoom.
  const sizes = [
    ['320 px', { width: 320, height: 640 }],
    ['400% zoom', { width: 320, height: 200, deviceScaleFactor: 4 }],
  ];
  for (const [name, viewport] of sizes) {
    test(`${name}: no sideways scrolling, the lesson within the width`, () => withPage(async (tab) => {
      await tab.page.setViewport(viewport);
      await tab.page.goto(server.url);
      await waitForState(tab.page, 'waiting');
      await typeKeys(tab, ['3/7\n-11/13\n5/17\n']);
      await waitForState(tab.page, 'ended');
      const seen = await tab.page.evaluate(() => ({
        page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        lesson: document.getElementById('lesson').getBoundingClientRect().right,
        width: document.documentElement.clientWidth,
        lines: document.querySelectorAll('#lesson-body .lesson-line').length,
      }));
      assert.equal(seen.page, 0, 'no sideways scroll of the page');
      assert.ok(seen.lesson <= seen.width, `the lesson fits (${seen.lesson} of ${seen.width})`);
      assert.ok(seen.lines > 5);
    }));
  }

  test('a wide window has the lesson beside the screen', () => withPage(async (tab) => {
    await tab.page.setViewport({ width: 1280, height: 800 });
    await tab.page.goto(server.url);
    await waitForState(tab.page, 'waiting');
    const box = await tab.page.evaluate(() => {
      const t = document.getElementById('terminal').getBoundingClientRect();
      const l = document.getElementById('lesson').getBoundingClientRect();
      return { beside: l.left >= t.right, top: Math.abs(l.top - t.top), right: l.right, width: innerWidth };
    });
    assert.ok(box.beside && box.top < 1 && box.right <= box.width, JSON.stringify(box));
  }));
});

describe('axe on the lesson and the entry', { concurrency: 3 }, () => {
  const states = [
    ['a lesson at 320 px', { width: 320, height: 640 }, '4\n2\n-1\n', null],
    ['b = 0 beside the screen', { width: 1280, height: 800 }, '2\n0\n1\n', null],
    ['an entry refused', { width: 375, height: 667 }, '', 'x^3'],
    ['a phone sideways, the lesson beside the screen', { width: 844, height: 390 }, '3\n-5\n2\n', null],
    ['the screen folded away', { width: 390, height: 844 }, '1\n6\n5\n', null, true],
  ];
  for (const theme of ['dark', 'light']) {
    for (const [name, viewport, keys, entry, fold] of states) {
      test(`${theme}, ${name}`, () => withPage(async (tab) => {
        await tab.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
        await tab.page.setViewport(viewport);
        await tab.page.goto(server.url);
        await waitForState(tab.page, 'waiting');
        if (keys) {
          await typeKeys(tab, [keys]);
          await waitForState(tab.page, 'ended');
        }
        if (entry) {
          await tab.page.type('#whole', entry);
          await tab.page.click('#entry button');
          await tab.page.waitForFunction(() => document.getElementById('entry-status').textContent !== '');
        }
        if (fold) await tab.page.click('#fold');
        assert.deepEqual(await axeViolations(tab.page), []);
        await tab.page.emulateMediaFeatures();
      }));
    }
  }
});

describe('print and the controls', { concurrency: 3 }, () => {
  test('Print the lesson: the problem, the typeset derivation, the graph, a name and date line', () => withPage(async (tab) => {
    await finish(tab, '3\n-5\n2\n');
    await tab.page.evaluate(() => { window.print = () => { window.__printed = true; }; });
    await tab.page.click('#print-lesson');
    assert.equal(await tab.page.evaluate(() => window.__printed), true);
    await tab.page.emulateMediaType('print');
    const seen = await tab.page.evaluate(() => ({
      terminal: getComputedStyle(document.getElementById('terminal')).display,
      graph: document.querySelector('#lesson svg').getBoundingClientRect().height,
      math: document.querySelectorAll('#lesson .lesson-line math').length,
    }));
    assert.equal(seen.terminal, 'none', 'the transcript left out');
    assert.ok(seen.graph > 100, 'the graph printed');
    const printed = pdfTextBlocks(Buffer.from(await tab.page.pdf({ format: 'A4' }))).join(' ');
    for (const words of ['Name:', 'Date:', 'The problem', 'Factor the polynomial', 'The completed square', 'Vertex']) {
      assert.ok(printed.includes(words), `${words} in the PDF`);
    }
    assert.ok(!printed.includes('Enter a:'), 'no transcript line');
    // The PDF holds the typeset numbers (stacked: digits in their own blocks)
    // and the graph's labels.
    assert.ok(printed.includes('vertex (5/6, -1/12)'));
    await tab.page.emulateMediaType(null);
    await tab.page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(await tab.page.evaluate(() => document.documentElement.dataset.print), undefined);
  }));

  test('the theme toggle says which theme is on; a message moves nothing', () => withPage(async (tab) => {
    await tab.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await finish(tab, '1\n6\n5\n');
    await tab.page.evaluate(() => localStorage.removeItem('theme'));
    const label = () => tab.page.$eval('#theme', (b) => [b.textContent, b.getAttribute('aria-pressed')]);
    assert.deepEqual(await label(), ['Light theme: off', 'false']);
    await tab.page.click('#theme');
    assert.deepEqual(await label(), ['Light theme: on', 'true']);
    await tab.page.click('#theme');
    await tab.page.evaluate(() => localStorage.removeItem('theme'));
    const top = () => tab.page.$eval('#lesson', (el) => el.getBoundingClientRect().top + window.scrollY);
    const before = await top();
    await tab.page.evaluate(() => { document.getElementById('status').textContent = 'Transcript saved as complete-the-square.txt.'; });
    assert.equal(await top(), before);
    await tab.page.emulateMediaFeatures();
  }));
});

describe('explore', { concurrency: 3 }, () => {
  test('the sliders move the typeset completed square and the graph together', () => withPage(async (tab) => {
    await finish(tab, '1\n6\n5\n');
    const seen = () => tab.page.evaluate(() => {
      const math = document.querySelector('.explore-square math');
      return {
        values: [...document.querySelectorAll('.explore input')].map((i) => i.value),
        spoken: math?.getAttribute('aria-label') ?? document.querySelector('.explore-square').textContent,
        graph: document.querySelector('.explore svg title')?.textContent ?? null,
      };
    });
    assert.deepEqual(await seen(), { values: ['1', '6', '5'], spoken: 'f of x equals the square of x plus 3, minus 4',
      graph: 'Graph of f(x) = (x + 3)² - 4' });
    // Keyboard steps of half a unit.
    await tab.page.focus('.explore input[name="a"]');
    await tab.page.keyboard.press('ArrowRight');
    assert.deepEqual(await seen(), { values: ['1.5', '6', '5'],
      spoken: 'f of x equals three halves times the square of x plus 2, minus 1',
      graph: 'Graph of f(x) = (3/2)(x + 2)² - 1' });
    // b = 0: already a completed square.
    await tab.page.$eval('.explore input[name="b"]', (el) => { el.value = '0'; el.dispatchEvent(new Event('input')); });
    assert.equal((await seen()).spoken, 'f of x equals three halves times the square of x plus 0, plus 5');
    // a = 0: no quadratic, no graph.
    await tab.page.$eval('.explore input[name="a"]', (el) => { el.value = '0'; el.dispatchEvent(new Event('input')); });
    assert.deepEqual(await seen(), { values: ['0', '0', '5'], spoken: 'With a = 0, f is not a quadratic.', graph: null });
  }));
});

describe('the graph', { concurrency: 3 }, () => {
  // Every picture drawn on the page: its labels' size in CSS pixels, any
  // label that meets the curve or another label (client rectangles), and
  // its marked points.
  const readGraphs = (page) => page.evaluate(() => [...document.querySelectorAll('.graph svg')]
    .filter((svg) => svg.getBoundingClientRect().width > 0).map((svg) => {
      const m = svg.getScreenCTM();
      const at = ([x, y]) => [m.a * x + m.e, m.d * y + m.f];
      const labels = [...svg.querySelectorAll('text')].map((t) => ({ words: t.textContent, box: t.getBoundingClientRect() }));
      const meets = (r, s) => r.left < s.right && s.left < r.right && r.top < s.bottom && s.top < r.bottom;
      const curve = svg.querySelector('polyline').getAttribute('points').split(' ')
        .map((p) => at(p.split(',').map(Number)));
      const half = 1.25 * m.a;
      const onCurve = labels.filter(({ box }) => curve.some(([x, y], i) => {
        if (i === 0) return false;
        const [lx, ly] = curve[i - 1];
        const n = Math.ceil(Math.hypot(x - lx, y - ly));
        for (let j = 0; j <= n; j++) {
          const sx = lx + ((x - lx) * j) / n;
          const sy = ly + ((y - ly) * j) / n;
          if (sx > box.left - half && sx < box.right + half && sy > box.top - half && sy < box.bottom + half) return true;
        }
        return false;
      })).map((l) => l.words);
      const crossing = [];
      labels.forEach((l, i) => labels.slice(i + 1).forEach((k) => {
        if (meets(l.box, k.box)) crossing.push(`${l.words} / ${k.words}`);
      }));
      return {
        id: svg.querySelector('title').id,
        fontPx: Math.min(...[...svg.querySelectorAll('text')].map((t) => parseFloat(getComputedStyle(t).fontSize) * m.a)),
        words: labels.map((l) => l.words).join(" | "),
        ticks: labels.filter((l) => /^-?[\d.e+-]+$/.test(l.words)).length,
        onCurve,
        crossing,
        points: [...svg.querySelectorAll('.graph-point')].map((p) => [p.dataset.mark, p.getAttribute('aria-label'), p.tabIndex]),
      };
    }));

  const problems = [
    ['1\n6\n5\n', [['vertex', 'vertex (-3, -4)'], ['root', 'root x = -5'], ['root', 'root x = -1'], ['intercept', 'y-intercept (0, 5)']]],
    ['3\n-5\n2\n', [['vertex', 'vertex (5/6, -1/12)'], ['root', 'root x = 2/3'], ['root', 'root x = 1'], ['intercept', 'y-intercept (0, 2)']]],
    ['-2\n4\n1\n', null],
    ['1\n.5\n5\n', null],
    ['4\n2\n-1\n', null],
    ['1\n2\n1\n', null],
    ['2\n0\n1\n', [['vertex', 'vertex (0, 1)']]],
    ['1\n-20\n1\n', null],
    ['0.1\n3\n-40\n', null],
  ];
  const screens = {
    phone: { width: 390, height: 844 },
    'phone sideways': { width: 844, height: 390 },
    'large phone sideways': { width: 915, height: 412 },
    desktop: { width: 1280, height: 800 },
  };
  for (const [screen, viewport] of Object.entries(screens)) {
    for (const [keys, points] of problems) {
      test(`${screen}: ${JSON.stringify(keys)}: labels of 12 px or more clear of the curve and each other`, () => withPage(async (tab) => {
        await tab.page.setViewport(viewport);
        await tab.page.goto(server.url);
        await waitForState(tab.page, 'waiting');
        await typeKeys(tab, [keys]);
        await waitForState(tab.page, 'ended');
        await tab.page.$$eval('#panels details', (all) => all.forEach((d) => { d.open = true; }));
        const graphs = await readGraphs(tab.page);
        // The panel's graph refuses b = 0 and the sliders' range holds no 0.1.
        assert.ok(graphs.some((g) => g.id === 'lesson-graph-title'));
        assert.equal(graphs.length, keys === '1\n6\n5\n' ? 3 : graphs.length);
        for (const g of graphs) {
          assert.ok(g.fontPx >= 12, `${g.id}: labels of ${g.fontPx} px`);
          assert.deepEqual(g.onCurve, [], `${g.id}: labels on the curve`);
          assert.deepEqual(g.crossing, [], `${g.id}: labels that meet`);
          assert.ok(g.ticks >= 2, `${g.id}: ${g.ticks} tick numbers: ${g.words}`);
          for (const [, , tabIndex] of g.points) assert.equal(tabIndex, 0);
          if (points) assert.deepEqual(g.points.map(([mark, name]) => [mark, name]), points, g.id);
          else assert.ok(g.points.some(([mark]) => mark === 'vertex'));
        }
      }));
    }
  }

  test('a resize or a turn draws each picture again at its new width, the focused point kept', () => withPage(async (tab) => {
    await tab.page.setViewport(screens.desktop);
    await tab.page.goto(server.url);
    await waitForState(tab.page, 'waiting');
    await typeKeys(tab, ['3\n-5\n2\n']);
    await waitForState(tab.page, 'ended');
    await tab.page.$$eval('#panels details', (all) => all.forEach((d) => { d.open = true; }));
    await tab.page.$eval('#lesson-body > .graph .graph-point[data-mark="root"]', (p) => p.focus());
    // The picture's units against its CSS pixels: 1 where it is drawn at
    // the width it has (down to a multiple of 8 units).
    const scales = () => tab.page.$$eval('.graph svg', (all) => all.filter((svg) => svg.getBoundingClientRect().width > 0)
      .map((svg) => svg.getBoundingClientRect().width / svg.viewBox.baseVal.width));
    for (const viewport of [screens.phone, screens['phone sideways'], { width: 320, height: 640 }, screens.desktop]) {
      await tab.page.setViewport(viewport);
      await tab.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      for (const scale of await scales()) assert.ok(scale >= 0.97 && scale < 1.04, `${viewport.width} px: drawn at ${scale}`);
      for (const g of await readGraphs(tab.page)) {
        assert.ok(g.fontPx >= 12, `${viewport.width} px, ${g.id}: labels of ${g.fontPx} px`);
        assert.deepEqual(g.onCurve, [], `${viewport.width} px, ${g.id}: labels on the curve`);
        assert.deepEqual(g.crossing, [], `${viewport.width} px, ${g.id}: labels that meet`);
      }
      assert.equal(await tab.page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'root x = 2/3');
    }
  }));

  test('a point focused or tapped is said below the picture', () => withPage(async (tab) => {
    await finish(tab, '1\n6\n5\n');
    const said = () => tab.page.$eval('#lesson-body > .graph .graph-said', (p) => [p.textContent, p.getAttribute('aria-live')]);
    assert.deepEqual(await said(), ['Tap or focus a marked point to read it.', 'polite']);
    await tab.page.$eval('#lesson-body > .graph .graph-point[data-mark="intercept"]', (p) => p.focus());
    assert.deepEqual(await said(), ['y-intercept (0, 5)', 'polite']);
    await tab.page.keyboard.down('Shift');
    await tab.page.keyboard.press('Tab');
    await tab.page.keyboard.up('Shift');
    assert.equal(await tab.page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'root x = -1');
    assert.deepEqual(await said(), ['root x = -1', 'polite']);
    const top = await tab.page.$eval('#lesson-body > .graph .graph-said', (p) => p.getBoundingClientRect().top);
    await tab.page.click('#lesson-body > .graph .graph-point[data-mark="vertex"]');
    assert.deepEqual(await said(), ['vertex (-3, -4)', 'polite']);
    assert.equal(await tab.page.$eval('#lesson-body > .graph .graph-said', (p) => p.getBoundingClientRect().top), top);
  }));
});

describe('the try flow in the lesson', { concurrency: 2 }, () => {
  // How each step ended, as the program's --try --json run records it,
  // marked in the lesson by a sign and in words, and said once.
  const tries = [
    ['every step right', '1\n6\n5\n9\n-9\n-4\n(x + 3)^2 - 4\n', [
      '✓ the number to add and subtract: right first time',
      '✓ the term outside: right first time',
      '✓ the constant: right first time',
      '✓ the completed square: right first time',
    ]],
    ['a hint, a wrong sign, a wrong value', '2\n4\n1\n2\n?\n1\n-1\n0\n1\n-2\n-1\n2(x + 1)^2 - 1\n', [
      '✓ b ÷ a: right first time',
      '✓ the number to add and subtract: right after another try; mistake: a square given a minus sign',
      '✓ the term outside: right first time',
      '✓ the constant: right first time',
      '✓ the completed square: right first time',
    ]],
    ['a value shown after three misses', '1\n6\n5\n1\n1\n1\n1\n1\n1\n1\n-9\n-4\n(x + 3)^2 - 4\n', [
      '✗ the number to add and subtract: not right: the value was shown',
      '✓ the term outside: right first time',
      '✓ the constant: right first time',
      '✓ the completed square: right first time',
    ]],
  ];
  for (const [name, input, want] of tries) {
    test(name, () => withPage(async (tab) => {
      const program = JSON.parse((await headlessTranscript(input, ['--try', '--json'])).transcript).try;
      await loadPage(tab, server.url, 80);
      await tab.page.click('input[name="flow"][value="try"]');
      await tab.page.click('#new-problem');
      await waitForState(tab.page, 'waiting');
      await typeKeys(tab, [input]);
      await waitForState(tab.page, 'ended');
      const seen = await tab.page.evaluate(() => ({
        marks: [...document.querySelectorAll('#lesson-body .lesson-tried li')]
          .map((li) => [li.className, `${li.children[0].textContent} ${li.children[1].textContent}`]),
        hidden: [...document.querySelectorAll('#lesson-body .tried-sign')].every((s) => s.getAttribute('aria-hidden') === 'true'),
        said: [...document.getElementById('lesson-said').children].map((d) => d.textContent),
      }));
      assert.deepEqual(seen.marks.map(([, text]) => text), want);
      assert.deepEqual(seen.marks.map(([kind]) => kind),
        program.steps.map((s) => (s.ended === 'right' ? 'tried-right' : 'tried-wrong')));
      assert.ok(seen.hidden, 'the signs are not read out; the words say it');
      // Each mark said once, with its step's line, as the step was done.
      for (const [, text] of seen.marks) assert.equal(seen.said.filter((line) => line.endsWith(text.slice(2))).length, 1);
      // The marked steps and the graph's focusable points, axe clean.
      assert.deepEqual(await axeViolations(tab.page), []);
    }));
  }
});
