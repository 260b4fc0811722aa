// The page around the tutor's WebAssembly module: the screen's rows and the
// rows that scrolled off, the keys, the lines read out to a screen reader,
// the controls, the panels and this visit's problems. The module does all
// the tutor's work; the page only shows what it hands over and passes the
// keys on.
//
// The page's script runs before the first paint (deferred and
// render-blocking), so the screen has its final size from the start; the
// module's two scripts load meanwhile and run after it, and the first run
// starts once both have run.
//
// The state of the page, for anyone watching it (the browser tests), is
// document.body.dataset.run: loading, running, waiting (for a key), ended,
// failed; and data-runs, how many runs have started.
import { boot } from './boot.mjs';
import { offerInstall } from './install.mjs';
import { focusKeys, listenForKeys } from './keys.mjs';
import { showLoading } from './notice.mjs';
import { listenForProgress } from './progress.mjs';
import { chosenFlow } from './flows.mjs';
import { problemFromHash } from './links.mjs';
import { listenForRuns } from './runs.mjs';
import { startRows } from './screen.mjs';
import { available, chooseWidth, fitFont, listenForFold, listenForResizes, measureGlyphs } from './size.mjs';
import { startTheme } from './theme.mjs';

startTheme();
listenForKeys();
listenForResizes();
listenForFold();
listenForRuns();
listenForProgress();

measureGlyphs();
const room = available();
// The first run shows every step from no keys, as the first screen the
// HTML holds: it draws the same rows over them. A run of a link, or of
// another flow that the browser kept from before a reload, starts blank.
startRows(chooseWidth(room), chosenFlow() === 'show' && !problemFromHash(location.hash));
fitFont(room);
showLoading();
document.body.dataset.run = 'loading';
document.getElementById('new-problem').disabled = true;
focusKeys();
boot();
offerInstall();
