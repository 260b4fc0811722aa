// The picture of the page for the README: a desktop-sized window after
// typing 2, 4 and 1, as the terminal picture shows.
//   node tests/web/screenshot.mjs [out.png]     (scripts/web-screenshot)
import path from 'node:path';

import { launchBrowser, openPage, root, serve, typeKeys, waitForState } from './harness.mjs';

const out = path.resolve(process.argv[2] || path.join(root, 'doc', 'web-screenshot.png'));
const server = await serve();
const { browser, close } = await launchBrowser();
const tab = await openPage(browser, server.url);
await tab.page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
// The dark theme; the cursor blinks, and the picture shows it on.
await tab.page.emulateMediaFeatures([
  { name: 'prefers-color-scheme', value: 'dark' }, { name: 'prefers-reduced-motion', value: 'reduce' }]);
await tab.page.goto(server.url);
await waitForState(tab.page, 'waiting');
await typeKeys(tab, ['2\n4\n1\n']);
await waitForState(tab.page, 'ended');
await tab.page.screenshot({ path: out });
await close();
await server.close();
console.log(`web-screenshot: ${out}`);
