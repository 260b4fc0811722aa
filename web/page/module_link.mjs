// The module's side of the page: the object `page` that the tutor's
// WebAssembly module calls (web/page_link.hpp), and what a run hands over
// when it is done.
import { pageKeyCancelled } from './constants.mjs';
import { atKeyWait, speakRow } from './announce.mjs';
import { isCancelling, nextKey } from './keys.mjs';
import { lessonEvent } from './live.mjs';
import { loaded } from './notice.mjs';
import { keepLearner } from './progress.mjs';
import {
  buildRows, clearRows, columns, isFresh, scrollTextArea, setCursor, setRow,
} from './screen.mjs';
import { available, chooseWidth, fitFont } from './size.mjs';

// The run's transcript and, for the panels, its result
// (web/panel_result.hpp), once the run is over.
export const runOutput = { transcript: '', result: null };

export function forgetOutput() {
  runOutput.transcript = '';
  runOutput.result = null;
}

export const page = {
  width() {
    const room = available();
    const chosen = chooseWidth(room);
    if (chosen !== columns() || !isFresh()) {
      buildRows(chosen);
      fitFont(room);
    }
    return columns();
  },
  setRow,
  scrollTextArea() {
    speakRow(0);
    scrollTextArea();
  },
  clear: clearRows,
  setCursor,
  setTranscript(text) { runOutput.transcript = text; },
  setResult(json) {
    try {
      runOutput.result = JSON.parse(json);
    } catch {
      runOutput.result = null;
    }
  },
  lessonEvent,
  keepLearner,
  nextKey() {
    if (isCancelling()) return Promise.resolve(pageKeyCancelled);
    loaded();
    atKeyWait();
    return nextKey();
  },
};
