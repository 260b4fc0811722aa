// The cases of the browser tests, made from tables, and the two ways each
// case's keys are given: as browser key events (harness.mjs) and as the bytes
// a terminal sends for the same keys (for the native reference).
//
// A case is { name, width: 80 | 40, keys: [token, ...], ends: true | false }.
// A token is
//   'text'            characters typed one key each; '\n' is Enter
//   { key: 'F1' }     a named key (optionally with shift: true or ctrl: true)
//   { ctrl: 'c' }     Ctrl with a letter
//   { alt: 'x' }      Alt with a character
//   { paste: 'text' } a paste of the text (line breaks are Enter)
//   { soft: 'text' }  text from a phone's soft keyboard (no key events)
//   { compose: ['1', '12'], commit: '12' }
//                     an input method's composition as it changes, then the
//                     text it commits (none: still composing)
// `ends` says whether the keys finish the run (DONE or a refusal); a case
// whose keys stop mid-line shows the screen and the cursor where they stop.

// ---- The bytes a terminal sends ----

const namedKeyBytes = {
  Backspace: '7f',
  Enter: '0d',
  Escape: '1b',
  ArrowLeft: '1b5b44',
  ArrowRight: '1b5b43',
  ArrowUp: '1b5b41',
  ArrowDown: '1b5b42',
  Home: '1b5b48',
  End: '1b5b46',
  Insert: '1b5b327e',
  Delete: '1b5b337e',
  PageUp: '1b5b357e',
  PageDown: '1b5b367e',
  F1: '1b4f50',
  F2: '1b4f51',
  F5: '1b5b31357e',
  F12: '1b5b32347e',
};

function hex(bytes) {
  return Buffer.from(bytes).toString('hex');
}

function utf8Hex(text) {
  return Buffer.from(text, 'utf8').toString('hex');
}

// One hex group per key; the reference pauses after each group.
export function terminalGroups(tokens) {
  const groups = [];
  for (const token of tokens) {
    if (typeof token === 'string') {
      for (const ch of token) groups.push(ch === '\n' ? '0d' : utf8Hex(ch));
    } else if (token.key) {
      const plain = namedKeyBytes[token.key];
      if (plain === undefined) throw new Error(`no terminal bytes for ${token.key}`);
      if ((token.shift || token.ctrl) && plain.startsWith('1b5b') && plain.length === 6) {
        // CSI 1;2 D (Shift) or CSI 1;5 D (Ctrl): a sequence with parameters.
        groups.push(plain.slice(0, 4) + utf8Hex(token.ctrl ? '1;5' : '1;2') + plain.slice(4));
      } else {
        groups.push(plain);
      }
    } else if (token.ctrl) {
      groups.push(hex([token.ctrl.toUpperCase().charCodeAt(0) - 0x40]));
    } else if (token.alt) {
      groups.push('1b' + utf8Hex(token.alt));
    } else if (token.paste !== undefined) {
      // A terminal sends a paste as it comes, each line break as CR.
      groups.push(utf8Hex(token.paste.replace(/\r\n?|\n/g, '\r')));
    } else if (token.soft !== undefined) {
      for (const ch of token.soft) groups.push(ch === '\n' ? '0d' : utf8Hex(ch));
    } else if (token.compose) {
      // A terminal gets only the text: the committed one, or the latest.
      const text = token.commit ?? token.compose[token.compose.length - 1];
      for (const ch of text) groups.push(utf8Hex(ch));
    }
  }
  return groups;
}

// The line for the native reference program.
export function referenceLine(testCase) {
  return [String(testCase.width), ...terminalGroups(testCase.keys)].join(' ');
}

// Standard input for the headless program itself, where the keys are plain
// ASCII text, Enter, Backspace and Esc (byte for byte its piped keys);
// null for any other case.
export function pipedInput(testCase) {
  if (testCase.width !== 80 || !testCase.ends) return null;
  let bytes = '';
  for (const token of testCase.keys) {
    if (typeof token === 'string' && /^[\x20-\x7e\n]*$/.test(token)) {
      bytes += token;
    } else if (token.key === 'Backspace' && !token.shift && !token.ctrl) {
      bytes += '\x08';
    } else if (token.key === 'Escape') {
      bytes += '\x1b';
    } else if (token.key === 'Enter') {
      bytes += '\n';
    } else {
      return null;
    }
  }
  return bytes;
}

