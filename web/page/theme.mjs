// The theme: the system's choice, or the one the toggle last chose, which
// the page keeps where the browser lets it (not from file:// or in a
// private window, where it lasts the visit).
const root = document.documentElement;
const themeButton = document.getElementById('theme');
const themeState = document.getElementById('theme-state');
const lightQuery = window.matchMedia('(prefers-color-scheme: light)');

const stored = {
  get(name) { try { return window.localStorage.getItem(name); } catch { return null; } },
  set(name, value) { try { window.localStorage.setItem(name, value); } catch { /* not kept */ } },
};

function effectiveTheme() {
  return root.dataset.theme || (lightQuery.matches ? 'light' : 'dark');
}

// The toggle says which theme is on: pressed for light, and in its text
// (which a screen reader has from the pressed state).
function showTheme() {
  const light = effectiveTheme() === 'light';
  themeButton.setAttribute('aria-pressed', String(light));
  themeState.textContent = light ? ': on' : ': off';
}

export function startTheme() {
  const savedTheme = stored.get('theme');
  if (savedTheme === 'light' || savedTheme === 'dark') root.dataset.theme = savedTheme;
  showTheme();
  lightQuery.addEventListener('change', showTheme);
  themeButton.addEventListener('click', () => {
    const next = effectiveTheme() === 'light' ? 'dark' : 'light';
    root.dataset.theme = next;
    stored.set('theme', next);
    showTheme();
  });
}
