// Problems as links: #a=…&b=…&c=…[&flow=try], #flow=practice&seed=…
//
// A link names the three lines to type and the flow, or the practice seed;
// a link of an unknown flow types its lines in the plain flow.
import { isSeed } from './flows.mjs';

export function problemFromHash(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  const seed = params.get('seed');
  if (params.get('flow') === 'practice' && seed !== null && /^\d+$/.test(seed) && isSeed(Number(seed))) {
    return { lines: null, flow: 'practice', seed: Number(seed) };
  }
  const lines = ['a', 'b', 'c'].map((name) => params.get(name));
  if (!lines.every((line) => line !== null)) return null;
  return { lines, flow: params.get('flow') === 'try' ? 'try' : 'show' };
}

export function hashOf(problem) {
  if (problem.flow === 'practice') return `#flow=practice&seed=${problem.seed}`;
  const [a, b, c] = problem.lines.map(encodeURIComponent);
  return `#a=${a}&b=${b}&c=${c}${problem.flow === 'try' ? '&flow=try' : ''}`;
}

export function linkOf(problem) {
  return location.href.replace(/#.*$/, '') + hashOf(problem);
}
