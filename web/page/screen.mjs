// The screen: 25 row elements, each holding its row's text, and above them
// the rows that scrolled off. Rows and columns count from 1, as on the
// console; the cursor cell is a span in its row.
import { screenRows, textRows } from './constants.mjs';

const view = document.getElementById('view');
const scrollback = document.getElementById('scrollback');
const screen = document.getElementById('screen');

const rows = [];
const rowText = [];
const cursor = { row: 1, col: 1, visible: false };
let width = 80;
// Rows just built and not written since: a run that keeps their width
// finds them as they are.
let fresh = false;

function blankRow() { return ' '.repeat(width); }

export function columns() { return width; }
export function isFresh() { return fresh; }
export function cursorRow() { return cursor.row; }
export function rowElement(i) { return rows[i]; }
export function rowTextAt(i) { return rowText[i]; }

export function buildRows(newWidth) {
  width = newWidth;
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

// The screen at the page's start: the first screen the page's HTML holds
// (written at build time from the tutor's own first run,
// web/first_screen.cpp) where `held` says the first run starts as it does
// and the HTML has rows of this width, in the screen element or in a
// template beside it; else blank rows. Either way the HTML's other first
// screens are gone.
export function startRows(newWidth, held) {
  const holder = Number(screen.dataset.firstWidth) === newWidth ? screen
    : document.getElementById(`first-screen-${newWidth}`)?.content;
  const els = held && holder ? [...holder.children] : [];
  delete screen.dataset.firstWidth;
  document.querySelectorAll('template[id^="first-screen-"]').forEach((el) => el.remove());
  if (els.length !== screenRows || els.some((el) => [...el.textContent].length !== newWidth)) {
    buildRows(newWidth);
    return;
  }
  width = newWidth;
  rows.splice(0, rows.length, ...els);
  rowText.splice(0, rowText.length, ...els.map((el) => el.textContent));
  cursor.visible = false;
  els.forEach((el, i) => {
    const mark = el.querySelector('.cursor');
    if (!mark) return;
    cursor.row = i + 1;
    cursor.col = textBefore(mark).length + 1;
    cursor.visible = true;
  });
  if (holder !== screen) screen.replaceChildren(...els);
  scrollback.replaceChildren();
  fresh = true;
}

function textBefore(node) {
  let text = '';
  for (let at = node.previousSibling; at; at = at.previousSibling) text = at.textContent + text;
  return text;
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

export function showLatest() { view.scrollTop = view.scrollHeight; }

export function setRow(row, text) {
  rowText[row - 1] = text;
  renderRow(row);
}

// Rows 2..24 move up; the top row goes to the scrollback, a blank one comes
// in above row 25.
export function scrollTextArea() {
  fresh = false;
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
}

export function clearRows() {
  fresh = false;
  scrollback.replaceChildren();
  for (let row = 1; row <= screenRows; row++) {
    rowText[row - 1] = blankRow();
    renderRow(row);
  }
}

export function setCursor(row, col, visible) {
  const old = cursor.row;
  cursor.row = row;
  cursor.col = col;
  cursor.visible = visible;
  renderRow(old);
  if (row !== old) renderRow(row);
}

// Print shows the rows up to the last one that holds text.
export function markRowsAfterEnd() {
  let last = screenRows;
  while (last > 0 && rowText[last - 1].trim() === '') last--;
  rows.forEach((el, i) => el.classList.toggle('after-end', i >= last));
}
