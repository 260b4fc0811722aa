// Loading the tutor: the module's two scripts (its bytes, compiled as soon
// as their script has run, and emscripten's glue), after the first paint;
// then the module
// instantiated with the page's side of it, or a plain message where it
// cannot run. From the glue's script to the run's first prompt each step
// follows the one before in promise callbacks, with no task of its own to
// wait for.
import { page } from './module_link.mjs';
import { showFailure } from './notice.mjs';
import { startRuns } from './runs.mjs';
import { pageScriptURL } from './trusted.mjs';
import { enableWorksheet } from './worksheet.mjs';

function cannotRun(message) {
  showFailure(message);
  document.getElementById('new-problem').disabled = true;
  document.body.dataset.run = 'failed';
}

// The module's two scripts, asked for once the first frame is painted
// (a task after the frame's callbacks): the screen the HTML holds shows at
// once, and nothing the module needs competes with the files that first
// frame waits for (deferred scripts would all run before the first paint,
// and preloading the module's 160 KB delayed the first paint on a slow
// network). Resolves once both have run, or one could not be loaded.
function moduleScripts() {
  return new Promise((resolve) => {
    let left = 2;
    const settled = () => {
      if (--left === 0) resolve();
    };
    const add = () => {
      for (const [id, name] of [['tutor-wasm', 'tutor-wasm.js'], ['tutor-glue', 'tutor.js']]) {
        const script = document.createElement('script');
        script.id = id;
        script.async = false;  // in this order
        script.addEventListener('load', settled);
        script.addEventListener('error', settled);
        script.src = pageScriptURL(name);
        document.head.appendChild(script);
      }
    };
    // A page that is not shown paints no frame: its scripts come at once.
    if (document.visibilityState === 'hidden') add();
    else requestAnimationFrame(() => setTimeout(add, 0));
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
  // The first run in a task of its own: the screen already shows its rows
  // (from the HTML), and the module's unpacking, compiling and
  // instantiating are then not one long task with it.
  await new Promise((resolve) => setTimeout(resolve, 0));
  startRuns(tutor);
  enableWorksheet(tutor);
}
