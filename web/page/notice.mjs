// The line over the screen: "Loading…" until the first prompt, or why the
// tutor cannot run here.
const notice = document.getElementById('notice');

export function showLoading() { notice.dataset.kind = 'loading'; }

export function loaded() {
  if (notice.dataset.kind === 'loading') notice.hidden = true;
}

export function showFailure(message) {
  notice.dataset.kind = 'failed';
  notice.textContent = message;
  notice.hidden = false;
}
