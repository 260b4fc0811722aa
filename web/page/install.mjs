// Installable and offline after one visit, where the page is served (a
// file has neither): the manifest, and the service worker (sw.js) that
// keeps the page's files of this build.
import { ofThisBuild, scriptURL } from './trusted.mjs';

export function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  // The manifest is named with the build, as the page's own script is.
  manifest.href = ofThisBuild('manifest.webmanifest');
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  const url = scriptURL('sw.js');
  window.addEventListener('load', () => {
    navigator.serviceWorker.register(url).catch(() => {});
  });
}
