// One worker of make_ephemeris.js: fits the segments it is given of one body
// to its theory and measures each fit between the nodes.
import { parentPort } from 'node:worker_threads';
import { Nodes, Fit, Evaluate } from './chebyshev.js';
import { LoadVsop87, LoadElp, Vsop87Position, ElpPosition, kEarthMoonMassRatio } from './series.js';

const loaded = new Map();
async function Theory(name) {
  if (loaded.has(name)) return loaded.get(name);
  let f;
  if (name === 'moon') {
    const elp = await LoadElp();
    f = (jd) => ElpPosition(elp, jd);
  } else if (name === 'emb') {
    const elp = await LoadElp();
    const earth = await LoadVsop87('earth');
    f = (jd) => {
      const e = Vsop87Position(earth, jd), m = ElpPosition(elp, jd);
      return e.map((v, i) => v + m[i] / (1 + kEarthMoonMassRatio));
    };
  } else {
    const series = await LoadVsop87(name);
    f = (jd) => Vsop87Position(series, jd);
  }
  loaded.set(name, f);
  return f;
}

// Fractions of a segment where the fit is checked against the theory.
const kChecks = [-0.93, -0.41, 0.27, 0.81];

parentPort.on('message', async ({ name, first_jd, days, n, from, to, check_every }) => {
  const f = await Theory(name);
  const nodes = Nodes(n);
  const out = new Float64Array((to - from) * 3 * n);
  let largest = 0;
  for (let s = from; s < to; ++s) {
    const mid = first_jd + (s + 0.5) * days, half = days / 2;
    const values = [new Float64Array(n), new Float64Array(n), new Float64Array(n)];
    for (let k = 0; k < n; ++k) {
      const p = f(mid + half * nodes[k]);
      for (let i = 0; i < 3; ++i) values[i][k] = p[i];
    }
    const base = (s - from) * 3 * n;
    for (let i = 0; i < 3; ++i) out.set(Fit(values[i]), base + i * n);
    if (s % check_every === 0) {
      for (const x of kChecks) {
        const p = f(mid + half * x);
        let d2 = 0;
        for (let i = 0; i < 3; ++i) d2 += (Evaluate(out, base + i * n, n, x) - p[i]) ** 2;
        largest = Math.max(largest, Math.sqrt(d2));
      }
    }
  }
  parentPort.postMessage({ out, largest }, [out.buffer]);
});
