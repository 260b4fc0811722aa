// The controls under the screen that act on a finished run: Copy
// transcript, Download, Print and Share, and the line that says what they
// did.
import { markRowsAfterEnd } from './screen.mjs';

const copyTranscript = document.getElementById('copy-transcript');
const download = document.getElementById('download');
const printButton = document.getElementById('print');
const printLesson = document.getElementById('print-lesson');
const share = document.getElementById('share');
const status = document.getElementById('status');

// Whether the run has ended (what there is to copy), and whether it has a
// link of its own.
export function setEnded(ended, shareable) {
  printLesson.disabled = !ended;
  copyTranscript.disabled = !ended;
  download.disabled = !ended;
  share.disabled = !ended || !shareable;
}

export function clearStatus() { status.textContent = ''; }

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

// `transcript` and `link` give the finished run's transcript and link.
export function listenForControls({ transcript, link }) {
  copyTranscript.addEventListener('click', () => copyAndSay(transcript(), 'Transcript copied.'));
  share.addEventListener('click', () => copyAndSay(link(), 'Link copied.'));
  // The transcript as a file: the same text as the copy, in UTF-8.
  download.addEventListener('click', () => {
    const url = URL.createObjectURL(new Blob([transcript()], { type: 'text/plain;charset=utf-8' }));
    const anchor = document.createElement('a');
    anchor.href = url;
    anchor.download = 'complete-the-square.txt';
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    status.textContent = 'Transcript saved as complete-the-square.txt.';
  });
  printButton.addEventListener('click', () => window.print());
  // The lesson on paper: the problem, its typeset derivation and graph, and
  // a line for a name and a date (style.css), in place of the transcript.
  printLesson.addEventListener('click', () => {
    document.documentElement.dataset.print = 'lesson';
    window.print();
  });
  window.addEventListener('afterprint', () => { delete document.documentElement.dataset.print; });
  window.addEventListener('beforeprint', markRowsAfterEnd);
}
