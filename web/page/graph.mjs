// The graph panel's picture: the parabola as SVG over a grid with ticks,
// its vertex, axis, real roots and y-intercept marked and labelled in the
// exact view's words, and a title and a description that say the same.
// The marked points take focus and taps, and a line below the picture
// says the point's name. It draws from the plain numbers of the run's
// result and shows its display strings as they are.
import { element } from './dom.mjs';

const svgNS = 'http://www.w3.org/2000/svg';

function svgElement(name, attributes, text) {
  const el = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
  if (text !== undefined) el.textContent = text;
  return el;
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
function tickStep(span, count) {
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  return [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
}

function tickText(v) {
  return String(Number(v.toPrecision(12)));
}

// Label font size in the picture's units; the picture is drawn as wide as
// the room it is given, so one unit is about one CSS pixel.
const fontSize = 13;

// Rectangles that must not meet: labels, the curve's samples, the marks.
function overlaps(r, s) {
  return r.x < s.x + s.w && s.x < r.x + r.w && r.y < s.y + s.h && s.y < r.y + r.h;
}

// The picture `W` units wide; its marked points say their names in `said`.
// The picture's width in its own units: the room, between 200 and 480,
// down to a multiple of 8, so that its height (5/8 of it) is whole and a
// redraw at another width keeps the box's shape (style.css).
function pictureWidth(room) {
  return 8 * Math.floor(Math.min(480, Math.max(200, room)) / 8);
}

function picture(e, id, W, said) {
  const { a, vertex: [vx, vy], roots } = e.graph;
  const c = e.graph.c;
  const up = e.opens === 'upward';
  const reach = vy === 0 ? 1 / Math.sqrt(Math.abs(a)) : Math.sqrt(Math.abs(vy / a));
  let x0 = vx - 1.6 * reach;
  let x1 = vx + 1.6 * reach;
  if (Math.abs(vx) <= 8 * reach) {
    x0 = Math.min(x0, -0.3 * reach);
    x1 = Math.max(x1, 0.3 * reach);
  }
  const f = (x) => a * (x - vx) * (x - vx) + vy;
  const H = (W * 5) / 8;
  let y0 = Math.min(0, vy, f(x0), f(x1));
  let y1 = Math.max(0, vy, f(x0), f(x1));
  // A margin of 15%, and beyond the vertex room for two lines of labels.
  const pad = (y1 - y0) * 0.15;
  const room2 = 2.4 * fontSize;
  const beyond = Math.max(pad, (room2 * (y1 - y0 + pad)) / (H - room2));
  y0 -= up ? beyond : pad;
  y1 += up ? pad : beyond;
  if (![a, c, vx, vy, x0, x1, y0, y1, ...roots].every(Number.isFinite) || !(x1 > x0) || !(y1 > y0)) return null;
  const px = (x) => ((x - x0) / (x1 - x0)) * W;
  const py = (y) => H - ((y - y0) / (y1 - y0)) * H;

  const rootTexts = e.roots;
  const rootsSaid = rootTexts.length === 0 ? 'no real roots'
    : rootTexts.length === 1 ? `one real root, x = ${rootTexts[0]}`
      : `real roots x = ${rootTexts[0]} and x = ${rootTexts[1]}`;
  const svg = svgElement('svg', { viewBox: `0 0 ${W} ${H}`, role: 'group', 'aria-labelledby': `${id}-title ${id}-desc` });
  svg.appendChild(svgElement('title', { id: `${id}-title` }, `Graph of ${e.square}`));
  svg.appendChild(svgElement('desc', { id: `${id}-desc` },
    `A parabola opening ${e.opens}, with vertex ${e.vertex}, axis ${e.axis}, y-intercept ${e.intercept}, and ${rootsSaid}.`));

  // The grid, one line per tick.
  const xStep = tickStep(x1 - x0, W / 45);
  const yStep = tickStep(y1 - y0, H / 35);
  const xTicks = [];
  const yTicks = [];
  for (let t = Math.ceil(x0 / xStep) * xStep; t <= x1; t += xStep) xTicks.push(t);
  for (let t = Math.ceil(y0 / yStep) * yStep; t <= y1; t += yStep) yTicks.push(t);
  const grid = svgElement('g', { class: 'graph-grid', stroke: 'currentColor', 'stroke-width': 1, 'aria-hidden': 'true' });
  for (const t of xTicks) grid.appendChild(svgElement('line', { x1: px(t), x2: px(t), y1: 0, y2: H }));
  for (const t of yTicks) grid.appendChild(svgElement('line', { x1: 0, x2: W, y1: py(t), y2: py(t) }));
  svg.appendChild(grid);

  const ink = { stroke: 'currentColor', fill: 'none', 'stroke-width': 1 };
  const yAxis = x0 <= 0 && 0 <= x1 ? px(0) : null;
  svg.appendChild(svgElement('line', { ...ink, x1: 0, x2: W, y1: py(0), y2: py(0) }));
  if (yAxis !== null) svg.appendChild(svgElement('line', { ...ink, x1: yAxis, x2: yAxis, y1: 0, y2: H }));
  svg.appendChild(svgElement('line', { ...ink, x1: px(vx), x2: px(vx), y1: 0, y2: H, 'stroke-dasharray': '6 4' }));

  // The curve, and its samples a label keeps clear of.
  const taken = [];
  const points = [];
  let last = null;
  for (let i = 0; i <= 120; i++) {
    const x = x0 + ((x1 - x0) * i) / 120;
    const p = [px(x), py(f(x))];
    points.push(`${p[0].toFixed(1)},${p[1].toFixed(1)}`);
    if (last) {
      const n = Math.ceil(Math.hypot(p[0] - last[0], p[1] - last[1]) / 2);
      for (let j = 1; j <= n; j++) {
        const sx = last[0] + ((p[0] - last[0]) * j) / n;
        const sy = last[1] + ((p[1] - last[1]) * j) / n;
        if (sy > -4 && sy < H + 4) taken.push({ x: sx - 3, y: sy - 3, w: 6, h: 6 });
      }
    }
    last = p;
  }
  svg.appendChild(svgElement('polyline', { ...ink, points: points.join(' '), 'stroke-width': 2.5 }));
  // The axis of symmetry is kept clear too.
  taken.push({ x: px(vx) - 2, y: 0, w: 4, h: H });

  // A label at the first of its places that stays in the picture and
  // meets nothing drawn or labelled before it; left out where none does.
  const labels = svgElement('g', { fill: 'currentColor', 'font-size': fontSize, 'aria-hidden': 'true' });
  const place = (words, mark, spots) => {
    const w = words.length * fontSize * 0.62 + 2;
    const h = fontSize * 1.2;
    for (const [left, top] of spots(w, h)) {
      const r = { x: left, y: top, w, h };
      if (left < 2 || top < 2 || left + w > W - 2 || top + h > H - 2) continue;
      if (taken.some((s) => overlaps(r, s))) continue;
      taken.push(r);
      labels.appendChild(svgElement('text', { x: (left + 1).toFixed(1), y: (top + fontSize * 0.95).toFixed(1), 'data-mark': mark }, words));
      return;
    }
  };
  // Places around a point, nearest first.
  const around = (x, y) => (w, h) => {
    const spots = [];
    for (const d of [6, 14, 26, 42, 62, 90]) {
      spots.push([x + d, y - d - h], [x - d - w, y - d - h], [x + d, y + d], [x - d - w, y + d],
        [x - w / 2, y - d - h], [x - w / 2, y + d], [x + d, y - h / 2], [x - d - w, y - h / 2]);
    }
    return spots;
  };

  // The marked points: focusable, named, and said below the picture when
  // focused or tapped.
  const marks = [];
  const mark = (x, y, kind, name) => {
    const dot = svgElement('circle', {
      cx: x.toFixed(1), cy: y.toFixed(1), r: 4, fill: 'currentColor', 'data-mark': kind, class: 'graph-point',
      tabindex: 0, role: 'button', 'aria-label': name,
    });
    const tell = () => { said.textContent = name; };
    dot.addEventListener('focus', tell);
    dot.addEventListener('click', tell);
    dot.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        tell();
      }
    });
    marks.push(dot);
    taken.push({ x: x - 6, y: y - 6, w: 12, h: 12 });
  };
  mark(px(vx), py(vy), 'vertex', `vertex ${e.vertex}`);
  roots.forEach((root, i) => mark(px(root), py(0), 'root', `root x = ${rootTexts[i]}`));
  const showIntercept = yAxis !== null && y0 <= c && c <= y1 && !(vx === 0) && !roots.includes(0);
  if (showIntercept) mark(yAxis, py(c), 'intercept', `y-intercept ${e.intercept}`);

  // The points' labels first, then the axis's name at its end away from
  // the vertex, then the ticks' numbers where there is room: beside the
  // axes, else at the picture's bottom or left edge. The y-intercept's label
  // is its point alone, named in full to a screen reader.
  place(`vertex ${e.vertex}`, 'vertex', around(px(vx), py(vy)));
  roots.forEach((root, i) => place(`x = ${rootTexts[i]}`, 'root', around(px(root), py(0))));
  if (showIntercept) place(e.intercept, 'intercept', around(yAxis, py(c)));
  const end = up ? 2 : H - 2 - fontSize * 1.2;
  place(e.axis, 'axis', (w) => [6, 14, 40, 80].flatMap((d) => [[px(vx) + d, end], [px(vx) - d - w, end]]));
  const xLine = py(0);
  for (const t of xTicks) {
    if (Math.abs(t) < xStep / 2) continue;
    const words = tickText(t);
    place(words, 'tick', (w, h) => [[px(t) - w / 2, xLine + 3], [px(t) - w / 2, xLine - 3 - h],
      [px(t) - w / 2, H - 2 - h]]);
  }
  const yLine = yAxis ?? 0;
  for (const t of yTicks) {
    if (Math.abs(t) < yStep / 2) continue;
    const words = tickText(t);
    place(words, 'tick', (w, h) => [[yLine - 4 - w, py(t) - h / 2], [yLine + 4, py(t) - h / 2],
      [2, py(t) - h / 2]]);
  }
  svg.append(labels, ...marks);
  return svg;
}

