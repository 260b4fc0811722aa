// The learner's progress, kept in this browser from the first problem on:
// practice's mastery of each kind of step, its review dates and its recent
// answers, as the text the module writes (lessons/learner_record_text.hpp),
// under one key ("you") of one object store of one IndexedDB database. The
// text is read before each practice and handed to the module; the module
// hands the new text back after each problem (page.keepLearner) and it is
// written at once.
//
// "Clear my progress" asks again, with a button, before it deletes the
// key. "Stop keeping my progress" asks again too, then deletes the key and
// keeps in its place only that the learner chose so (a second key), so
// that the page keeps nothing from then on, across reloads, until the
// learner presses "Keep my progress on this device". Where IndexedDB is
// missing or refused, practice goes on without memory and the page says so
// once.
import { callWithTexts } from './module_text.mjs';

const databaseName = 'complete-square';
const storeName = 'learners';
const learnerKey = 'you';
// Beside the learner's record: there when the learner chose that the page
// keeps nothing (its value is not read).
const stoppedKey = 'keeps nothing';
// Longer than any record (web: longest_learner_text); a longer value is
// handed in cut, which the module reads as damaged.
const longestText = 16385;
const dayMs = 86400000;

const what = document.getElementById('progress-what');
const kept = document.getElementById('progress-kept');
const note = document.getElementById('progress-note');
const clearButton = document.getElementById('clear-progress');
const stopButton = document.getElementById('stop-keeping');
const keepButton = document.getElementById('keep-progress');
const buttonGroup = document.getElementById('progress-buttons');
const confirmGroup = document.getElementById('clear-confirm');
const question = document.getElementById('clear-question');
const confirmYes = document.getElementById('clear-yes');
const confirmNo = document.getElementById('clear-no');

const keepsWhat = what.textContent;
const nothingYet = 'Nothing kept yet: practice keeps your progress here after each problem.';
const asks = {
  clear: { question: 'Clear it all?', yes: 'Yes, clear' },
  stop: { question: 'Stop, and clear what is kept?', yes: 'Yes, stop' },
};

let opening = null;    // the database, as a promise of it or of null
// 'keeping', 'stopped' (the learner's choice) or 'none' (this browser
// keeps nothing for the page).
let mode = 'keeping';
let asking = null;     // the ask on show ('clear', 'stop'), if any
// Each Clear, Stop and Keep starts a new generation: a practice begun
// before one keeps nothing after it.
let generation = 0;
let practiceGeneration = -1;
let toldNoMemory = false;
let writes = Promise.resolve();

function say(text) { note.textContent = text; }

// The section as `mode` is; `summary` is what is kept (none: nothing yet).
function show(summary) {
  const keeping = mode === 'keeping';
  clearButton.hidden = !keeping;
  stopButton.hidden = !keeping;
  keepButton.hidden = mode !== 'stopped';
  buttonGroup.hidden = false;
  confirmGroup.hidden = true;
  asking = null;
  if (mode === 'stopped') {
    what.textContent = 'Practice keeps nothing in this browser: you chose to stop keeping your progress.';
    kept.textContent = 'Nothing is kept.';
  } else if (mode === 'none') {
    what.textContent = 'Practice keeps nothing between visits: this browser keeps nothing for this page.';
    kept.textContent = 'Nothing is kept.';
  } else {
    what.textContent = keepsWhat;
    kept.textContent = summary ? `Kept on this device: ${summary}.` : nothingYet;
  }
}

