// The web page's budgets, measured (never asserted by a test):
//   - the size of the page's files, plain and gzip -9;
//   - the time from navigation to the first prompt on screen, in headless
//     Chromium, over fresh loads without the browser cache;
//   - the time from a key's event to its echo on the screen, and whether
//     the echo is there before the next animation frame.
// Each time is also given against a peer measured the same way in the same
// run: a static page that holds the same first rows as plain HTML, and a
// page whose few lines of script echo each key into a row.
//
//   node tests/web/measure.mjs [loads] [keys]     (scripts/measure-web)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, openPage, pageDir, serve, waitForState } from './harness.mjs';

const loads = Number(process.argv[2] || 30);
const keyCount = Number(process.argv[3] || 60);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const ms = (x) => `${x.toFixed(1)} ms`;

// ---- Sizes ----

const files = fs.readdirSync(pageDir).filter((f) => fs.statSync(path.join(pageDir, f)).isFile()).sort();
let plain = 0;
let gzipped = 0;
console.log('files of the page:');
for (const name of files) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  plain += bytes.length;
  gzipped += gz;
  console.log(`  ${name.padEnd(20)} ${String(bytes.length).padStart(7)} bytes  gzip ${String(gz).padStart(6)}`);
}
console.log(`  ${'total'.padEnd(20)} ${String(plain).padStart(7)} bytes  gzip ${String(gzipped).padStart(6)}` +
  `  (${(plain / 1024).toFixed(1)} KiB, gzip ${(gzipped / 1024).toFixed(1)} KiB)`);

// ---- Timings ----

// Installed before the page's own scripts: notes when the first prompt is
// on screen, and for each key the event's time, the echo's time and the
// time the next animation frame's callbacks run (after which it paints).
function instrument() {
  // The prompt is on screen at the first frame after it enters the
  // document: frame callbacks run just before the browser paints.
  window.__measure = { inserted: null, prompt: null, keys: [] };
  const promptSeen = () => {
    const screen = document.getElementById('screen');
    if (window.__measure.inserted === null && screen && screen.textContent.includes('Enter a:')) {
      window.__measure.inserted = performance.now();
      requestAnimationFrame(() => { window.__measure.prompt = performance.now(); });
    }
  };
  new MutationObserver(promptSeen).observe(document, { childList: true, subtree: true, characterData: true });
  document.addEventListener('keydown', (e) => {
    const entry = { event: e.timeStamp, echo: null, frame: null };
    window.__measure.keys.push(entry);
    const screen = document.getElementById('screen');
    const before = screen.textContent;
    const watch = new MutationObserver(() => {
      if (entry.echo === null && screen.textContent !== before) {
        entry.echo = performance.now();
        watch.disconnect();
      }
    });
    watch.observe(screen, { childList: true, subtree: true, characterData: true });
    requestAnimationFrame(() => { entry.frame = performance.now(); });
  }, true);
}

// The peers: the same first rows as static text, with a key echo of a few
// lines of script.
const peerDir = fs.mkdtempSync(path.join(os.tmpdir(), 'cs-web-peer-'));
fs.writeFileSync(path.join(peerDir, 'index.html'), `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>peer</title><link rel="icon" href="data:,"></head>
<body style="background:#000;color:#aaa"><div id="screen" style="font-family:monospace;white-space:pre">
<div>Complete the square</div><div>f(x)=ax\u00b2 + bx + c</div><div id="row">Enter a:  </div></div>
<textarea id="keys" autofocus style="opacity:0"></textarea>
<script>
const row = document.getElementById('row');
document.getElementById('keys').addEventListener('keydown', (e) => {
  e.preventDefault();
  if (e.key === 'Backspace') row.textContent = row.textContent.slice(0, -1);
  else if (e.key.length === 1) row.textContent += e.key;
});
document.body.dataset.run = 'waiting';
</script></body></html>`);

const server = await serve();
const peerServer = await serve(peerDir);
const { browser, close } = await launchBrowser();
const tab = await openPage(browser, server.url);
const { page } = tab;
await page.setCacheEnabled(false);
// A fresh load: the page's service worker (registered at the first load)
// does not answer for the network either.
await page.setBypassServiceWorker(true);
await page.setViewport({ width: 1024, height: 768 });
await page.evaluateOnNewDocument(instrument);