// Each picture on the page is drawn again, at most once a frame, when the
// room it has changes, so that its labels keep their size and places.
const redraws = new WeakMap();
const pending = new Set();
const resized = new ResizeObserver((entries) => {
  for (const { target } of entries) {
    if (!target.isConnected) resized.unobserve(target);
    else pending.add(target);
  }
  if (pending.size > 0) requestAnimationFrame(redrawPending);
});

function redrawPending() {
  for (const box of pending) redraws.get(box)?.();
  pending.clear();
}

// The parabola scaled to the problem: the vertex in the middle, the real
// roots (or, without roots, the points where the curve has moved as far
// again as the vertex is from the x axis) at 5/8 of the way to each side,
// widened to the y axis unless it is far, and the x axis in view. `room`
// is the width in CSS pixels it will be shown at until it is laid out;
// from then on it is drawn at the width it has. Null where the numbers are
// too large to draw. `id` names its title and description.
export function graph(e, id = 'graph', room = 480) {
  const said = element('p', 'graph-said', 'Tap or focus a marked point to read it.');
  said.setAttribute('aria-live', 'polite');
  let width = pictureWidth(room);
  let svg = picture(e, id, width, said);
  if (!svg) return null;
  const box = element('div', 'graph');
  box.append(svg, said);
  redraws.set(box, () => {
    const shown = box.clientWidth;
    if (shown === 0 || pictureWidth(shown) === width) return;
    width = pictureWidth(shown);
    const focused = [...svg.querySelectorAll('.graph-point')].indexOf(document.activeElement);
    const next = picture(e, id, width, said);
    svg.replaceWith(next);
    svg = next;
    if (focused >= 0) svg.querySelectorAll('.graph-point')[focused].focus({ preventScroll: true });
  });
  resized.observe(box);
  return box;
}
