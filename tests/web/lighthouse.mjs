// Lighthouse's scores of the page (npm `lighthouse` against Debian's
// chromium), on its mobile and its desktop settings, the page served from
// loopback with gzip as a static host serves it. The figures go into the
// README; no test asserts them.
//   node tests/web/lighthouse.mjs      (scripts/measure-web runs it)
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import { chromiumPath, serve } from './harness.mjs';

const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const server = await serve(undefined, 0, { gzip: true });
const chromeFlags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
// The sandbox cannot run as root; anyone else keeps it.
if (process.getuid?.() === 0) chromeFlags.push('--no-sandbox');

async function scores(config) {
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags });
  try {
    const result = await lighthouse(server.url, { port: chrome.port, onlyCategories: categories, output: 'json' },
      config);
    const lhr = result.lhr;
    const figures = Object.fromEntries(categories.map((c) => [c, Math.round(lhr.categories[c].score * 100)]));
    const metric = (id) => lhr.audits[id].displayValue;
    const failed = Object.values(lhr.audits)
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id);
    return { figures, fcp: metric('first-contentful-paint'), lcp: metric('largest-contentful-paint'),
      tbt: metric('total-blocking-time'), cls: metric('cumulative-layout-shift'), failed };
  } finally {
    await chrome.kill();
  }
}

try {
  for (const [name, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const r = await scores(config);
    console.log(`Lighthouse ${name}: ${categories.map((c) => `${c} ${r.figures[c]}`).join(', ')}; ` +
      `FCP ${r.fcp}, LCP ${r.lcp}, TBT ${r.tbt}, CLS ${r.cls}` +
      (r.failed.length ? `; not passed: ${r.failed.join(', ')}` : ''));
  }
} finally {
  await server.close();
}
