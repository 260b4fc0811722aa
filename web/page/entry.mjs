// The one-line entry: the whole f(x) typed at once, read by the module as
// a teacher reads it (web/expression_entry.hpp); its a, b and c are typed
// into the three prompts of a new problem, or the line under the entry says
// why there are none.
const form = document.getElementById('entry');
const whole = document.getElementById('whole');
const status = document.getElementById('entry-status');

// `read(text)` gives the module's answer, `start(lines)` the new problem.
export function listenForEntry({ read, start }) {
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const answer = read(whole.value);
    if (!answer) return;
    if (answer.error) {
      status.textContent = answer.error;
      whole.setAttribute('aria-invalid', 'true');
      return;
    }
    whole.removeAttribute('aria-invalid');
    const [a, b, c] = answer.lines;
    status.textContent = `Read as a = ${a}, b = ${b}, c = ${c}.`;
    start(answer.lines);
  });
}
