// The graph panel's picture: the parabola as SVG with its vertex, axis and
// real roots marked and labelled in the exact view's words, and a title and
// a description that say the same. It draws from the plain numbers of the
// run's result and shows its display strings as they are.
const svgNS = 'http://www.w3.org/2000/svg';

function svgElement(name, attributes, text) {
  const el = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
  if (text !== undefined) el.textContent = text;
  return el;
}

// The parabola in a 480 × 300 picture, scaled to the problem: the vertex in
// the middle, the real roots (or, without roots, the points where the curve
// has moved as far again as the vertex is from the x axis) at 5/8 of the
// way to each side, and the x axis in view. Null where the numbers are too
// large to draw. `id` names its title and description.
export function graph(e, id = 'graph') {
  const { a, vertex: [vx, vy], roots } = e.graph;
  const up = e.opens === 'upward';
  const reach = vy === 0 ? 1 / Math.sqrt(Math.abs(a)) : Math.sqrt(Math.abs(vy / a));
  const x0 = vx - 1.6 * reach;
  const x1 = vx + 1.6 * reach;
  const f = (x) => a * (x - vx) * (x - vx) + vy;
  const edge = f(x1);
  let y0 = Math.min(0, vy, edge);
  let y1 = Math.max(0, vy, edge);
  const pad = (y1 - y0) * 0.15;
  y0 -= pad;
  y1 += pad;
  if (![a, vx, vy, x0, x1, y0, y1, ...roots].every(Number.isFinite) || !(x1 > x0) || !(y1 > y0)) return null;
  const W = 480;
  const H = 300;
  const px = (x) => ((x - x0) / (x1 - x0)) * W;
  const py = (y) => H - ((y - y0) / (y1 - y0)) * H;

  const rootTexts = e.roots;
  const rootsSaid = rootTexts.length === 0 ? 'no real roots'
    : rootTexts.length === 1 ? `one real root, x = ${rootTexts[0]}`
      : `real roots x = ${rootTexts[0]} and x = ${rootTexts[1]}`;
  const svg = svgElement('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', 'aria-labelledby': `${id}-title ${id}-desc` });
  svg.appendChild(svgElement('title', { id: `${id}-title` }, `Graph of ${e.square}`));
  svg.appendChild(svgElement('desc', { id: `${id}-desc` },
    `A parabola opening ${e.opens}, with vertex ${e.vertex}, axis ${e.axis}, and ${rootsSaid}.`));
  const ink = { stroke: 'currentColor', fill: 'none', 'stroke-width': 1 };
  svg.appendChild(svgElement('line', { ...ink, x1: 0, x2: W, y1: py(0), y2: py(0) }));
  if (x0 <= 0 && 0 <= x1) svg.appendChild(svgElement('line', { ...ink, x1: px(0), x2: px(0), y1: 0, y2: H }));
  svg.appendChild(svgElement('line', { ...ink, x1: px(vx), x2: px(vx), y1: 0, y2: H, 'stroke-dasharray': '6 4' }));
  const points = [];
  for (let i = 0; i <= 120; i++) {
    const x = x0 + ((x1 - x0) * i) / 120;
    points.push(`${px(x).toFixed(1)},${py(f(x)).toFixed(1)}`);
  }
  svg.appendChild(svgElement('polyline', { ...ink, points: points.join(' '), 'stroke-width': 2.5 }));
  // A label beside a point (to its left, right or centred on it), kept
  // inside the picture; the width is estimated from its length.
  const text = (x, y, words, mark, side) => {
    const width = words.length * 7.3;
    const left = side === 'left' ? x - 8 - width : side === 'right' ? x + 8 : x - width / 2;
    svg.appendChild(svgElement('text', {
      x: Math.max(2, Math.min(W - 2 - width, left)).toFixed(1), y: Math.max(14, Math.min(H - 6, y)).toFixed(1),
      fill: 'currentColor', 'font-size': 13, 'data-mark': mark,
    }, words));
  };
  const dot = (x, y, mark) => svg.appendChild(svgElement('circle', { cx: x, cy: y, r: 4, fill: 'currentColor', 'data-mark': mark }));
  dot(px(vx), py(vy), 'vertex');
  text(px(vx), py(vy) + (up ? 20 : -10), `vertex ${e.vertex}`, 'vertex', 'middle');
  // The axis's name at its end away from the vertex.
  text(px(vx), up ? 14 : H - 6, e.axis, 'axis', 'right');
  // Roots on the far side of the axis from the vertex, one to each side.
  const rootY = py(0) + (up ? -8 : 20);
  roots.forEach((root, i) => {
    dot(px(root), py(0), 'root');
    const side = roots.length === 1 ? 'right' : i === 0 ? 'left' : 'right';
    text(px(root), rootY, `x = ${rootTexts[i]}`, 'root', side);
  });
  return svg;
}
