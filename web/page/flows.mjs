// The flows: the tutor shows every step, the learner tries each, or
// practice, problem after problem from a seed. The choice counts from the
// next problem on ("New problem" starts it).
import { pageFlowPractice, pageFlowShow, pageFlowTry, pageSeedLimit } from './constants.mjs';

export const flowCodes = { show: pageFlowShow, try: pageFlowTry, practice: pageFlowPractice };

// A seed is a whole number below the page's limit, which a page's number
// holds exactly.
export function isSeed(n) { return Number.isInteger(n) && n >= 0 && n < pageSeedLimit; }

// A new practice seed: 53 random bits, below the limit.
export function newSeed() {
  const words = new Uint32Array(2);
  window.crypto.getRandomValues(words);
  return ((words[0] & 0x1fffff) * 2 ** 32 + words[1]) % pageSeedLimit;
}

export function chosenFlow() {
  const checked = document.querySelector('input[name="flow"]:checked');
  return checked && checked.value in flowCodes ? checked.value : 'show';
}

export function chooseFlow(flow) {
  const radio = document.querySelector(`input[name="flow"][value="${flow}"]`);
  if (radio) radio.checked = true;
}
