// The screen's size: its width once per run, its font on every resize;
// and whether it is shown at all.
//
// The terminal's rule: 80 columns where they fit at a readable size, else
// 40. The font fills the window; browser zoom (which changes the pixel
// ratio) enlarges it from the size it had at load, as on any page, and the
// screen scrolls where the font would otherwise go below 12 px.
import { screenRows } from './constants.mjs';
import { columns, showLatest } from './screen.mjs';

const readableFontPx = 12;
const lineHeight = 1.2;
const root = document.documentElement;
const view = document.getElementById('view');
const main = document.querySelector('main');
const lesson = document.getElementById('lesson');
const foldButton = document.getElementById('fold');
// Where style.css sets --lesson-beside, the lesson has a column beside the
// screen of at least its min-width.
function lessonBeside() {
  return getComputedStyle(main).getPropertyValue('--lesson-beside').trim() === '1';
}
// The view's scroll bar, measured while the screen is shown.
let gutter = 0;

let glyphRatio = 0.6;  // cell width over font size, measured below
const loadPixelRatio = window.devicePixelRatio || 1;

export function measureGlyphs() {
  const probe = document.createElement('span');
  probe.textContent = 'M'.repeat(40);
  probe.style.fontSize = '100px';
  probe.style.position = 'absolute';
  probe.style.visibility = 'hidden';
  document.getElementById('screen').appendChild(probe);
  const measured = probe.getBoundingClientRect().width / 4000;
  probe.remove();
  if (measured > 0.3 && measured < 1) glyphRatio = measured;
}

function zoom() { return (window.devicePixelRatio || 1) / loadPixelRatio; }

// The room for the screen at the zoom of the load, in CSS pixels.
export function available() {
  const style = getComputedStyle(main);
  const padX = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  const padY = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
  const gap = parseFloat(style.rowGap) || 0;
  const above = document.getElementById('bar').getBoundingClientRect().height + gap;
  const below = document.getElementById('controls').getBoundingClientRect().height + gap;
  if (view.offsetWidth > 0) gutter = view.offsetWidth - view.clientWidth;
  const beside = lessonBeside()
    ? parseFloat(getComputedStyle(lesson).minWidth) + (parseFloat(style.columnGap) || 0) : 0;
  // The controls above and below take their own room at any zoom.
  const z = zoom();
  return {
    w: (root.clientWidth - padX - gutter - 4 - beside) * z,
    h: (root.clientHeight - padY) * z - above - below - 4,
  };
}

export function chooseWidth(room = available()) {
  return room.w / (80 * glyphRatio) >= readableFontPx ? 80 : 40;
}

// The room measured before the rows were built holds for them: they sit in
// the view's own box, which is sized from the font alone.
export function fitFont(room = available()) {
  const byWidth = room.w / (columns() * glyphRatio);
  const byHeight = room.h / (screenRows * lineHeight);
  const size = Math.max(readableFontPx, Math.floor(Math.min(byWidth, byHeight) * 4) / 4);
  root.style.setProperty('--cell-font', `${size}px`);
  showLatest();
}

export function listenForResizes() {
  window.addEventListener('resize', () => fitFont());
  window.addEventListener('orientationchange', () => fitFont());
}

// Below the wide layout the screen can fold away (style.css), leaving the
// lesson and the one-line entry; the run goes on unseen. The control says
// "Hide" or "Show" from the same attribute.
export function listenForFold() {
  foldButton.addEventListener('click', () => {
    const folding = root.dataset.screen !== 'folded';
    if (folding) root.dataset.screen = 'folded';
    else delete root.dataset.screen;
    foldButton.setAttribute('aria-expanded', String(!folding));
  });
}
