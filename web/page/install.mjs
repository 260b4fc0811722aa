// Installable and offline after one visit, where the page is served (a
// file has neither): the manifest, and the service worker (sw.js) that
// keeps the page's files of this build.
import { scriptURL } from './trusted.mjs';

// The page's files are named with their build (index.html's "?v=…"); the
// manifest is named as the page's own script is.
function ofThisBuild(name) {
  return name + new URL(document.getElementById('page-script').src).search;
}

export function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = ofThisBuild('manifest.webmanifest');
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  const url = scriptURL('sw.js');
  window.addEventListener('load', () => {
    navigator.serviceWorker.register(url).catch(() => {});
  });
}
