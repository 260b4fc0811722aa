// The page around the tutor's WebAssembly module: the screen's rows, the
// keys, and the two controls. The module does all the tutor's work; this
// script only shows what it hands over and passes the keys on.
'use strict';
(function () {
  const screenRows = 25;
  const textRows = 24;
  // The terminal's rule: 80 columns where they fit at a readable size.
  const readableFontPx = 12;
  const lineHeight = 1.2;

  // Page keys as the module reads them (web/page_link.hpp).
  const keyCancelled = -1;
  const keyCharacter = 0x10000;
  const keyBackspace = 8;
  const keyEnter = 13;
  const keyEscape = 27;
  const keyLeftArrow = 0x4b00;
  const keyNoCharacter = 0;

  const terminal = document.getElementById('terminal');
  const screen = document.getElementById('screen');
  const keys = document.getElementById('keys');
  const newProblem = document.getElementById('new-problem');
  const copyTranscript = document.getElementById('copy-transcript');
  const status = document.getElementById('status');

  // ---- The screen: 25 row elements, each holding its row's text. ----

  let width = 80;
  const rows = [];
  const rowText = [];
  const cursor = { row: 1, col: 1, visible: false };

  function blankRow() { return ' '.repeat(width); }

  function buildRows() {
    screen.replaceChildren();
    rows.length = 0;
    rowText.length = 0;
    for (let i = 0; i < screenRows; i++) {
      const el = document.createElement('div');
      rows.push(el);
      rowText.push(blankRow());
      el.textContent = rowText[i];
      screen.appendChild(el);
    }
  }

  // A row with the cursor keeps the same text, its cursor cell in a span.
  function renderRow(row) {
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

  const page = {
    width() {
      width = chooseWidth();
      buildRows();
      fitFont();
      return width;
    },
    setRow(row, text) {
      rowText[row - 1] = text;
      renderRow(row);
    },
    // Rows 2..24 move up; the top row's element leaves, a blank one comes
    // in above row 25.
    scrollTextArea() {
      const top = rows.shift();
      rowText.shift();
      top.remove();
      const el = document.createElement('div');
      rows.splice(textRows - 1, 0, el);
      rowText.splice(textRows - 1, 0, blankRow());
      el.textContent = rowText[textRows - 1];
      screen.insertBefore(el, rows[textRows]);
      if (cursor.visible && cursor.row <= textRows) {
        if (cursor.row > 1) renderRow(cursor.row - 1);
        renderRow(cursor.row);
      }
    },
    clear() {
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
    nextKey() {
      if (cancelling) return Promise.resolve(keyCancelled);
      if (queue.length > 0) return Promise.resolve(queue.shift());
      document.body.dataset.run = 'waiting';
      return new Promise((resolve) => { waiting = resolve; });
    },
  };

  // ---- Size: the width once per run, the font on every resize. ----

  let glyphRatio = 0.6;  // cell width over font size, measured below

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

  function available() {
    const style = getComputedStyle(document.querySelector('main'));
    const padX = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const padY = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    const controls = document.getElementById('controls').getBoundingClientRect().height + 8;
    const view = document.documentElement;
    return { w: view.clientWidth - padX - 4, h: view.clientHeight - padY - controls - 4 };
  }

  function chooseWidth() {
    return available().w / (80 * glyphRatio) >= readableFontPx ? 80 : 40;
  }

  function fitFont() {
    const room = available();
    const byWidth = room.w / (width * glyphRatio);
    const byHeight = room.h / (screenRows * lineHeight);
    const size = Math.max(6, Math.floor(Math.min(byWidth, byHeight) * 4) / 4);
    document.documentElement.style.setProperty('--cell-font', size + 'px');
  }

  window.addEventListener('resize', fitFont);

  // ---- Keys: in the order they come, until the run has ended. ----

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

  // Text from a paste or a soft keyboard: each line break is Enter.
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
  // What the input element holds is forwarded as it changes, also while an
  // input method is still composing (a phone's keyboard composes whole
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

  keys.addEventListener('paste', (e) => {
    e.preventDefault();
    pushText(e.clipboardData ? e.clipboardData.getData('text/plain') : '');
  });

  // A click on the screen gives it the keys, unless text was selected.
  terminal.addEventListener('mouseup', () => {
    if (String(window.getSelection()) === '') keys.focus({ preventScroll: true });
  });

  // ---- Runs ----

  let transcript = '';
  let module = null;
  let requests = 0;     // runs asked for so far
  let current = null;   // the latest run asked for, as a promise

  // One run at a time: a new one first stops the one in progress (its key
  // wait answers "cancelled"), and of several asked for meanwhile only the
  // last one starts.
  function startRun() {
    const request = ++requests;
    if (current) {
      cancelling = true;
      if (waiting) push(keyCancelled);
    }
    current = (current || Promise.resolve()).then(async () => {
      if (request !== requests) return;
      cancelling = false;
      accepting = true;
      transcript = '';
      copyTranscript.disabled = true;
      status.textContent = '';
      document.body.dataset.run = 'running';
      await module.ccall('cs_web_run', 'number', [], [], { async: true });
      if (request !== requests) return;
      accepting = false;
      waiting = null;
      copyTranscript.disabled = false;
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

  // Keys typed from the click on go to the new run.
  newProblem.addEventListener('click', () => {
    queue.length = 0;
    keys.focus({ preventScroll: true });
    startRun();
  });
  copyTranscript.addEventListener('click', async () => {
    try {
      await copyText(transcript);
      status.textContent = 'Transcript copied.';
    } catch (err) {
      status.textContent = 'The browser did not allow copying.';
    }
  });

  // The run's state, for anyone watching the page (the browser tests):
  // loading, running, waiting (for a key), ended.
  measureGlyphs();
  width = chooseWidth();
  buildRows();
  fitFont();
  document.body.dataset.run = 'loading';
  newProblem.disabled = true;
  createTutor({ page }).then((instance) => {
    module = instance;
    newProblem.disabled = false;
    startRun();
  });
  keys.focus({ preventScroll: true });
})();
