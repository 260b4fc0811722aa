// The runs: one at a time, each a call into the module that returns when
// the run is over; "New problem", a link or an entry of this visit's list
// starts the next.
import { screenRows } from './constants.mjs';
import { speakCompleteRows, promptComing } from './announce.mjs';
import { clearStatus, listenForControls, setEnded } from './controls.mjs';
import { listenForEntry } from './entry.mjs';
import { chooseFlow, chosenFlow, flowCodes, newSeed } from './flows.mjs';
import {
  acceptKeys, answerLine, cancelRun, dropTypedAhead, focusKeys, pushText, refuseKeys,
} from './keys.mjs';
import { linkOf, problemFromHash } from './links.mjs';
import { endLive, listenForLive, startLive } from './live.mjs';
import { forgetOutput, runOutput } from './module_link.mjs';
import { callWithTexts } from './module_text.mjs';
import { clearLesson, showLesson, showPracticeLesson } from './lesson.mjs';
import { clearPanels, showPanels, showPractice } from './panels.mjs';
import { markRowsAfterEnd } from './screen.mjs';
import { prepareLearner } from './progress.mjs';
import { addVisit } from './visits.mjs';

const promptCount = 3;  // a, b and c
const newProblem = document.getElementById('new-problem');

let module = null;
let lines = [];       // the lines of this run, as typed (from the module)
let runFlow = 'show'; // the flow of this run
let runSeed = 0;      // and its seed, for practice
let requests = 0;     // runs asked for so far
let current = null;   // the latest run asked for, as a promise

function thisProblem() {
  return runFlow === 'practice' ? { lines: null, flow: 'practice', seed: runSeed } : { lines, flow: runFlow };
}

function ended(done) {
  setEnded(done, runFlow === 'practice' || lines.length === promptCount);
}

// One run at a time: a new one first stops the one in progress (its key
// wait answers "cancelled"), and of several asked for meanwhile only the
// last one starts. A problem given (from a link) is typed at its start.
function startRun(problem) {
  const request = ++requests;
  const flow = problem ? problem.flow : chosenFlow();
  const seed = problem && problem.flow === 'practice' ? problem.seed : newSeed();
  if (problem) chooseFlow(problem.flow);
  if (current) cancelRun();
  current = (current || Promise.resolve()).then(async () => {
    if (request !== requests) return;
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
    acceptKeys();
    forgetOutput();
    lines = [];
    promptComing();
    ended(false);
    clearPanels();
    clearLesson();
    startLive(flow);
    clearStatus();
    if (problem) dropTypedAhead();
    if (problem && problem.lines) pushText(problem.lines.map((line) => `${line}\n`).join(''));
    document.body.dataset.run = 'running';
    runFlow = flow;
    runSeed = seed;
    if (flow === 'practice') await prepareLearner(module);
    if (request !== requests) return;
    await module.ccall('cs_web_run', 'number', ['number', 'number'], [flowCodes[flow], seed], { async: true });
    if (request !== requests) return;
    refuseKeys();
    speakCompleteRows(screenRows);
    markRowsAfterEnd();
    const { result } = runOutput;
    if (result && Array.isArray(result.input)) lines = result.input;
    const lesson = result && result.lesson;
    const { kept, any } = endLive(lesson ? lesson.steps.length + 1 : -1);
    if (runFlow === 'practice') {
      addVisit(thisProblem(), startRun);
      showPractice();
      if (!any) showPracticeLesson();
    } else {
      if (lines.length === promptCount) addVisit(thisProblem(), startRun);
      showPanels(result);
      showLesson(lesson, 'This problem has no lesson: its numbers are past what can be shown exactly.',
        (a, b, c) => JSON.parse(module.UTF8ToString(module._cs_web_explore(a, b, c))), result && result.tried, kept);
    }
    ended(true);
    document.body.dataset.run = 'ended';
  });
}

// The runs start once the module is there, with the problem of the page's
// link if it names one.
export function startRuns(tutor) {
  module = tutor;
  newProblem.disabled = false;
  startRun(problemFromHash(location.hash));
  // What is kept, shown from the start (a practice reads it again).
  prepareLearner(tutor);
}

// The module's reading of a typed line (web/expression_entry.hpp): the
// whole f(x), or an answer for the completed square, also while a run
// waits for a key.
function readLine(reader, text) {
  return callWithTexts(module, [text], reader) ?? { error: 'There is no room to read that line.' };
}

// A run started from the page itself, not from its link: the link's
// problem is dropped from the address, and keys go to the screen.
function startFromPage(problem) {
  if (location.hash) history.replaceState(null, '', location.href.replace(/#.*$/, ''));
  focusKeys();
  startRun(problem);
}

export function listenForRuns() {
  clearPanels();
  // Keys typed from the click on go to the new run.
  newProblem.addEventListener('click', () => {
    dropTypedAhead();
    startFromPage(null);
  });
  window.addEventListener('hashchange', () => {
    const problem = problemFromHash(location.hash);
    if (problem && module) startRun(problem);
  });
  listenForControls({ transcript: () => runOutput.transcript, link: () => linkOf(thisProblem()) });
  // A whole f(x) typed in the entry: its lines go to a new problem of the
  // chosen flow (practice makes its own problems: the worked steps then).
  listenForEntry({
    read: (text) => module && readLine(module._cs_web_read_expression, text),
    start: (entered) => {
      const flow = chosenFlow() === 'try' ? 'try' : 'show';
      startFromPage({ lines: entered, flow });
    },
  });
  listenForLive({
    preview: (text) => module && readLine(module._cs_web_preview_expression, text),
    answer: answerLine,
    backToScreen: focusKeys,
  });
}