// The database, or null where this browser has none or refuses it.
function database() {
  if (!opening) {
    opening = new Promise((resolve) => {
      let request;
      try {
        request = window.indexedDB.open(databaseName, 1);
      } catch {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(storeName);
      request.onsuccess = () => {
        const db = request.result;
        // Closed by the browser (its data cleared): opened again when next
        // needed.
        db.onclose = () => { opening = null; };
        db.onversionchange = () => { db.close(); opening = null; };
        resolve(db);
      };
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }
  return opening;
}

// Requests on the object store in one transaction, as a promise of the
// result of the last one `work` returns.
function inStore(db, mode, work) {
  return new Promise((resolve, reject) => {
    let request;
    try {
      const transaction = db.transaction(storeName, mode);
      request = work(transaction.objectStore(storeName));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    } catch (e) {
      reject(e);
    }
  });
}

function noMemory() {
  mode = 'none';
  show();
  if (toldNoMemory) return;
  toldNoMemory = true;
  say('This browser lets this page keep nothing here: practice goes on without memory.');
}

// What the store says: whether the learner chose to keep nothing, and the
// kept text ('' for a new learner).
async function readStore() {
  const db = await database();
  if (!db) return null;
  try {
    let stopped;
    const value = await inStore(db, 'readonly', (store) => {
      const choice = store.getKey(stoppedKey);
      choice.onsuccess = () => { stopped = choice.result !== undefined; };
      return store.get(learnerKey);
    });
    if (stopped) return { stopped: true, text: '' };
    if (value === undefined) return { stopped: false, text: '' };
    // Anything but a text the module wrote reads as damaged.
    return { stopped: false, text: typeof value === 'string' ? value.slice(0, longestText) : '?' };
  } catch {
    return null;
  }
}

// The module's reading of the text (web/page_learner.hpp): what it shows of
// the record, and why the text could not be read, if it could not.
function readByModule(module, text, remembers) {
  const today = Math.floor(Date.now() / dayMs);
  return callWithTexts(module, [text], (at) => module._cs_web_learner(at, today, remembers ? 1 : 0))
    ?? { summary: null, problem: null };
}

// Before a practice (and once the module is there, to show what is kept):
// the kept text handed to the module, none where nothing is to be kept.
export async function prepareLearner(module) {
  await writes;
  const found = await readStore();
  practiceGeneration = generation;
  if (!found) {
    readByModule(module, '', false);
    noMemory();
    return;
  }
  mode = found.stopped ? 'stopped' : 'keeping';
  const answer = readByModule(module, found.text, mode === 'keeping');
  // A section asking again stays so.
  if (asking) return;
  show(found.text === '' || answer.problem ? null : answer.summary);
  if (answer.problem) say(`${answer.problem[0].toUpperCase()}${answer.problem.slice(1)}.`);
}

function write(work, failed) {
  writes = writes.then(async () => {
    const db = await database();
    if (!db) {
      failed();
      return;
    }
    try {
      await inStore(db, 'readwrite', work);
    } catch {
      failed();
    }
  });
  return writes;
}

// After each problem of a practice: the new text, written once the writes
// before it are done.
export function keepLearner(text, summary) {
  if (mode !== 'keeping' || practiceGeneration !== generation) return;
  if (!asking) show(summary);
  write((store) => store.put(text, learnerKey), () => {
    noMemory();
    say('This browser refused to keep your progress: practice goes on without memory.');
  });
}

// Asks again before `which` ('clear' or 'stop'), or no more (null).
function ask(which) {
  const before = asking;
  asking = which;
  buttonGroup.hidden = !!which;
  confirmGroup.hidden = !which;
  if (which) {
    question.textContent = asks[which].question;
    confirmYes.textContent = asks[which].yes;
    confirmNo.focus();
  } else {
    (before === 'stop' ? stopButton : clearButton).focus();
  }
}

// The ask answered yes: the progress deleted, and with Stop the choice
// kept. The practice in progress keeps nothing more.
async function confirmed() {
  const stopping = asking === 'stop';
  generation += 1;
  mode = stopping ? 'stopped' : 'keeping';
  show();
  (stopping ? keepButton : clearButton).focus();
  let done = true;
  await write((store) => {
    if (stopping) store.put(true, stoppedKey);
    return store.delete(learnerKey);
  }, () => { done = false; });
  if (!done) {
    say('Your progress could not be cleared: this browser refused.');
  } else if (stopping) {
    say('Your progress was cleared, and practice keeps nothing here from now on.');
  } else {
    say('Your progress was cleared: the next practice starts afresh.');
  }
}

async function keepAgain() {
  generation += 1;
  mode = 'keeping';
  show();
  clearButton.focus();
  let done = true;
  await write((store) => store.delete(stoppedKey), () => { done = false; });
  if (done) say('Your progress is kept on this device from the next practice on.');
  else noMemory();
}

export function listenForProgress() {
  clearButton.addEventListener('click', () => ask('clear'));
  stopButton.addEventListener('click', () => ask('stop'));
  confirmNo.addEventListener('click', () => ask(null));
  confirmYes.addEventListener('click', confirmed);
  keepButton.addEventListener('click', keepAgain);
}
