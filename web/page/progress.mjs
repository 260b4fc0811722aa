// The learner's progress, kept in this browser once the learner asks for
// it ("Keep my progress on this device"): practice's mastery of each kind
// of step, its review dates and its recent answers, as the text the module
// writes (lessons/learner_record_text.hpp), under one key ("you") of one
// object store of one IndexedDB database. The key is there from the ask
// on, empty until the first problem. The text is read before each practice
// and handed to the module; the module hands the new text back after each
// problem (page.keepLearner) and it is written at once. Where IndexedDB is
// missing or refused, practice goes on without memory and the page says so
// once. "Clear my progress" asks again, with a button, before it deletes
// the key.
const databaseName = 'complete-square';
const storeName = 'learners';
const learnerKey = 'you';
// Longer than any record (web: longest_learner_text); a longer value is
// handed in cut, which the module reads as damaged.
const longestText = 16385;
const dayMs = 86400000;

const kept = document.getElementById('progress-kept');
const note = document.getElementById('progress-note');
const keepButton = document.getElementById('keep-progress');
const clearButton = document.getElementById('clear-progress');
const confirmGroup = document.getElementById('clear-confirm');
const clearYes = document.getElementById('clear-yes');
const clearNo = document.getElementById('clear-no');

const keepsNothing = kept.textContent;
const nothingYet = 'Nothing kept yet: practice keeps your progress here after each problem.';
let opening = null;    // the database, as a promise of it or of null
let keeping = false;   // whether practice keeps its problems
// Each Keep and Clear starts a new generation: a practice begun before one
// keeps nothing after it.
let generation = 0;
let practiceGeneration = -1;
let toldNoMemory = false;
let writes = Promise.resolve();

function say(text) { note.textContent = text; }

// The row of buttons and the line of what is kept, as `keeping` is.
function showKeeping(summary) {
  keepButton.hidden = keeping;
  clearButton.hidden = !keeping;
  confirmGroup.hidden = true;
  if (!keeping) kept.textContent = keepsNothing;
  else kept.textContent = summary ? `Kept on this device: ${summary}.` : nothingYet;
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
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }
  return opening;
}

// One request on the object store, as a promise of its result.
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
  keeping = false;
  showKeeping();
  keepButton.disabled = true;
  if (toldNoMemory) return;
  toldNoMemory = true;
  say('This browser lets this page keep nothing here: practice goes on without memory.');
}

// The kept text: '' for a new learner, null when nothing is to be kept.
async function keptText() {
  const db = await database();
  if (!db) {
    noMemory();
    return null;
  }
  try {
    const value = await inStore(db, 'readonly', (store) => store.get(learnerKey));
    if (value === undefined) return null;
    // Anything but a text the module wrote reads as damaged.
    return typeof value === 'string' ? value.slice(0, longestText) : '?';
  } catch {
    noMemory();
    return null;
  }
}

// The module's reading of the text (web/page_learner.hpp): what it shows of
// the record, and why the text could not be read, if it could not.
function readByModule(module, text, remembers) {
  const size = module.lengthBytesUTF8(text) + 1;
  const at = module._malloc(size);
  if (!at) return { summary: null, problem: null };
  try {
    module.stringToUTF8(text, at, size);
    const today = Math.floor(Date.now() / dayMs);
    return JSON.parse(module.UTF8ToString(module._cs_web_learner(at, today, remembers ? 1 : 0)));
  } finally {
    module._free(at);
  }
}

// Before a practice (and once the module is there, to show what is kept):
// the kept text handed to the module.
export async function prepareLearner(module) {
  await writes;
  const text = await keptText();
  keeping = text !== null;
  practiceGeneration = generation;
  const answer = readByModule(module, keeping ? text : '', keeping);
  showKeeping(text === '' || answer.problem ? null : answer.summary);
  if (answer.problem) say(`${answer.problem[0].toUpperCase()}${answer.problem.slice(1)}.`);
}

function write(work, failed) {
  writes = writes.then(async () => {
    const db = await database();
    if (!db) return;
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
  if (!keeping || practiceGeneration !== generation) return;
  showKeeping(summary);
  write((store) => store.put(text, learnerKey), () => {
    noMemory();
    say('This browser refused to keep your progress: practice goes on without memory.');
  });
}

async function startKeeping() {
  const db = await database();
  if (!db) {
    noMemory();
    return;
  }
  keeping = true;
  generation += 1;
  showKeeping();
  clearButton.focus();
  say('Your progress is kept on this device from the next practice on.');
  await write((store) => store.put('', learnerKey), () => {
    noMemory();
  });
}

function askToClear(asking) {
  clearButton.hidden = asking;
  confirmGroup.hidden = !asking;
  (asking ? clearNo : clearButton).focus();
}

async function clearProgress() {
  // The practice in progress keeps nothing more.
  keeping = false;
  generation += 1;
  showKeeping();
  keepButton.focus();
  let cleared = true;
  await write((store) => store.delete(learnerKey), () => { cleared = false; });
  say(cleared ? 'Your progress was cleared: practice keeps nothing now.'
    : 'Your progress could not be cleared: this browser refused.');
}

export function listenForProgress() {
  keepButton.addEventListener('click', startKeeping);
  clearButton.addEventListener('click', () => askToClear(true));
  clearNo.addEventListener('click', () => askToClear(false));
  clearYes.addEventListener('click', clearProgress);
}
