// Loading the tutor: the module's two scripts (its bytes, compiled as soon
// as their script has run, and emscripten's glue), then the module
// instantiated with the page's side of it, or a plain message where it
// cannot run. From the glue's script to the run's first prompt each step
// follows the one before in promise callbacks, with no task of its own to
// wait for.
import { page } from './module_link.mjs';
import { showFailure } from './notice.mjs';
import { startRuns } from './runs.mjs';
import { enableWorksheet } from './worksheet.mjs';

function cannotRun(message) {
  showFailure(message);
  document.getElementById('new-problem').disabled = true;
  document.body.dataset.run = 'failed';
}

// The module's scripts have both run, or the document's end, which comes
// after both (also after one that could not be loaded), has come.
function moduleScripts() {
  return new Promise((resolve) => {
    const check = () => {
      if (window.tutorWasm !== undefined && typeof window.createTutor === 'function') resolve();
    };
    for (const id of ['tutor-wasm', 'tutor-glue']) {
      document.getElementById(id).addEventListener('load', check);
    }
    document.addEventListener('DOMContentLoaded', resolve);
    check();
  });
}

export async function boot() {
  await moduleScripts();
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    cannotRun('This page needs WebAssembly, which this browser does not have or has turned off.');
    return;
  }
  const unloaded = 'The tutor could not be loaded. Reload the page to try again.';
  if (typeof window.createTutor !== 'function' || !(window.tutorWasm instanceof Promise)) {
    cannotRun(unloaded);
    return;
  }
  // The glue instantiates the module that tutor-wasm.js has been compiling
  // meanwhile; it would never settle on a failure, so a failure answers
  // here.
  let failed;
  const failure = new Promise((resolve, reject) => { failed = reject; });
  let tutor;
  try {
    tutor = await Promise.race([failure, window.createTutor({
      page,
      // Instantiated at once, in this callback.
      instantiateWasm(imports, receive) {
        window.tutorWasm.then((compiled) => receive(new WebAssembly.Instance(compiled, imports)))
          .catch(failed);
        return {};
      },
    })]);
  } catch {
    cannotRun(unloaded);
    return;
  }
  startRuns(tutor);
  enableWorksheet(tutor);
}