// ---- Whole runs from tables of coefficient forms ----

// Each form is a line as typed, and why it is in the table.
const aForms = [
  ['1', 'one: no factoring lines'],
  ['2', 'integer'],
  ['-1', 'negative one'],
  ['.5', 'point without a leading zero'],
  ['-2.5', 'negative decimal'],
  ['3/4', 'fraction'],
  ['-1.5/2', 'decimal over integer'],
  ['&H1F', 'hexadecimal'],
  ['&O17', 'octal'],
  ['&B101', 'binary'],
  ['&HFFFF', 'signed 16-bit hexadecimal'],
  ['1E3', 'exponent'],
  ['2.5d-1', 'D exponent'],
  ['12abc', 'junk after the number'],
  ['3/0', 'zero divisor'],
  ['0', 'a=0 refusal'],
  ['abc', 'text reads as 0: a=0 refusal'],
];
const bForms = [
  ['6', 'integer'],
  ['-4', 'negative'],
  ['1/3', 'repeating fraction'],
  ['&H10', 'hexadecimal'],
  ['&B11', 'binary'],
  ['.1', 'inexact decimal'],
  ['-7.25', 'negative decimal'],
  ['1E15', 'scientific form'],
  ['3 / 4', 'fraction with blanks'],
  ['1,5', 'a comma ends the item'],
  ['0', 'b=0 refusal'],
];
const cForms = ['5', '-2', '0', '7/9', '&O777', '1E-20', '-.5', '123456.789', '&Q17'];

function wholeRuns() {
  const cases = [];
  aForms.forEach(([a, aWhy], i) => {
    bForms.forEach(([b, bWhy], j) => {
      const c = cForms[(i + j) % cForms.length];
      const keys = [`${a}\n${b}\n${c}\n`];
      const name = `a=${a} (${aWhy}), b=${b} (${bWhy}), c=${c}`;
      cases.push({ name: `80 columns: ${name}`, width: 80, keys, ends: true });
      // Every other pairing again on the narrow screen, where long lines wrap.
      if ((i + j) % 2 === 0) cases.push({ name: `40 columns: ${name}`, width: 40, keys, ends: true });
    });
  });
  return cases;
}

// ---- Long lines, wrapping, faults ----

const longLines = [
  ['a line past 255 characters keeps its first 255', [`1${'0'.repeat(300)}\n2\n3\n`]],
  ['a long b with many digits', ['1\n12345678901234567890123\n1\n']],
  ['fractions whose digits fill the derivation lines', ['3/7\n-11/13\n5/17\n']],
  ['overflowing coefficients (faults store nothing)', ['1E308\n1E308\n1E308\n']],
  ['a derivation that would overflow is refused', ['1\n1e200\n1\n']],
  ['a tiny a and a huge b', ['1E-300\n1E300\n1\n']],
  ['an 80-character entry wraps exactly at the margin', [`${'9'.repeat(70)}\n1\n1\n`]],
  ['a 100-character entry wraps onto the next row', [`${'1'.repeat(99)}5\n2\n2\n`]],
  ['a long entry erased back across the wrap',
    [`${'7'.repeat(85)}`, ...Array(30).fill({ key: 'Backspace' }), '\n3\n4\n']],
  ['a long entry cleared with Esc', [`${'8'.repeat(120)}`, { key: 'Escape' }, '2\n5\n1\n']],
  ['quoted items', ['"1,5"\n"2\n3\n']],
];

function longLineRuns() {
  const cases = [];
  for (const [name, keys] of longLines) {
    for (const width of [80, 40]) cases.push({ name: `${width} columns: ${name}`, width, keys, ends: true });
  }
  return cases;
}

// ---- The editing keys and the other keys ----

// Every code page 437 glyph but those of the bytes 0 (an empty cell), 8, 13
// and 27, which type Backspace, Enter and Esc as on the terminal; `glyphs`
// is the program's own table, byte by byte.
function typableGlyphs(glyphs) {
  return glyphs.filter((_, byte) => ![0, 8, 13, 27].includes(byte)).join('');
}

