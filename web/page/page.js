// The page around the tutor's WebAssembly module: the screen's rows and the
// rows that scrolled off, the keys, the lines read out to a screen reader,
// the controls, the panels and this visit's problems. The module does all
// the tutor's work; this script only shows what it hands over and passes
// the keys on.
//
// It runs before the first paint (a deferred, render-blocking script), so
// the screen has its final size from the start; the module's two scripts
// load meanwhile and run after it (the module compiles from the moment its
// bytes' script has run, while the glue's runs), and the first run starts
// once both have run.
'use strict';
(function () {
  const screenRows = 25;
  const textRows = 24;
  // The terminal's rule: 80 columns where they fit at a readable size; the
  // font never goes below it (the screen scrolls instead).
  const readableFontPx = 12;
  const lineHeight = 1.2;
  const promptCount = 3;  // a, b and c

  // Page keys as the module reads them (web/page_link.hpp).
  const keyCancelled = -1;
  const keyCharacter = 0x10000;
  const keyBackspace = 8;
  const keyEnter = 13;
  const keyEscape = 27;
  const keyLeftArrow = 0x4b00;
  const keyNoCharacter = 0;

  const root = document.documentElement;
  const terminal = document.getElementById('terminal');
  const view = document.getElementById('view');
  const scrollback = document.getElementById('scrollback');
  const screen = document.getElementById('screen');
  const keys = document.getElementById('keys');
  const notice = document.getElementById('notice');
  const announcer = document.getElementById('announce');
  const newProblem = document.getElementById('new-problem');
  const copyTranscript = document.getElementById('copy-transcript');
  const download = document.getElementById('download');
  const printButton = document.getElementById('print');
  const share = document.getElementById('share');
  const themeButton = document.getElementById('theme');
  const status = document.getElementById('status');
  const visitList = document.getElementById('visit-list');
  const visitNone = document.getElementById('visit-none');

  // The one script URL this page hands to the browser (its service worker),
  // under the Trusted Types rule of its content security policy.
  const scriptPolicy = window.trustedTypes
    ? window.trustedTypes.createPolicy('tutor-page', {
      createScriptURL(url) {
        if (url !== 'sw.js') throw new TypeError(`not a script of this page: ${url}`);
        return url;
      },
    })
    : null;

  // Settings that a browser may refuse to keep (file://, private windows).
  const stored = {
    get(name) { try { return window.localStorage.getItem(name); } catch { return null; } },
    set(name, value) { try { window.localStorage.setItem(name, value); } catch { /* not kept */ } },
  };

  // ---- Themes: the system's choice, or the one the toggle last chose ----

  const lightQuery = window.matchMedia('(prefers-color-scheme: light)');
  function effectiveTheme() {
    return root.dataset.theme || (lightQuery.matches ? 'light' : 'dark');
  }
  function showTheme() {
    themeButton.setAttribute('aria-pressed', String(effectiveTheme() === 'light'));
  }
  const savedTheme = stored.get('theme');
  if (savedTheme === 'light' || savedTheme === 'dark') root.dataset.theme = savedTheme;
  showTheme();
  lightQuery.addEventListener('change', showTheme);
  themeButton.addEventListener('click', () => {
    const next = effectiveTheme() === 'light' ? 'dark' : 'light';
    root.dataset.theme = next;
    stored.set('theme', next);
    showTheme();
  });

  // ---- The screen: 25 row elements, each holding its row's text. ----

  let width = 80;
  const rows = [];
  const rowText = [];
  const cursor = { row: 1, col: 1, visible: false };

  function blankRow() { return ' '.repeat(width); }

  // Rows just built and not written since: a run that keeps their width
  // finds them as they are.
  let fresh = false;

  function buildRows() {
    screen.replaceChildren();
    scrollback.replaceChildren();
    rows.length = 0;
    rowText.length = 0;
    for (let i = 0; i < screenRows; i++) {
      const el = document.createElement('div');
      rows.push(el);
      rowText.push(blankRow());
      el.textContent = rowText[i];
      screen.appendChild(el);
    }
    fresh = true;
  }

  // A row with the cursor keeps the same text, its cursor cell in a span.
  function renderRow(row) {
    fresh = false;
    const i = row - 1;
    const el = rows[i];
    const text = rowText[i];
    if (!cursor.visible || cursor.row !== row) {
      el.textContent = text;
      return;
    }
    const at = cursor.col - 1;
    const mark = document.createElement('span');
    mark.className = 'cursor';
    mark.textContent = text.slice(at, at + 1);
    el.replaceChildren(text.slice(0, at), mark, text.slice(at + 1));
  }

  function showLatest() { view.scrollTop = view.scrollHeight; }

  // Print shows the rows up to the last one that holds text.
  function markRowsAfterEnd() {
    let last = screenRows;
    while (last > 0 && rowText[last - 1].trim() === '') last--;
    rows.forEach((el, i) => el.classList.toggle('after-end', i >= last));
  }

  // ---- What a screen reader is told: each line once, when it is complete ----
  //
  // At each key wait the rows above the cursor are complete. After an Enter
  // (and at the start) the row under the cursor holds a new prompt, read out
  // once; while a line is typed its rows are the input element's echo and
  // are not read out again. Rows that scroll off are complete too, and the
  // rest is read out when the run ends.

  const spoken = new WeakSet();
  let atPrompt = true;

  function say(text) {
    const line = document.createElement('div');
    line.textContent = text;
    announcer.appendChild(line);
    while (announcer.childElementCount > 40) announcer.firstElementChild.remove();
  }

  function speakRow(i) {
    if (spoken.has(rows[i])) return;
    spoken.add(rows[i]);
    const text = rowText[i].trim();
    if (text !== '') say(text);
  }

  function speakCompleteRows(through) {
    for (let i = 0; i < through; i++) speakRow(i);
  }

  function keepQuiet(through) {
    for (let i = 0; i < through; i++) spoken.add(rows[i]);
  }

  let lines = [];       // the lines of this run, as typed (from the module)
  let runFlow = 'show'; // the flow of this run
  let runSeed = 0;      // and its seed, for practice

  function thisProblem() {
    return runFlow === 'practice' ? { lines: null, flow: 'practice', seed: runSeed } : { lines, flow: runFlow };
  }

  // The module takes a key: an Enter ends the line being typed.
  function taken(key) {
    if (key === keyEnter) atPrompt = true;
    return key;
  }

  // The module waits for a key with everything before it on screen.
  function settle() {
    if (notice.dataset.kind === 'loading') notice.hidden = true;
    if (atPrompt) {
      speakCompleteRows(cursor.row);
      atPrompt = false;
    } else {
      keepQuiet(cursor.row);
    }
  }

  // ---- The module's side of the page (web/page_link.hpp) ----

  const page = {
    width() {
      const room = available();
      const chosen = chooseWidth(room);
      if (chosen !== width || !fresh) {
        width = chosen;
        buildRows();
        fitFont(room);
      }
      return width;
    },
    setRow(row, text) {
      rowText[row - 1] = text;
      renderRow(row);
    },
    // Rows 2..24 move up; the top row goes to the scrollback, a blank one
    // comes in above row 25.
    scrollTextArea() {
      fresh = false;
      speakRow(0);
      const top = rows.shift();
      top.textContent = rowText.shift();
      scrollback.appendChild(top);
      const el = document.createElement('div');
      rows.splice(textRows - 1, 0, el);
      rowText.splice(textRows - 1, 0, blankRow());
      el.textContent = rowText[textRows - 1];
      screen.insertBefore(el, rows[textRows]);
      if (cursor.visible && cursor.row <= textRows) {
        if (cursor.row > 1) renderRow(cursor.row - 1);
        renderRow(cursor.row);
      }
      showLatest();
    },
    clear() {
      fresh = false;
      scrollback.replaceChildren();
      for (let row = 1; row <= screenRows; row++) {
        rowText[row - 1] = blankRow();
        renderRow(row);
      }
    },
    setCursor(row, col, visible) {
      const old = cursor.row;
      cursor.row = row;
      cursor.col = col;
      cursor.visible = visible;
      renderRow(old);
      if (row !== old) renderRow(row);
    },
    setTranscript(text) { transcript = text; },
    setResult(json, exactTranscript) {
      try {
        result = { json: JSON.parse(json), exact: exactTranscript };
      } catch {
        result = null;
      }
    },
    nextKey() {
      if (cancelling) return Promise.resolve(keyCancelled);
      settle();
      if (queue.length > 0) return Promise.resolve(taken(queue.shift()));
      document.body.dataset.run = 'waiting';
      return new Promise((resolve) => { waiting = (key) => resolve(taken(key)); });
    },
  };

  // ---- Size: the width once per run, the font on every resize ----
  //
  // The font fills the window; browser zoom (which changes the pixel ratio)
  // enlarges it from the size it had at load, as on any page, and the
  // screen scrolls where the font would otherwise go below 12 px.

  let glyphRatio = 0.6;  // cell width over font size, measured below
  const loadPixelRatio = window.devicePixelRatio || 1;

  function measureGlyphs() {
    const probe = document.createElement('span');
    probe.textContent = 'M'.repeat(40);
    probe.style.fontSize = '100px';
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    screen.appendChild(probe);
    const measured = probe.getBoundingClientRect().width / 4000;
    probe.remove();
    if (measured > 0.3 && measured < 1) glyphRatio = measured;
  }

  function zoom() { return (window.devicePixelRatio || 1) / loadPixelRatio; }

  // The room for the screen at the zoom of the load, in CSS pixels.
  function available() {
    const style = getComputedStyle(document.querySelector('main'));
    const padX = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const padY = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    const gap = parseFloat(style.rowGap) || 0;
    const above = document.getElementById('bar').getBoundingClientRect().height + gap;
    const below = document.getElementById('controls').getBoundingClientRect().height + gap;
    const gutter = view.offsetWidth - view.clientWidth;
    // The controls above and below take their own room at any zoom.
    const z = zoom();
    return {
      w: (root.clientWidth - padX - gutter - 4) * z,
      h: (root.clientHeight - padY) * z - above - below - 4,
    };
  }

  function chooseWidth(room = available()) {
    return room.w / (80 * glyphRatio) >= readableFontPx ? 80 : 40;
  }

  // The room measured before the rows were built holds for them: they sit
  // in the view's own box, which is sized from the font alone.
  function fitFont(room = available()) {
    const byWidth = room.w / (width * glyphRatio);
    const byHeight = room.h / (screenRows * lineHeight);
    const size = Math.max(readableFontPx, Math.floor(Math.min(byWidth, byHeight) * 4) / 4);
    root.style.setProperty('--cell-font', `${size}px`);
    showLatest();
  }

  window.addEventListener('resize', () => fitFont());
  window.addEventListener('orientationchange', () => fitFont());

  // ---- Keys: in the order they come, until the run has ended ----

  const queue = [];
  let waiting = null;
  let accepting = true;
  let cancelling = false;

  function push(key) {
    if (!accepting) return;
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      document.body.dataset.run = 'running';
      resolve(key);
    } else {
      queue.push(key);
    }
  }

  // Text from a paste, a soft keyboard or a link: each line break is Enter.
  function pushText(text) {
    for (const ch of text.replace(/\r\n?/g, '\n')) {
      push(ch === '\n' ? keyEnter : keyCharacter + ch.codePointAt(0));
    }
  }

  const namedKeys = new Map([['Backspace', keyBackspace], ['Enter', keyEnter], ['Escape', keyEscape]]);
  // Keys that send nothing on a terminal either.
  const silentKeys = new Set([
    'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'FnLock',
    'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock', 'Dead', 'Process',
    'Unidentified', 'Compose', 'Tab']);

  function isCharacter(key) { return [...key].length === 1; }

  // Ctrl with a letter or one of @ [ \ ] ^ _ is a control character.
  function controlCode(key) {
    if (key.length !== 1) return null;
    const code = key.toUpperCase().charCodeAt(0);
    return code >= 0x40 && code <= 0x5f ? code - 0x40 : null;
  }

  function keyFor(e) {
    if (e.key === 'Tab' || e.metaKey) return null;  // focus moves; shortcuts
    if (namedKeys.has(e.key)) return namedKeys.get(e.key);
    if (e.key === 'ArrowLeft') {
      return e.ctrlKey || e.altKey || e.shiftKey ? keyNoCharacter : keyLeftArrow;
    }
    const altGraph = e.ctrlKey && e.altKey;
    if (e.ctrlKey && !altGraph) {
      const lower = e.key.toLowerCase();
      if (lower === 'v') return null;  // paste
      if ((lower === 'c' || lower === 'x') && String(window.getSelection()) !== '') return null;
      const code = controlCode(e.key);
      if (code !== null) return code;
      return isCharacter(e.key) ? keyNoCharacter : null;
    }
    if (isCharacter(e.key)) {
      return e.altKey && !altGraph ? keyNoCharacter : keyCharacter + e.key.codePointAt(0);
    }
    if (silentKeys.has(e.key)) return null;
    return keyNoCharacter;  // arrows, Home, End, Delete, function keys, ...
  }

  function onKeyDown(e) {
    if (e.isComposing || e.keyCode === 229) return;  // the input events bring it
    const key = keyFor(e);
    if (key === null) return;
    e.preventDefault();
    showLatest();
    push(key);
  }
  keys.addEventListener('keydown', onKeyDown);
  // A click that selected text on the screen leaves no control focused: the
  // keys still count, and give the input element its focus back.
  document.addEventListener('keydown', (e) => {
    if (e.target !== document.body) return;
    onKeyDown(e);
    if (e.defaultPrevented) keys.focus({ preventScroll: true });
  });

  // Soft keyboards and input methods put text into the input element.
  keys.addEventListener('beforeinput', (e) => {
    if (e.isComposing) return;
    if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      e.preventDefault();
      push(keyEnter);
    } else if (e.inputType === 'deleteContentBackward' && keys.value === '') {
      e.preventDefault();
      push(keyBackspace);
    }
  });
  // What the input element holds is forwarded as it changes (a paste too),
  // also while an input method is still composing (a phone's keyboard composes whole
  // words): new characters as keys, characters it takes back as Backspaces.
  // Once the text is final the element is emptied.
  let forwarded = '';
  function forwardInput(final) {
    const text = keys.value;
    let same = 0;
    while (same < forwarded.length && same < text.length && forwarded[same] === text[same]) same++;
    if (same > 0 && /[\ud800-\udbff]/.test(text[same - 1])) same--;  // not inside a pair
    for (let taken = [...forwarded.slice(same)].length; taken > 0; taken--) push(keyBackspace);
    pushText(text.slice(same));
    forwarded = text;
    if (final) {
      keys.value = '';
      forwarded = '';
    }
  }
  keys.addEventListener('input', (e) => forwardInput(!e.isComposing));
  keys.addEventListener('compositionend', () => forwardInput(true));


  // A click on the screen gives it the keys, unless text was selected.
  terminal.addEventListener('mouseup', () => {
    if (String(window.getSelection()) === '') keys.focus({ preventScroll: true });
  });

  // ---- Flows: the tutor shows every step, or the learner tries each ----
  //
  // The choice counts from the next problem on ("New problem" starts it).
  // Practice runs problem after problem from a seed, a new one each time
  // unless a link names it.

  const flowCodes = { show: 0, try: 1, practice: 2 };  // web/page_link.hpp
  const seedLimit = 2 ** 31;
  function newSeed() {
    const word = new Uint32Array(1);
    window.crypto.getRandomValues(word);
    return word[0] % seedLimit;
  }
  function chosenFlow() {
    const checked = document.querySelector('input[name="flow"]:checked');
    return checked && checked.value in flowCodes ? checked.value : 'show';
  }
  function chooseFlow(flow) {
    const radio = document.querySelector(`input[name="flow"][value="${flow}"]`);
    if (radio) radio.checked = true;
  }

  // ---- Problems as links: #a=…&b=…&c=…[&flow=try], #flow=practice&seed=… ----
  //
  // A link names the three lines to type and the flow, or the practice
  // seed; a link of an unknown flow types its lines in the plain flow.

  function problemFromHash(hash) {
    const params = new URLSearchParams(hash.replace(/^#/, ''));
    const seed = params.get('seed');
    if (params.get('flow') === 'practice' && seed !== null && /^\d{1,15}$/.test(seed)) {
      return { lines: null, flow: 'practice', seed: Number(seed) };
    }
    const lines = ['a', 'b', 'c'].map((name) => params.get(name));
    if (!lines.every((line) => line !== null)) return null;
    return { lines, flow: params.get('flow') === 'try' ? 'try' : 'show' };
  }

  function hashOf(problem) {
    if (problem.flow === 'practice') return `#flow=practice&seed=${problem.seed}`;
    const [a, b, c] = problem.lines.map(encodeURIComponent);
    return `#a=${a}&b=${b}&c=${c}${problem.flow === 'try' ? '&flow=try' : ''}`;
  }

  function linkOf(problem) {
    return location.href.replace(/#.*$/, '') + hashOf(problem);
  }

  // ---- This visit's problems ----

  const visits = [];

  function addVisit(problem) {
    const hash = hashOf(problem);
    if (visits.length > 0 && visits[visits.length - 1] === hash) return;
    visits.push(hash);
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = hash;
    if (problem.flow === 'practice') {
      link.textContent = `Practice, seed ${problem.seed}`;
    } else {
      const [a, b, c] = problem.lines;
      link.textContent = `a = ${a}, b = ${b}, c = ${c}${problem.flow === 'try' ? ' (tried)' : ''}`;
    }
    link.addEventListener('click', (e) => {
      e.preventDefault();
      history.replaceState(null, '', hash);
      keys.focus({ preventScroll: true });
      startRun(problem);
    });
    item.appendChild(link);
    visitList.appendChild(item);
    visitNone.hidden = true;
  }

  // ---- Panels beside the screen ----
  //
  // They show what the finished problem gives, from the module's result for
  // the run (web/exact_result.hpp): "Exactly" the exact view, as the
  // program's --exact run shows it after the transcript; "Graph" the
  // parabola with its vertex, axis and real roots, labelled in exact form.
  // A run in progress empties them. `flow` and `seed` in a link are kept
  // for the try and practice flows, which would get panels of their own
  // here.

  const exactBody = document.getElementById('exact-body');
  const graphBody = document.getElementById('graph-body');
  const svgNS = 'http://www.w3.org/2000/svg';

  function paragraph(text) {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  }

  // "p" or "p/q" as a number, for drawing only; labels keep the text.
  function valueOf(text) {
    const [p, q] = text.split('/');
    return Number(p) / (q === undefined ? 1 : Number(q));
  }

  function rootText(root) {
    if (!root.irrational) return root.rational;
    const c = root.irrational.coefficient;
    const negative = c.startsWith('-');
    const size = negative ? c.slice(1) : c;
    // As the exact view writes it: 3√5/2 for (3/2)·√5.
    const [p, q] = size.split('/');
    const surd = `${p === '1' ? '' : p}√${root.irrational.radicand}${q ? `/${q}` : ''}`;
    if (root.rational === '0') return `${negative ? '-' : ''}${surd}`;
    return `${root.rational} ${negative ? '-' : '+'} ${surd}`;
  }

  function rootValue(root) {
    const r = valueOf(root.rational);
    if (!root.irrational) return r;
    return r + valueOf(root.irrational.coefficient) * Math.sqrt(Number(root.irrational.radicand));
  }

  function polynomialText(e) {
    const h = e.h.startsWith('-') ? `x - ${e.h.slice(1)}` : `x + ${e.h}`;
    const a = e.a === '1' ? '' : e.a === '-1' ? '-' : e.a;
    const k = e.k === '0' ? '' : e.k.startsWith('-') ? ` - ${e.k.slice(1)}` : ` + ${e.k}`;
    return `f(x) = ${a}(${e.h === '0' ? 'x' : h})²${k}`;
  }

  function svgElement(name, attributes, text) {
    const el = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
    if (text !== undefined) el.textContent = text;
    return el;
  }

  // The parabola in a 480 × 300 picture, scaled to the problem: the vertex
  // in the middle, the real roots (or, without roots, the points where the
  // curve has moved as far again as the vertex is from the x axis) at 5/8
  // of the way to each side, and the x axis in view.
  function graph(e) {
    const a = valueOf(e.a);
    const vx = valueOf(e.vertex[0]);
    const vy = valueOf(e.vertex[1]);
    const roots = e.roots.map(rootValue);
    const reach = vy === 0 ? 1 / Math.sqrt(Math.abs(a)) : Math.sqrt(Math.abs(vy / a));
    const x0 = vx - 1.6 * reach;
    const x1 = vx + 1.6 * reach;
    const f = (x) => a * (x - vx) * (x - vx) + vy;
    const edge = f(x1);
    let y0 = Math.min(0, vy, edge);
    let y1 = Math.max(0, vy, edge);
    const pad = (y1 - y0) * 0.15;
    y0 -= pad;
    y1 += pad;
    if (![a, vx, vy, x0, x1, y0, y1, ...roots].every(Number.isFinite) || !(x1 > x0) || !(y1 > y0)) return null;
    const W = 480;
    const H = 300;
    const px = (x) => ((x - x0) / (x1 - x0)) * W;
    const py = (y) => H - ((y - y0) / (y1 - y0)) * H;

    const rootTexts = e.roots.map(rootText);
    const opening = e.opens === 'up' ? 'upward' : 'downward';
    const rootsSaid = rootTexts.length === 0 ? 'no real roots'
      : rootTexts.length === 1 ? `one real root, x = ${rootTexts[0]}`
        : `real roots x = ${rootTexts[0]} and x = ${rootTexts[1]}`;
    const svg = svgElement('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', 'aria-labelledby': 'graph-title graph-desc' });
    svg.appendChild(svgElement('title', { id: 'graph-title' }, `Graph of ${polynomialText(e)}`));
    svg.appendChild(svgElement('desc', { id: 'graph-desc' },
      `A parabola opening ${opening}, with vertex (${e.vertex[0]}, ${e.vertex[1]}), ` +
      `axis x = ${e.vertex[0]}, and ${rootsSaid}.`));
    const ink = { stroke: 'currentColor', fill: 'none', 'stroke-width': 1 };
    svg.appendChild(svgElement('line', { ...ink, x1: 0, x2: W, y1: py(0), y2: py(0) }));
    if (x0 <= 0 && 0 <= x1) svg.appendChild(svgElement('line', { ...ink, x1: px(0), x2: px(0), y1: 0, y2: H }));
    svg.appendChild(svgElement('line', { ...ink, x1: px(vx), x2: px(vx), y1: 0, y2: H, 'stroke-dasharray': '6 4' }));
    const points = [];
    for (let i = 0; i <= 120; i++) {
      const x = x0 + ((x1 - x0) * i) / 120;
      points.push(`${px(x).toFixed(1)},${py(f(x)).toFixed(1)}`);
    }
    svg.appendChild(svgElement('polyline', { ...ink, points: points.join(' '), 'stroke-width': 2.5 }));
    // A label beside a point (to its left, right or centred on it), kept
    // inside the picture; the width is estimated from its length.
    const text = (x, y, words, mark, side) => {
      const width = words.length * 7.3;
      const left = side === 'left' ? x - 8 - width : side === 'right' ? x + 8 : x - width / 2;
      svg.appendChild(svgElement('text', {
        x: Math.max(2, Math.min(W - 2 - width, left)).toFixed(1), y: Math.max(14, Math.min(H - 6, y)).toFixed(1),
        fill: 'currentColor', 'font-size': 13, 'data-mark': mark,
      }, words));
    };
    const dot = (x, y, mark) => svg.appendChild(svgElement('circle', { cx: x, cy: y, r: 4, fill: 'currentColor', 'data-mark': mark }));
    dot(px(vx), py(vy), 'vertex');
    text(px(vx), py(vy) + (e.opens === 'up' ? 20 : -10), `vertex (${e.vertex[0]}, ${e.vertex[1]})`, 'vertex', 'middle');
    // The axis's name at its end away from the vertex.
    text(px(vx), e.opens === 'up' ? 14 : H - 6, `x = ${e.vertex[0]}`, 'axis', 'right');
    // Roots on the far side of the axis from the vertex, one to each side.
    const rootY = py(0) + (e.opens === 'up' ? -8 : 20);
    e.roots.forEach((root, i) => {
      dot(px(roots[i]), py(0), 'root');
      const side = e.roots.length === 1 ? 'right' : i === 0 ? 'left' : 'right';
      text(px(roots[i]), rootY, `x = ${rootTexts[i]}`, 'root', side);
    });
    return svg;
  }

  const panels = {
    practice() {
      const why = 'Practice works problem after problem on the screen; type a problem to see it here.';
      exactBody.replaceChildren(paragraph(why));
      graphBody.replaceChildren(paragraph(why));
    },
    clear() {
      exactBody.replaceChildren(paragraph('The exact form shows here once a problem is done.'));
      graphBody.replaceChildren(paragraph('The graph shows here once a problem is done.'));
    },
    show(result, exactTranscript) {
      const e = result && result.exact;
      const lines = exactTranscript.replace(/\n$/, '').split('\n');
      const from = lines.indexOf('Exactly:');
      if (!e || e.too_large || from < 0) {
        const why = !e ? 'This problem has no completed square.' : 'Its numbers are too large to show exactly.';
        exactBody.replaceChildren(paragraph(why));
        graphBody.replaceChildren(paragraph(why));
        return;
      }
      const view = document.createElement('pre');
      view.className = 'exact-view';
      view.textContent = lines.slice(from).map((line) => line.replace(/ +$/, '')).join('\n');
      exactBody.replaceChildren(view);
      const picture = graph(e);
      graphBody.replaceChildren(picture || paragraph('Its numbers are too large to draw.'));
    },
  };
  panels.clear();

  // ---- Runs ----

  let transcript = '';
  let result = null;    // what the module gives for the panels
  let module = null;
  let requests = 0;     // runs asked for so far
  let current = null;   // the latest run asked for, as a promise

  function setEnded(ended) {
    copyTranscript.disabled = !ended;
    download.disabled = !ended;
    share.disabled = !ended || (runFlow !== 'practice' && lines.length !== promptCount);
  }

  // One run at a time: a new one first stops the one in progress (its key
  // wait answers "cancelled"), and of several asked for meanwhile only the
  // last one starts. A problem given (from a link) is typed at its start.
  function startRun(problem) {
    const request = ++requests;
    const flow = problem ? problem.flow : chosenFlow();
    const seed = problem && problem.flow === 'practice' ? problem.seed : newSeed();
    if (problem) chooseFlow(problem.flow);
    if (current) {
      cancelling = true;
      if (waiting) push(keyCancelled);
    }
    current = (current || Promise.resolve()).then(async () => {
      if (request !== requests) return;
      document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
      cancelling = false;
      accepting = true;
      transcript = '';
      result = null;
      lines = [];
      atPrompt = true;
      setEnded(false);
      panels.clear();
      status.textContent = '';
      if (problem) queue.length = 0;
      if (problem && problem.lines) pushText(problem.lines.map((line) => `${line}\n`).join(''));
      document.body.dataset.run = 'running';
      runFlow = flow;
      runSeed = seed;
      await module.ccall('cs_web_run', 'number', ['number', 'number'], [flowCodes[flow], seed], { async: true });
      if (request !== requests) return;
      accepting = false;
      waiting = null;
      speakCompleteRows(screenRows);
      markRowsAfterEnd();
      if (result && result.json && Array.isArray(result.json.input)) lines = result.json.input;
      if (runFlow === 'practice') {
        addVisit(thisProblem());
        panels.practice();
      } else {
        if (lines.length === promptCount) addVisit(thisProblem());
        panels.show(result && result.json, result ? result.exact : '');
      }
      setEnded(true);
      document.body.dataset.run = 'ended';
    });
  }

  async function copyText(text) {
    if (navigator.clipboard && window.isSecureContext) {
      await navigator.clipboard.writeText(text);
      return;
    }
    // Plain http on another host has no clipboard API.
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    const done = document.execCommand('copy');
    area.remove();
    if (!done) throw new Error('copy refused');
  }

  async function copyAndSay(text, done) {
    try {
      await copyText(text);
      status.textContent = done;
    } catch {
      status.textContent = 'The browser did not allow copying.';
    }
  }

  // Keys typed from the click on go to the new run.
  newProblem.addEventListener('click', () => {
    queue.length = 0;
    if (location.hash) history.replaceState(null, '', location.href.replace(/#.*$/, ''));
    keys.focus({ preventScroll: true });
    startRun(null);
  });
  copyTranscript.addEventListener('click', () => copyAndSay(transcript, 'Transcript copied.'));
  share.addEventListener('click', () => copyAndSay(linkOf(thisProblem()), 'Link copied.'));

  // The transcript as a file: the same text as the copy, in UTF-8.
  download.addEventListener('click', () => {
    const url = URL.createObjectURL(new Blob([transcript], { type: 'text/plain;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = 'complete-the-square.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    status.textContent = 'Transcript saved as complete-the-square.txt.';
  });
  printButton.addEventListener('click', () => window.print());
  window.addEventListener('beforeprint', markRowsAfterEnd);

  window.addEventListener('hashchange', () => {
    const problem = problemFromHash(location.hash);
    if (problem && module) startRun(problem);
  });

  // ---- Start ----

  function cannotRun(message) {
    notice.dataset.kind = 'failed';
    notice.textContent = message;
    notice.hidden = false;
    newProblem.disabled = true;
    document.body.dataset.run = 'failed';
  }

  // The module's scripts have both run, or the document's end, which comes
  // after both (also after one that could not be loaded), has come.
  function moduleScripts() {
    return new Promise((resolve) => {
      const check = () => {
        if (window.tutorWasm !== undefined && typeof window.createTutor === 'function') resolve();
      };
      for (const src of ['tutor-wasm.js', 'tutor.js']) {
        document.querySelector(`script[src="${src}"]`).addEventListener('load', check);
      }
      document.addEventListener('DOMContentLoaded', resolve);
      check();
    });
  }

  async function boot() {
    await moduleScripts();
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      cannotRun('This page needs WebAssembly, which this browser does not have or has turned off.');
      return;
    }
    const unloaded = 'The tutor could not be loaded. Reload the page to try again.';
    if (typeof window.createTutor !== 'function' || !(window.tutorWasm instanceof Promise)) {
      cannotRun(unloaded);
      return;
    }
    // The glue instantiates the module that tutor-wasm.js has been
    // compiling meanwhile; it would never settle on a failure, so a failure
    // answers here.
    let failed;
    const failure = new Promise((resolve, reject) => { failed = reject; });
    try {
      module = await Promise.race([failure, window.createTutor({
        page,
        instantiateWasm(imports, receive) {
          window.tutorWasm.then((compiled) => WebAssembly.instantiate(compiled, imports))
            .then((instance) => receive(instance), failed);
          return {};
        },
      })]);
    } catch {
      cannotRun(unloaded);
      return;
    }
    newProblem.disabled = false;
    startRun(problemFromHash(location.hash));
  }

  // The state of the page, for anyone watching it (the browser tests):
  // loading, running, waiting (for a key), ended, failed; and how many runs
  // have started (data-runs).
  measureGlyphs();
  const room = available();
  width = chooseWidth(room);
  buildRows();
  fitFont(room);
  notice.dataset.kind = 'loading';
  document.body.dataset.run = 'loading';
  newProblem.disabled = true;
  keys.focus({ preventScroll: true });
  boot();

  // Installable and offline after one visit, where the page is served (a
  // file has neither): the manifest, and the service worker that keeps the
  // page's files.
  if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register(scriptPolicy ? scriptPolicy.createScriptURL('sw.js') : 'sw.js')
        .catch(() => {});
    });
  }
})();
