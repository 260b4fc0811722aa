// The lesson filled step by step while the learner works in Try and in
// Practice, from the module's events as they happen (web/live_lesson.hpp):
// each problem begun, each block of the derivation once shown (typeset,
// with its spoken form, and the steps judged in it marked by a sign and in
// words, the named mistakes too), said once in the lesson's live region.
// Where the flow asks for the completed square, the lesson has an entry of
// its own: the module's reading of it typeset as it is typed, and sent to
// the running flow as the keys the screen would get.
import { inputLineCapacity } from './constants.mjs';
import { element } from './dom.mjs';
import { lessonLine, triedLines, triedMark, wordsOf } from './lesson.mjs';
import { typesetNodes } from './trusted.mjs';

const section = document.getElementById('lesson');
const body = document.getElementById('lesson-body');
const said = document.getElementById('lesson-said');

let hooks = null;  // { preview(text), answer(text), backToScreen() }
let live = null;   // this run's: { practice, problems, list, answer }

function say(text) { said.appendChild(element('div', '', text)); }

// The newest line in view inside the lesson's own box (nothing else moves).
function showNewest() { section.scrollTop = section.scrollHeight; }

function addLine(l, judged) {
  const marks = triedLines(judged);
  if (!l && marks.length === 0) return;
  const item = l ? lessonLine(l, 'step') : element('li', 'lesson-line step');
  for (const m of marks) item.appendChild(triedMark(m, 'p'));
  live.list.appendChild(item);
  say([l && wordsOf(l), ...marks.map((m) => m.text)].filter(Boolean).join('. '));
}

// ---- The completed square typed in the lesson ----

function dropForm() {
  if (!live || !live.answer) return;
  const had = live.answer.form.contains(document.activeElement);
  live.answer.form.remove();
  live.answer = null;
  if (had) hooks.backToScreen();
}

function answerForm() {
  const form = element('form', 'live-answer');
  form.noValidate = true;
  const label = element('label', '', 'Your completed square: f(x) =');
  const input = element('input');
  Object.assign(input, {
    type: 'text', id: 'live-whole', maxLength: inputLineCapacity, autocomplete: 'off', spellcheck: false,
  });
  input.setAttribute('autocapitalize', 'off');
  input.setAttribute('aria-describedby', 'live-read live-verdict');
  label.htmlFor = input.id;
  const read = element('div', 'live-read');
  read.id = 'live-read';
  // Not a live region: the screen's own lines say the verdict.
  const verdict = element('p', 'live-verdict');
  verdict.id = 'live-verdict';
  const send = element('button', '', 'Answer');
  send.id = 'live-answer-button';
  form.append(label, input, send, verdict, read);
  input.addEventListener('input', () => {
    const text = input.value.trim();
    const reading = text === '' ? null : hooks.preview(text);
    if (!reading) {
      read.replaceChildren();
    } else if (reading.error) {
      read.replaceChildren(element('span', '', reading.error));
    } else {
      const [math] = typesetNodes(reading.math);
      math.setAttribute('aria-label', reading.spoken);
      read.replaceChildren(element('span', '', 'Read as '), math,
        ...(reading.shape ? [] : [element('span', '', ': not yet in the form a(x + h)² + k')]));
    }
    showNewest();
  });
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (input.value.trim() === '') return;
    hooks.answer(input.value);
    input.value = '';
    read.replaceChildren();
    verdict.textContent = '';
  });
  return { form, verdict };
}

function asked(event) {
  if (event.step !== 'completed_form') {
    dropForm();
    return;
  }
  if (!live.answer) {
    live.answer = answerForm();
    body.appendChild(live.answer.form);
    showNewest();
  }
  const last = event.last;
  if (last && (last.verdict === 'wrong' || last.verdict === 'close')) {
    live.answer.verdict.textContent = `\u2717 ${last.feedback}${last.mistake ? ` (mistake: ${last.mistake})` : ''}`;
    showNewest();
  }
}

// ---- The module's events ----

function problem(event) {
  live.problems += 1;
  live.answer = null;
  live.list = element('ol', 'lesson-steps');
  const heading = live.practice ? [element('h3', '', `Problem ${live.problems}`)] : [];
  body.replaceChildren(...heading, live.list);
  said.replaceChildren();
  if (live.practice) say(`Problem ${live.problems}`);
  if (event.line) addLine(event.line, []);
}

const handlers = {
  problem,
  asked,
  line(event) {
    addLine(event.line, event.judged);
    if (event.judged.some((s) => s.step === 'completed_form')) dropForm();
    showNewest();
  },
};

export function lessonEvent(json) {
  if (!live) return;
  const event = JSON.parse(json);
  const handle = handlers[event.event];
  if (handle && (live.list || event.event === 'problem')) handle(event);
}

// `preview(text)` the module's reading of an answer, `answer(text)` sends
// it to the run, `backToScreen()` gives the screen the keys.
export function listenForLive(given) { hooks = given; }

// A run starts: Try and Practice fill the lesson as they go, the other
// flow only at its end.
export function startLive(flow) {
  live = flow === 'show' ? null : { practice: flow === 'practice', problems: 0, list: null, answer: null };
}

// The run is over: its lesson's lines so far, when they are the `count`
// lines of its one problem, for the whole lesson to go on from; the entry
// of the completed square goes.
export function endLive(count) {
  dropForm();
  const kept = live && live.problems === 1 && live.list.childElementCount === count ? live.list : null;
  const any = Boolean(live && live.problems > 0);
  live = null;
  return { kept, any };
}
