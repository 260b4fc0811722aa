// What the browser tests and scripts share: a static server for the page,
// headless Chromium from the system, the keys of a case as browser events,
// the page's screen read back as text, and the native reference.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');

// Where the page, the reference and the program are; the environment may
// name other build folders.
export const pageDir = path.resolve(process.env.CS_WEB_PAGE_DIR || path.join(root, 'build-web', 'web'));
export const referenceProgram = path.resolve(
  process.env.CS_WEB_REFERENCE || path.join(root, 'build', 'tests', 'web', 'web_reference'));
export const headlessProgram = path.resolve(
  process.env.CS_PROGRAM || path.join(root, 'build', 'complete-square'));

// Viewports for the two widths: a desktop window and a phone.
export const viewports = {
  80: { width: 1024, height: 768 },
  40: { width: 375, height: 667 },
};

// ---- The static server ----

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves the page folder on a free port of the loopback address (or the
// port given), as any static host does: files only, no special headers.
// With `gzip`, text files go compressed to a client that accepts it.
export async function serve(dir = pageDir, port = 0, { gzip = false } = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    if (gzip && /gzip/.test(req.headers['accept-encoding'] || '') && !type.startsWith('image/png')) {
      res.writeHead(200, { 'Content-Type': type, 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' });
      res.end(zlib.gzipSync(fs.readFileSync(file)));
      return;
    }
    res.writeHead(200, { 'Content-Type': type });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // Closing drops the connections the browser keeps open too, as a server
  // that stops does (else it would wait until the browser lets them go).
  const close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return { url, close };
}

// Whether a request is for this file of the page, whatever build it names
// ("tutor-wasm.js?v=...").
export function isPageFile(request, name) {
  return new URL(request.url()).pathname.endsWith(`/${name}`);
}

// ---- The browser ----

export function chromiumPath() {
  for (const candidate of [process.env.CS_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium not found (scripts/install-web-deps installs it)');
}

export async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${userDataDir}`,
  ];
  // The sandbox cannot run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: false,  // --headless is in args, as given
    args,
    defaultViewport: null,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page that gets key events while other pages of its browser do too, and
// may use the clipboard. Each page has a browser context of its own (an
// incognito one): its own IndexedDB, so that what the page keeps of
// practice is its alone.
export async function openPage(browser, url) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  const client = await page.createCDPSession();
  await client.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  // Script errors and every error the console reports (a refused script,
  // style or fetch under the page's content security policy among them).
  const errors = [];
  page.on('pageerror', (err) => errors.push(String(err)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  return { page, client, errors };
}

// Loads the page at the viewport of this width and waits for the first
// prompt's key wait.
export async function loadPage(tab, url, width) {
  await tab.page.setViewport(viewports[width]);
  await tab.page.goto(url);
  await waitForState(tab.page, 'waiting');
}

export function waitForState(page, state) {
  return page.waitForFunction((s) => document.body.dataset.run === s, { timeout: 10000, polling: 'mutation' }, state);
}

// ---- Keys ----

async function typeCharacter(tab, ch) {
  if (ch === '\n') {
    await tab.page.keyboard.press('Enter');
    return;
  }
  await tab.client.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
  await tab.client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
}

async function withModifier(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// A real paste: the text on the clipboard, then Ctrl+V. The clipboard is
// one per browser, so pastes and copies take turns.
function paste(tab, text) {
  return tab.owner.clipboard.run(async () => {
    const { page } = tab;
    await page.bringToFront();
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV', { commands: ['paste'] });
    await page.keyboard.up('Control');
  });
}

export async function typeKeys(tab, tokens) {
  const { page } = tab;
  for (const token of tokens) {
    if (typeof token === 'string') {
      for (const ch of token) await typeCharacter(tab, ch);
    } else if (token.key) {
      if (token.shift) await withModifier(page, 'Shift', token.key);
      else if (token.ctrl) await withModifier(page, 'Control', token.key);
      else await page.keyboard.press(token.key);
    } else if (token.ctrl) {
      await withModifier(page, 'Control', token.ctrl);
    } else if (token.alt) {
      await withModifier(page, 'Alt', token.alt);
    } else if (token.paste !== undefined) {
      await paste(tab, token.paste);
    } else if (token.soft !== undefined) {
      // Text inserted without key events, as a soft keyboard does.
      await page.keyboard.sendCharacter(token.soft);
    } else if (token.compose) {
      for (const text of token.compose) {
        await tab.client.send('Input.imeSetComposition',
          { text, selectionStart: text.length, selectionEnd: text.length });
      }
      if (token.commit !== undefined) await tab.client.send('Input.insertText', { text: token.commit });
    }
  }
}

// What the clipboard gets from a click on a control (one clipboard per
// browser: copies take turns).
export function copied(tab, selector) {
  return tab.owner.clipboard.run(async () => {
    await tab.page.bringToFront();
    await tab.page.evaluate(() => {
      document.getElementById('status').textContent = '';
      return navigator.clipboard.writeText('');
    });
    await tab.page.click(selector);
    await tab.page.waitForFunction(
      () => document.getElementById('status').textContent !== '', { timeout: 5000, polling: 'mutation' });
    return tab.page.evaluate(() => navigator.clipboard.readText());
  });
}

// ---- The screen ----

// The rows as text, and where the cursor is shown.
export function readScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const rows = [...screen.children].map((row) => row.textContent);
    const mark = screen.querySelector('.cursor');
    let cursor = null;
    if (mark) {
      const row = [...screen.children].indexOf(mark.parentElement) + 1;
      let col = 1;
      for (let node = mark.previousSibling; node; node = node.previousSibling) col += node.textContent.length;
      cursor = [row, col];
    }
    return { rows, cursor };
  });
}

// A row without its trailing blanks (U+0020 only: byte 255 shows as a
// no-break space, which the transcript keeps).
export function trimRow(text) {
  return text.replace(/ +$/, '');
}

// A transcript's text without the blanks that end its lines and its
// trailing blank lines, and the screen with its scrollback as such text:
// the two compare.
export const trimmed = (text) => text.split('\n').map((l) => l.trimEnd()).join('\n').replace(/\n+$/, '');
export const screenText = (tab) => tab.page.evaluate(() => [...document.querySelectorAll('#scrollback > div, #screen > div')]
  .map((row) => row.textContent).join('\n')).then(trimmed);

// ---- The native reference ----

// The programs run with no place for the learners' store (no HOME, no
// XDG_STATE_HOME) unless given a new one of their own: nothing of a test is
// ever left in the home folder. The one line that says there is no store
// on standard error is dropped.
const storeless = Object.fromEntries(Object.entries(process.env)
  .filter(([name]) => name !== 'HOME' && name !== 'XDG_STATE_HOME'));

function runProgram(program, args, input, env = storeless) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'ignore'], env });
    const out = [];
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.on('error', reject);
    child.on('close', (code) => resolve({ code, stdout: Buffer.concat(out) }));
    // A program that does not read all its input (or none) closes the pipe
    // early; its status says whether it went well.
    child.stdin.on('error', () => {});
    child.stdin.end(input);
  });
}

export async function referenceGlyphs() {
  const { code, stdout } = await runProgram(referenceProgram, ['--glyphs'], '');
  if (code !== 0) throw new Error(`${referenceProgram} --glyphs failed`);
  return JSON.parse(stdout.toString('utf8'));
}

// One reference result per line given; `args` ['--try'] for the try flow.
export async function reference(lines, args = []) {
  const { code, stdout } = await runProgram(referenceProgram, args, lines.map((l) => `${l}\n`).join(''));
  if (code !== 0) throw new Error(`${referenceProgram} failed with status ${code}`);
  return stdout.toString('utf8').trimEnd().split('\n').map((line) => JSON.parse(line));
}

// The transcript of the program itself, run headless on piped input.
export async function headlessTranscript(input, args = []) {
  const { code, stdout } = await runProgram('setsid', ['-w', headlessProgram, ...args], input);
  return { code, transcript: stdout.toString('utf8') };
}

// The program's transcripts of practice runs one after another as
// `--practice --seed S --learner you`, all with one new learners' store of
// their own (a new XDG_STATE_HOME, removed after them): runs = [[seed,
// input], ...]. The first is what the page does on a browser that keeps
// nothing yet.
export async function learnerPractice(runs) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-learner-'));
  const env = { ...storeless, XDG_STATE_HOME: state };
  try {
    const transcripts = [];
    for (const [seed, input] of runs) {
      const { stdout } = await runProgram('setsid',
        ['-w', headlessProgram, '--practice', '--seed', String(seed), '--learner', 'you'], input, env);
      transcripts.push(stdout.toString('utf8'));
    }
    return transcripts;
  } finally {
    fs.rmSync(state, { recursive: true, force: true });
  }
}

// ---- Small helpers ----

// Runs one job at a time: `lock.run(job)`.
export function makeLock() {
  let tail = Promise.resolve();
  return {
    run(job) {
      const result = tail.then(job);
      tail = result.catch(() => {});
      return result;
    },
  };
}

// A pool of pages spread over a few browsers.
export async function pagePool(url, browsers, pagesEach) {
  const launched = [];
  const free = [];
  const waiters = [];
  for (let b = 0; b < browsers; b++) {
    const handle = await launchBrowser();
    handle.clipboard = makeLock();
    launched.push(handle);
    for (let p = 0; p < pagesEach; p++) {
      const tab = await openPage(handle.browser, url);
      tab.owner = handle;
      free.push(tab);
    }
  }
  return {
    url,
    async acquire() {
      if (free.length > 0) return free.pop();
      return new Promise((resolve) => waiters.push(resolve));
    },
    release(tab) {
      tab.errors.length = 0;
      if (waiters.length > 0) waiters.shift()(tab);
      else free.push(tab);
    },
    async close() {
      await Promise.all(launched.map((h) => h.close()));
    },
  };
}

// Deletes what the page's origin keeps in IndexedDB (the page's open
// connection is closed): the page's next practice is a new learner's.
export function forgetStore(tab, url) {
  return tab.client.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
}

// Runs `job` on a page from the pool, on a store that keeps nothing yet;
// the job fails if the page logged any console error meanwhile (a script
// error, or a violation of the page's content security policy). `reset`
// puts the page back as the next job expects it before it returns to the
// pool.
export async function withPooledPage(pool, job, reset = async () => {}) {
  const tab = await pool.acquire();
  try {
    await forgetStore(tab, pool.url);
    const result = await job(tab);
    assert.deepEqual(tab.errors, [], 'no console errors');
    return result;
  } finally {
    await reset(tab);
    pool.release(tab);
  }
}

// A test file's server and pool of pages, started before its tests and
// closed after them: `server.url` is the page's address once they start,
// `withPage(job)` runs a job on a pooled page (withPooledPage, with
// `reset`).
export function pooledPages(browsers, pagesEach, reset) {
  const server = { url: null };
  let served;
  let pool;
  before(async () => {
    served = await serve();
    server.url = served.url;
    pool = await pagePool(served.url, browsers, pagesEach);
  });
  after(async () => {
    await pool?.close();
    await served?.close();
  });
  return { server, withPage: (job) => withPooledPage(pool, job, reset) };
}

// ---- Print ----

// The text of each text block of a PDF as Chromium writes it: compressed
// content streams that show glyph numbers, and ToUnicode maps from glyph
// numbers to characters.
export function pdfTextBlocks(pdf) {
  const streams = [];
  const raw = pdf.toString('latin1');
  for (const m of raw.matchAll(/stream\r?\n/g)) {
    const start = m.index + m[0].length;
    const end = raw.indexOf('endstream', start);
    try {
      streams.push(zlib.inflateSync(pdf.subarray(start, end)).toString('latin1'));
    } catch { /* not a compressed stream */ }
  }
  const glyphs = new Map();
  const hex = (h) => parseInt(h, 16);
  for (const text of streams.filter((t) => t.includes('begincmap'))) {
    for (const [, block] of text.matchAll(/beginbfchar([\s\S]*?)endbfchar/g)) {
      for (const [, from, to] of block.matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
        glyphs.set(hex(from), Buffer.from(to, 'hex').swap16().toString('utf16le'));
      }
    }
    for (const [, block] of text.matchAll(/beginbfrange([\s\S]*?)endbfrange/g)) {
      for (const [, lo, hi, to] of block.matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
        for (let g = hex(lo); g <= hex(hi); g++) glyphs.set(g, String.fromCodePoint(hex(to) + g - hex(lo)));
      }
    }
  }
  const blocks = [];
  for (const text of streams.filter((t) => !t.includes('begincmap'))) {
    for (const [, block] of text.matchAll(/\bBT\b([\s\S]*?)\bET\b/g)) {
      let line = '';
      for (const [, codes] of block.matchAll(/<([0-9A-Fa-f]+)>/g)) {
        for (let i = 0; i < codes.length; i += 4) line += glyphs.get(hex(codes.slice(i, i + 4))) ?? '\ufffd';
      }
      blocks.push(line);
    }
  }
  return blocks;
}

// axe's violations in the page as it is now, one line each ("rule: where").
// The page's own content security policy would refuse axe's script; the
// debugger's evaluation is not bound by it.
const axeSource = fs.readFileSync(path.join(root, 'tests', 'web', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
export async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}
