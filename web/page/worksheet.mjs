// The worksheet maker: the page's fields go to the module, which reads them
// with the program's own argument reader and makes the sheet, and its key
// when asked, exactly as `complete-square --worksheet N [--level L] --seed S
// [--per-page P] [--answers] --format html` does (web/worksheet_maker.hpp).
// The sheet's pages show in a shadow root under the sheet's own stylesheet,
// so that neither the page's nor the sheet's style reaches the other; the
// stylesheet is built through the CSS object model, which the page's
// content security policy leaves alone (it refuses inline style), and the
// markup passes the page's Trusted Types policy. "Print the worksheet"
// prints the sheet alone, on the pages its stylesheet sets (style.css).
//
// A field the program would refuse gets the words of its refusal beside
// it, and no sheet is made.
import { callWithTexts } from './module_text.mjs';
import { sheetNodes } from './trusted.mjs';

const form = document.getElementById('sheet-form');
const make = document.getElementById('sheet-make');
const printButton = document.getElementById('sheet-print');
const view = document.getElementById('sheet-view');
const status = document.getElementById('sheet-status');
const answers = document.getElementById('sheet-answers');
// The fields in the order the module takes them, by the names its refusals
// give them.
const fields = {
  problems: document.getElementById('sheet-problems'),
  level: document.getElementById('sheet-level'),
  seed: document.getElementById('sheet-seed'),
  per_page: document.getElementById('sheet-per-page'),
};

// The sheet's @page rules: the document takes them while the sheet prints.
const pageSheet = new CSSStyleSheet();

// A seed for an empty field, written into it so that the sheet can be made
// again.
function anySeed() { return String(crypto.getRandomValues(new Uint32Array(1))[0]); }

// The module's answer for these texts (web/worksheet_maker.hpp), or null
// where it has no room for them. The export never waits for a key, also
// while a run does.
function askModule(module, texts, withKey) {
  try {
    return callWithTexts(module, texts, (...pointers) => module._cs_web_worksheet(...pointers, withKey ? 1 : 0));
  } catch {
    return null;  // no room to make the sheet
  }
}

function clearSheet() {
  view.shadowRoot?.replaceChildren();
  view.hidden = true;
  printButton.disabled = true;
}

function showRefusals(refused) {
  for (const [name, field] of Object.entries(fields)) {
    const why = refused[name];
    // The lists offer only values the program takes: they have no line.
    const line = document.getElementById(`${field.id}-why`);
    if (line) line.textContent = why ? why[0].toUpperCase() + why.slice(1) : '';
    if (why) field.setAttribute('aria-invalid', 'true');
    else field.removeAttribute('aria-invalid');
  }
}

function showSheet(sheet) {
  const nodes = sheetNodes(sheet.body);
  if (!nodes) return false;
  const style = new CSSStyleSheet();
  style.replaceSync(sheet.style);
  // The sheet's document style, here for the root of its own tree.
  for (const rule of style.cssRules) {
    if (rule.selectorText === ':root') rule.selectorText = ':host';
  }
  pageSheet.replaceSync([...style.cssRules].filter((r) => r instanceof CSSPageRule).map((r) => r.cssText).join('\n'));
  const root = view.shadowRoot || view.attachShadow({ mode: 'open' });
  root.adoptedStyleSheets = [style];
  root.replaceChildren(...nodes);
  view.hidden = false;
  printButton.disabled = false;
  return true;
}

export function enableWorksheet(module) {
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (fields.seed.value === '') fields.seed.value = anySeed();
    const answer = askModule(module, Object.values(fields).map((f) => f.value), answers.checked);
    clearSheet();
    if (!answer) {
      status.textContent = 'There is no room to make this worksheet here.';
      return;
    }
    showRefusals(answer.refused || {});
    if (answer.refused) {
      status.textContent = 'No worksheet: a field above says what it needs.';
    } else if (showSheet(answer)) {
      status.textContent = `${answers.checked ? 'Worksheet and key' : 'Worksheet'} made, seed ${fields.seed.value}.`;
    } else {
      status.textContent = 'The worksheet could not be shown.';
    }
  });
  printButton.addEventListener('click', () => {
    document.documentElement.dataset.print = 'worksheet';
    document.adoptedStyleSheets = [...document.adoptedStyleSheets.filter((s) => s !== pageSheet), pageSheet];
    window.print();
  });
  window.addEventListener('afterprint', () => {
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter((s) => s !== pageSheet);
  });
  make.disabled = false;
}
