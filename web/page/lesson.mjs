// The lesson beside the screen: the finished problem's mathematics, typeset
// in MathML from the module's result (web/lesson_result.hpp), one line per
// step with its name, then what the completed square tells and its graph.
// Each typeset line carries its spoken form, and a live region of its own
// says each line once, in words, when the lesson is filled.
import { element } from './dom.mjs';
import { graph } from './graph.mjs';
import { typesetNodes } from './trusted.mjs';

const section = document.getElementById('lesson');
const body = document.getElementById('lesson-body');
const said = document.getElementById('lesson-said');

function placeholder(text) {
  body.replaceChildren(element('p', 'lesson-empty', text));
  said.replaceChildren();
}

export function clearLesson() {
  placeholder('The lesson shows here, typeset, once a problem is done.');
}

export function showPracticeLesson() {
  placeholder('Practice works problem after problem on the screen; type a problem to see its lesson here.');
}

// One line: its name (markup with inline mathematics) and its typeset
// mathematics, named by its spoken form.
export function lessonLine(l, kind) {
  const item = element('li', `lesson-line ${kind}`);
  if (l.name) {
    // Seen typeset, heard in words.
    const name = element('span', 'lesson-name');
    const seen = element('span');
    seen.append(...typesetNodes(l.name));
    seen.setAttribute('aria-hidden', 'true');
    name.append(seen, element('span', 'visually-hidden', l.said));
    item.appendChild(name);
  }
  if (l.math) {
    const [math] = typesetNodes(l.math);
    math.setAttribute('aria-label', l.spoken);
    math.dataset.spoken = l.spoken;
    item.appendChild(math);
  }
  return item;
}

export function wordsOf(l) {
  return [l.said, l.spoken].filter(Boolean).join(': ');
}

function list(tag, lines, kind, className) {
  const box = element(tag, className);
  for (const l of lines) box.appendChild(lessonLine(l, kind));
  return box;
}

// Sliders for a, b and c (arrow keys step them too) that move the graph
// and the typeset completed square together; `explore(a, b, c)` gives the
// module's lesson of those numbers.
const sliderRange = { min: -10, max: 10, step: 0.5 };

function explorer(graphOf, explore, room) {
  const box = element('fieldset', 'explore');
  box.appendChild(element('legend', '', 'Explore: move a, b and c'));
  const square = element('div', 'explore-square');
  square.setAttribute('aria-live', 'polite');
  const figure = element('div');
  const sliders = ['a', 'b', 'c'].map((name) => {
    const label = element('label', '', `${name} `);
    const input = element('input');
    Object.assign(input, { type: 'range', ...sliderRange, name });
    const snapped = Math.round(graphOf[name] / sliderRange.step) * sliderRange.step;
    input.value = String(Math.min(sliderRange.max, Math.max(sliderRange.min, snapped)));
    const shown = element('output', '', input.value);
    label.append(input, shown);
    box.appendChild(label);
    return { input, shown };
  });
  const update = () => {
    for (const s of sliders) s.shown.textContent = s.input.value;
    const [a, b, c] = sliders.map((s) => Number(s.input.value));
    const lesson = explore(a, b, c);
    if (!lesson) {
      square.replaceChildren(element('p', '', 'With a = 0, f is not a quadratic.'));
      figure.replaceChildren();
      return;
    }
    square.replaceChildren(list('ol', [lesson.square], 'step', 'lesson-steps'));
    figure.replaceChildren(graph(lesson.figure, 'explore-graph', room - 28) || element('p', '', 'Too large to draw.'));
  };
  for (const s of sliders) s.input.addEventListener('input', update);
  update();
  box.append(square, figure);
  return box;
}

// How each step of a try run ended, marked by a sign and in words.
const endings = {
  right: ['\u2713', 'right'],
  shown: ['\u2717', 'not right: the value was shown'],
  unanswered: ['\u2717', 'not answered'],
};

export function triedLines(tried) {
  return tried.map((s) => {
    const [sign, words] = endings[s.ended] || endings.unanswered;
    const how = s.ended === 'right' ? (s.right_first_time ? 'right first time' : 'right after another try') : words;
    const mistakes = s.mistakes.length > 0 ? `; mistake: ${s.mistakes.join(', ')}` : '';
    return { sign, ok: s.ended === 'right', text: `${s.title}: ${how}${mistakes}` };
  });
}

// One mark: the sign, not read out, and the words.
export function triedMark(l, name) {
  const item = element(name, l.ok ? 'tried-right' : 'tried-wrong');
  const sign = element('span', 'tried-sign', l.sign);
  sign.setAttribute('aria-hidden', 'true');
  item.append(sign, element('span', '', l.text));
  return item;
}

function triedList(lines) {
  const ol = element('ol', 'lesson-tried');
  for (const l of lines) ol.appendChild(triedMark(l, 'li'));
  return ol;
}

// A problem's lesson, or why it has none; `tried` how a try run's steps
// ended (null for other runs); `kept` the list of its problem and steps as
// the run filled it (web/page/live.mjs), already said, which the lesson
// goes on from.
export function showLesson(lesson, fallback, explore, tried = null, kept = null) {
  if (!lesson) {
    if (!kept) placeholder(fallback);
    return;
  }
  const parts = [];
  for (const reading of lesson.readings) parts.push(element('p', 'lesson-reading', reading));
  const lines = kept ? [] : [lesson.problem, ...lesson.steps];
  if (lesson.square) lines.push(lesson.square);
  const steps = kept || element('ol', 'lesson-steps');
  for (const l of lines) steps.appendChild(lessonLine(l, 'step'));
  parts.push(steps);
  if (lesson.note) parts.push(element('p', 'lesson-note', lesson.note));
  const marks = tried && tried.length > 0 ? triedLines(tried) : [];
  if (marks.length > 0) {
    parts.push(element('h3', '', 'Your steps'));
    parts.push(triedList(marks));
  }
  if (lesson.tells.length > 0) {
    parts.push(element('h3', '', 'What the completed square tells'));
    parts.push(list('ul', lesson.tells, 'tells', 'lesson-tells'));
  }
  const room = body.clientWidth || section.clientWidth;
  const figure = lesson.figure && graph(lesson.figure, 'lesson-graph', room);
  if (figure) {
    parts.push(figure);
    parts.push(explorer(lesson.figure.graph, explore, room));
  }
  body.replaceChildren(...parts);
  // Said once, in order; the steps and their marks were said as they came.
  const saying = [...lesson.readings, ...(lesson.note ? [lesson.note] : []), ...lines.map(wordsOf),
    ...(kept ? [] : marks.map((m) => m.text)), ...lesson.tells.map(wordsOf)].map((text) => element('div', '', text));
  if (kept) said.append(...saying); else said.replaceChildren(...saying);
  // In view when the problem ends, without moving anything else.
  const box = section.getBoundingClientRect();
  if (box.top > window.innerHeight || box.bottom < 0) section.scrollIntoView({ block: 'nearest' });
}