function editingTable(glyphs) {
  return [
  ['Backspace erases the last character', ['12', { key: 'Backspace' }, '3\n6\n5\n']],
  ['Backspace on an empty line leaves the prompt', [{ key: 'Backspace' }, { key: 'Backspace' }, '1\n6\n5\n']],
  ['the Left arrow erases like Backspace', ['19', { key: 'ArrowLeft' }, '\n-4\n', { key: 'ArrowLeft' }, '4\n']],
  ['Esc erases the whole line', ['123', { key: 'Escape' }, '2\n8\n1\n']],
  ['Esc then more typing', ['5', { key: 'Escape' }, { key: 'Escape' }, '1\n2', { key: 'Escape' }, '6\n9\n']],
  ['other keys type an empty character',
    ['1', { key: 'F1' }, { key: 'ArrowUp' }, { key: 'Home' }, { key: 'Delete' }, '\n6\n5\n']],
  ['arrows with Shift or Ctrl type an empty character',
    ['2', { key: 'ArrowLeft', shift: true }, { key: 'ArrowLeft', ctrl: true }, '\n4\n1\n']],
  ['function keys and page keys', [{ key: 'F5' }, { key: 'F12' }, { key: 'PageDown' }, { key: 'End' }, '3\n3\n3\n']],
  ['Ctrl with a letter types its control character',
    ['1', { ctrl: 'a' }, { ctrl: 'c' }, { ctrl: 'z' }, '\n6\n5\n']],
  ['Ctrl-H is Backspace, Ctrl-M is Enter, Ctrl-[ is Esc',
    ['17', { ctrl: 'h' }, { ctrl: 'm' }, '9', { ctrl: '[' }, '6', { ctrl: 'm' }, '5\n']],
  ['Alt with a key types an empty character', ['2', { alt: 'x' }, '\n4\n1\n']],
  ['squares, division signs and accents are typed as their glyphs', ['2²\n4÷2\né\n']],
  ['characters outside code page 437 are dropped', ['1€\n6✓\n5😀\n']],
  ['a paste types its lines in order', [{ paste: '2\n4\n1\n' }]],
  ['a paste with CR LF line breaks and a tab', [{ paste: '3\r\n\t5\r\n-2\r\n' }]],
  ['a paste in the middle of a line', ['1', { paste: '.5' }, '\n', { paste: '-3' }, '\n7\n']],
  ['a phone soft keyboard', [{ soft: '2' }, { key: 'Enter' }, { soft: '-8' }, { key: 'Enter' }, { soft: '3' }, { key: 'Enter' }]],
  ['an input method composing and revising its text',
    [{ compose: ['1', '12'], commit: '12' }, { key: 'Enter' },
      { compose: ['-', '-3', '-3/', '-3/5', '-3/'], commit: '-3/4' }, { key: 'Enter' },
      { compose: ['7', '79', '7'], commit: '7' }, { key: 'Enter' }]],
  ['every code page 437 glyph typed', [`${typableGlyphs(glyphs)}\n1\n1\n`]],
  ];
}

function editingRuns(glyphs) {
  const cases = [];
  for (const [name, keys] of editingTable(glyphs)) {
    for (const width of [80, 40]) cases.push({ name: `${width} columns: ${name}`, width, keys, ends: true });
  }
  return cases;
}

// ---- Where the keys stop mid-run: the screen and the cursor ----

const midRun = [
  ['at the first prompt', []],
  ['after typing at the first prompt', ['12']],
  ['at the second prompt', ['1\n']],
  ['after a Backspace', ['1\n63', { key: 'Backspace' }]],
  ['after Esc', ['1\n6\n55', { key: 'Escape' }]],
  ['an entry wrapped onto the next row', [`${'4'.repeat(75)}`]],
  ['an entry ending exactly at the margin', [`${'3'.repeat(70)}`]],
  ['an entry erased back across the wrap', [`${'5'.repeat(72)}`, { key: 'Backspace' }, { key: 'Backspace' }]],
  ['an input method still composing', ['1\n', { compose: ['6', '64', '6'] }]],
];

function midRunStates() {
  const cases = [];
  for (const [name, keys] of midRun) {
    for (const width of [80, 40]) cases.push({ name: `${width} columns, mid-run: ${name}`, width, keys, ends: false });
  }
  return cases;
}

// `glyphs`: the 256 glyphs of code page 437, from the reference program.
export function buildCases(glyphs) {
  return [...wholeRuns(), ...longLineRuns(), ...editingRuns(glyphs), ...midRunStates()];
}
