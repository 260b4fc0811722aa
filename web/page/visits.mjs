// This visit's problems: a list of every problem done since the page was
// opened, each a link that opens it again in its flow.
import { focusKeys } from './keys.mjs';
import { hashOf } from './links.mjs';

const visitList = document.getElementById('visit-list');
const visitNone = document.getElementById('visit-none');
const visits = [];

// `open` starts a run of a problem of the list.
export function addVisit(problem, open) {
  const hash = hashOf(problem);
  if (visits.length > 0 && visits[visits.length - 1] === hash) return;
  visits.push(hash);
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = hash;
  if (problem.flow === 'practice') {
    link.textContent = `Practice, seed ${problem.seed}`;
  } else {
    const [a, b, c] = problem.lines;
    link.textContent = `a = ${a}, b = ${b}, c = ${c}${problem.flow === 'try' ? ' (tried)' : ''}`;
  }
  link.addEventListener('click', (e) => {
    e.preventDefault();
    history.replaceState(null, '', hash);
    focusKeys();
    open(problem);
  });
  item.appendChild(link);
  visitList.appendChild(item);
  visitNone.hidden = true;
}
