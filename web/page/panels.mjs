// The panels beside the screen. They show what the finished problem gives,
// from the module's result for the run (web/panel_result.hpp): "Exactly"
// the exact view, the lines that the program's --exact run shows after the
// transcript; "Graph" the parabola with its vertex, axis and real roots,
// labelled in exact form. A run in progress empties them.
import { element } from './dom.mjs';
import { graph } from './graph.mjs';

const exactBody = document.getElementById('exact-body');
const graphBody = document.getElementById('graph-body');

function paragraph(text) { return element('p', '', text); }

function both(why) {
  exactBody.replaceChildren(paragraph(why));
  graphBody.replaceChildren(paragraph(why));
}

export function showPractice() {
  both('Practice works problem after problem on the screen; type a problem to see it here.');
}

export function clearPanels() {
  exactBody.replaceChildren(paragraph('The exact form shows here once a problem is done.'));
  graphBody.replaceChildren(paragraph('The graph shows here once a problem is done.'));
}

const limits = {
  too_large: 'Its numbers are too large to show exactly.',
  too_small: 'Its numbers are too small to show exactly.',
};

export function showPanels(result) {
  const e = result && result.exact;
  if (!e || e.limit !== null) {
    both(!e ? 'The tutor works out no completed square for this problem; the lesson says why.' : limits[e.limit] || limits.too_large);
    return;
  }
  const view = element('pre', 'exact-view', e.view.join('\n'));
  exactBody.replaceChildren(view);
  graphBody.replaceChildren(graph(e, 'graph', graphBody.closest('details').clientWidth - 24)
    || paragraph('Its numbers are too large to draw.'));
}
