// What a screen reader is told: each line once, when it is complete.
//
// At each key wait the rows above the cursor are complete. After an Enter
// (and at the start) the row under the cursor holds a new prompt, read out
// once; while a line is typed its rows are the input element's echo and
// are not read out again. Rows that scroll off are complete too, and the
// rest is read out when the run ends.
import { element } from './dom.mjs';
import { cursorRow, rowElement, rowTextAt } from './screen.mjs';

const announcer = document.getElementById('announce');
const spoken = new WeakSet();
let atPrompt = true;

function say(text) {
  announcer.appendChild(element('div', '', text));
  while (announcer.childElementCount > 40) announcer.firstElementChild.remove();
}

export function speakRow(i) {
  const row = rowElement(i);
  if (spoken.has(row)) return;
  spoken.add(row);
  const text = rowTextAt(i).trim();
  if (text !== '') say(text);
}

export function speakCompleteRows(through) {
  for (let i = 0; i < through; i++) speakRow(i);
}

function keepQuiet(through) {
  for (let i = 0; i < through; i++) spoken.add(rowElement(i));
}

// A new prompt comes next: at the start of a run, and after an Enter.
export function promptComing() { atPrompt = true; }

// The module waits for a key with everything before it on screen.
export function atKeyWait() {
  if (atPrompt) {
    speakCompleteRows(cursorRow());
    atPrompt = false;
  } else {
    keepQuiet(cursorRow());
  }
}
