// The keys: from key presses, a soft keyboard or an input method, a paste
// or a link, in the order they come, to the module's key waits, until the
// run has ended. A key is a page key (web/page_link.hpp): a key code of the
// console's, or pageKeyCharacter plus a typed character's code point.
import {
  keyBackspace, keyEnter, keyEscape, keyLeftArrow, keyNoCharacter, pageKeyCancelled, pageKeyCharacter,
} from './constants.mjs';
import { promptComing } from './announce.mjs';
import { showLatest } from './screen.mjs';

const keys = document.getElementById('keys');
const terminal = document.getElementById('terminal');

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
export function pushText(text) {
  for (const ch of text.replace(/\r\n?/g, '\n')) {
    push(ch === '\n' ? keyEnter : pageKeyCharacter + ch.codePointAt(0));
  }
}

// A whole line typed elsewhere on the page (the lesson's entry of the
// completed square) as the screen's keys: Esc clears what the screen's line
// holds, then the line and Enter.
export function answerLine(text) {
  push(keyEscape);
  pushText(`${text.replace(/[\r\n]/g, ' ')}\n`);
}

// The module takes a key: an Enter ends the line being typed.
function taken(key) {
  if (key === keyEnter) promptComing();
  return key;
}

// The next key for the module: one typed ahead, or the next to come.
export function nextKey() {
  if (queue.length > 0) return Promise.resolve(taken(queue.shift()));
  document.body.dataset.run = 'waiting';
  return new Promise((resolve) => { waiting = (key) => resolve(taken(key)); });
}

// ---- A run's hold on the keys ----

export function dropTypedAhead() { queue.length = 0; }
export function isCancelling() { return cancelling; }
// The run in progress is to stop: its key wait answers "cancelled".
export function cancelRun() {
  cancelling = true;
  if (waiting) push(pageKeyCancelled);
}
export function acceptKeys() {
  cancelling = false;
  accepting = true;
}
export function refuseKeys() {
  accepting = false;
  waiting = null;
}

// ---- Key presses as the terminal's keys ----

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
    return e.altKey && !altGraph ? keyNoCharacter : pageKeyCharacter + e.key.codePointAt(0);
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

// What the input element holds is forwarded as it changes (a paste too),
// also while an input method is still composing (a phone's keyboard
// composes whole words): new characters as keys, characters it takes back
// as Backspaces. Once the text is final the element is emptied.
let forwarded = '';
function forwardInput(final) {
  const text = keys.value;
  let same = 0;
  while (same < forwarded.length && same < text.length && forwarded[same] === text[same]) same++;
  if (same > 0 && /[\ud800-\udbff]/.test(text[same - 1])) same--;  // not inside a pair
  for (let count = [...forwarded.slice(same)].length; count > 0; count--) push(keyBackspace);
  pushText(text.slice(same));
  forwarded = text;
  if (final) {
    keys.value = '';
    forwarded = '';
  }
}

export function listenForKeys() {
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
  keys.addEventListener('input', (e) => forwardInput(!e.isComposing));
  keys.addEventListener('compositionend', () => forwardInput(true));
  // A click on the screen gives it the keys, unless text was selected.
  terminal.addEventListener('mouseup', () => {
    if (String(window.getSelection()) === '') keys.focus({ preventScroll: true });
  });
}

export function focusKeys() { keys.focus({ preventScroll: true }); }
