// Installable and offline after one visit, where the page is served (a
// file has neither): the manifest, and the service worker (sw.js) that
// keeps the page's files of this build.

// The page's files are named with their build (index.html's "?v=…"); the
// manifest is named as the page's own script is.
function ofThisBuild(name) {
  return name + new URL(document.getElementById('page-script').src).search;
}

// The one script URL this page hands to the browser (its service worker),
// under the Trusted Types rule of its content security policy.
function workerURL() {
  if (!window.trustedTypes) return 'sw.js';
  const policy = window.trustedTypes.createPolicy('tutor-page', {
    createScriptURL(url) {
      if (url !== 'sw.js') throw new TypeError(`not a script of this page: ${url}`);
      return url;
    },
  });
  return policy.createScriptURL('sw.js');
}

export function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = ofThisBuild('manifest.webmanifest');
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  const url = workerURL();
  window.addEventListener('load', () => {
    navigator.serviceWorker.register(url).catch(() => {});
  });
}