async function firstPrompt(url) {
  await page.goto(url);
  await waitForState(page, 'waiting');
  await page.waitForFunction(() => window.__measure.prompt !== null, { polling: 'raf' });
  // The paint entry is queued after the frame that shows the rows: wait
  // for it (a fast machine can ask before it is there), at most a second.
  return page.evaluate(() => new Promise((resolve) => {
    const done = (paint) => resolve({ frame: window.__measure.prompt,
                                      inserted: window.__measure.inserted, paint });
    const observer = new PerformanceObserver((list) => {
      const entry = list.getEntriesByName('first-contentful-paint')[0];
      if (entry) {
        observer.disconnect();
        done(entry.startTime);
      }
    });
    observer.observe({ type: 'paint', buffered: true });
    setTimeout(() => {
      observer.disconnect();
      done(null);
    }, 1000);
  }));
}

// The page and its peer in alternating loads, so that a change in the
// machine's load falls on both.
async function firstPrompts(url, peerUrl) {
  const ours = [];
  const peer = [];
  for (let i = 0; i < loads; i++) {
    ours.push(await firstPrompt(url));
    peer.push(await firstPrompt(peerUrl));
  }
  return [ours, peer];
}

// Keys one at a time, each after the previous one's echo: digits, and a
// Backspace now and then.
async function echoTimes(url) {
  await page.goto(url);
  await waitForState(page, 'waiting');
  const echoes = [];
  let beforeFrame = 0;
  for (let i = 0; i < keyCount; i++) {
    if (i % 40 === 35) {
      await page.keyboard.press('Enter');  // keep the line short
      await waitForState(page, 'waiting');
    }
    await page.keyboard.press(i % 5 === 4 ? 'Backspace' : String(i % 10));
    await waitForState(page, 'waiting');
    await page.waitForFunction(() => {
      const keys = window.__measure.keys;
      return keys.length > 0 && keys[keys.length - 1].frame !== null;
    }, { polling: 50 });
    const entry = await page.evaluate(() => window.__measure.keys[window.__measure.keys.length - 1]);
    if (entry.echo === null) {
      console.log('no echo seen for key', i);
      continue;
    }
    echoes.push(entry.echo - entry.event);
    if (entry.echo <= entry.frame) beforeFrame++;
  }
  return { echoes, beforeFrame };
}

const [ourLoads, peerLoads] = await firstPrompts(server.url, peerServer.url);
const promptTimes = ourLoads.map((l) => l.frame);
const peerPromptTimes = peerLoads.map((l) => l.frame);
const insertTimes = ourLoads.map((l) => l.inserted);
const peerInsertTimes = peerLoads.map((l) => l.inserted);
const peerPaints = peerLoads.map((l) => l.paint).filter((t) => t !== null);
const { echoes, beforeFrame } = await echoTimes(server.url);
const peerEcho = await echoTimes(peerServer.url);

await close();
await server.close();
await peerServer.close();
fs.rmSync(peerDir, { recursive: true, force: true });

const ratio = (ours, peer) => `${(median(ours) / median(peer)).toFixed(2)}×`;

console.log(`first prompt after navigation (${loads} loads, no cache): median ${ms(median(promptTimes))}, ` +
  `90th percentile ${ms(percentile(promptTimes, 90))}, max ${ms(Math.max(...promptTimes))}; ` +
  `static-text peer: median ${ms(median(peerPromptTimes))} (ratio ${ratio(promptTimes, peerPromptTimes)}); ` +
  (peerPaints.length === 0 ? 'the peer\'s first contentful paint: not reported by the browser' :
    `the peer's first contentful paint (${peerPaints.length} of ${loads} loads): ` +
    `median ${ms(median(peerPaints))} (ratio ${ratio(promptTimes, peerPaints)})`));
console.log(`  the prompt entering the document: median ${ms(median(insertTimes))}; ` +
  `the peer's rows: median ${ms(median(peerInsertTimes))} (ratio ${ratio(insertTimes, peerInsertTimes)})`);
console.log(`key to echo (${echoes.length} keys): median ${ms(median(echoes))}, ` +
  `90th percentile ${ms(percentile(echoes, 90))}, max ${ms(Math.max(...echoes))}; ` +
  `${beforeFrame} of ${echoes.length} echoed before the next animation frame; ` +
  `script-echo peer: median ${ms(median(peerEcho.echoes))} (ratio ${ratio(echoes, peerEcho.echoes)}), ` +
  `${peerEcho.beforeFrame} of ${peerEcho.echoes.length} before the next frame`);
