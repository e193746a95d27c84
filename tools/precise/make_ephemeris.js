// Makes data/precise.dat: the precise ephemeris as Chebyshev segments, the
// way JPL stores its ephemerides, fitted to
//   - the Moon: ELP/MPP02 (DE405 fit), geocentric;
//   - the Earth-Moon barycentre: VSOP87B's Earth plus the ELP/MPP02 Moon
//     divided by 1 + the Earth/Moon mass ratio (the Earth is the barycentre
//     less that share of the Moon again, so both use one Moon);
//   - Mercury to Neptune: VSOP87B, heliocentric;
//   - Pluto and Chiron: the Swiss Ephemeris's JPL-based files (Debian's
//     swe-standard-data) through tools/accuracy/swiss_reference, heliocentric;
// every one rectangular, ecliptic and equinox J2000, AU, TDB.
//
//   node make_ephemeris.js [--out FILE] [--from JD --to JD] [--swiss PATH]
//
// The file (little-endian):
//   "RADIXEPH", u32 version 1, u32 body count, then per body
//   u32 body, u32 coefficients per coordinate N, u32 segments, u32 0,
//   f64 first Julian day (TDB), f64 segment length in days, u64 offset of its
//   coefficients from the start of the file; then per body and segment the
//   N coefficients of x, of y and of z (c_0 halved), f64.
// It prints each body's largest fit error, checked between the nodes.

import { Worker } from 'node:worker_threads';
import { spawn } from 'node:child_process';
import { writeFileSync, renameSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Nodes, Fit, Evaluate } from './chebyshev.js';
import { kKilometresPerAu } from './series.js';

const here = dirname(fileURLToPath(import.meta.url));
function Option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const out_path = resolve(Option('--out', join(here, '..', '..', 'data', 'precise.dat')));
// 1799 September 27 to 2400 April 5: the years 1800 to 2399 with room for
// the light time and TT - UT at both ends.
const first_jd = Number(Option('--from', '2378400.5'));
const last_jd = Number(Option('--to', '2597760.5'));
const swiss = resolve(Option('--swiss', join(here, '..', 'accuracy', 'swiss_reference')));

// The nearest a body comes to the Earth (AU): a fit error there is the
// largest angle it can make.
const kBodies = [
  { id: 0, name: 'moon', days: 10, n: 15, nearest: 356000 / kKilometresPerAu },
  { id: 1, name: 'emb', days: 64, n: 13, nearest: 0.98 },
  { id: 2, name: 'mercury', days: 32, n: 16, nearest: 0.55 },
  { id: 3, name: 'venus', days: 64, n: 12, nearest: 0.26 },
  { id: 4, name: 'mars', days: 64, n: 12, nearest: 0.37 },
  { id: 5, name: 'jupiter', days: 128, n: 11, nearest: 3.9 },
  { id: 6, name: 'saturn', days: 256, n: 11, nearest: 7.9 },
  { id: 7, name: 'uranus', days: 512, n: 11, nearest: 17.2 },
  { id: 8, name: 'neptune', days: 512, n: 10, nearest: 28.7 },
  { id: 9, name: 'pluto', days: 512, n: 10, nearest: 28.5, swiss: 9 },
  { id: 10, name: 'chiron', days: 128, n: 12, nearest: 7.4, swiss: 15 },
];
const kArcsecondsPerRadian = 180 * 3600 / Math.PI;

function Segments(body) { return Math.ceil((last_jd - first_jd) / body.days); }

// Fits a body from its theory in worker threads, a block of segments each.
async function FitTheory(body, workers) {
  const segments = Segments(body);
  const block = Math.max(1, Math.ceil(segments / (workers.length * 8)));
  const out = new Float64Array(segments * 3 * body.n);
  let largest = 0, next = 0;
  await Promise.all(workers.map((worker) => new Promise((done, fail) => {
    const Take = () => {
      if (next >= segments) { worker.removeAllListeners('message'); done(); return; }
      const from = next, to = Math.min(segments, next + block);
      next = to;
      worker.once('message', (reply) => {
        out.set(reply.out, from * 3 * body.n);
        largest = Math.max(largest, reply.largest);
        Take();
      });
      worker.postMessage({ name: body.name, first_jd, days: body.days, n: body.n, from, to, check_every: 1 });
    };
    worker.once('error', fail);
    Take();
  })));
  return { out, largest };
}

// Positions from the Swiss Ephemeris helper for many Julian days at once.
function SwissPositions(body_number, jds) {
  return new Promise((done, fail) => {
    const child = spawn(swiss, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (chunk) => { text += chunk; });
    child.on('error', fail);
    child.on('close', (code) => {
      if (code !== 0) { fail(new Error(`${swiss} exited with ${code}`)); return; }
      const lines = text.trim().split('\n');
      if (lines.length !== jds.length) { fail(new Error('swiss_reference: answers missing')); return; }
      done(lines.map((line, i) => {
        if (line === '-' || line === '?') throw new Error(`body ${body_number} at JD ${jds[i]}: not in the files`);
        return line.split('\t').map(Number);
      }));
    });
    child.stdin.end(jds.map((jd) => `X ${jd.toFixed(9)} ${body_number}\n`).join(''));
  });
}

async function FitSwiss(body) {
  const segments = Segments(body), n = body.n, nodes = Nodes(n), half = body.days / 2;
  const Mid = (s) => first_jd + (s + 0.5) * body.days;
  const kChecks = [-0.93, -0.41, 0.27, 0.81];
  const jds = [], checks = [];
  for (let s = 0; s < segments; ++s) {
    for (let k = 0; k < n; ++k) jds.push(Mid(s) + half * nodes[k]);
    for (const x of kChecks) checks.push(Mid(s) + half * x);
  }
  const [at_nodes, at_checks] = await Promise.all([SwissPositions(body.swiss, jds), SwissPositions(body.swiss, checks)]);
  const out = new Float64Array(segments * 3 * n);
  let largest = 0;
  for (let s = 0; s < segments; ++s) {
    for (let i = 0; i < 3; ++i) {
      out.set(Fit(Float64Array.from({ length: n }, (_, k) => at_nodes[s * n + k][i])), (s * 3 + i) * n);
    }
    kChecks.forEach((x, c) => {
      const p = at_checks[s * kChecks.length + c];
      let d2 = 0;
      for (let i = 0; i < 3; ++i) d2 += (Evaluate(out, (s * 3 + i) * n, n, x) - p[i]) ** 2;
      largest = Math.max(largest, Math.sqrt(d2));
    });
  }
  return { out, largest };
}

const workers = Array.from({ length: Math.max(1, availableParallelism() - 1) },
  () => new Worker(join(here, 'fit_worker.js')));
const fitted = [];
for (const body of kBodies) {
  const started = Date.now();
  const { out, largest } = body.swiss !== undefined ? await FitSwiss(body) : await FitTheory(body, workers);
  fitted.push({ body, out });
  console.log(`${body.name}: ${Segments(body)} segments of ${body.days} days, ${body.n} coefficients; ` +
    `largest fit error ${(largest * kKilometresPerAu).toFixed(4)} km = ` +
    `${(largest / body.nearest * kArcsecondsPerRadian).toFixed(5)}" at its nearest; ${(Date.now() - started) / 1000} s`);
}
await Promise.all(workers.map((w) => w.terminate()));

const header_size = 16 + 40 * fitted.length;
let offset = header_size;
const header = Buffer.alloc(header_size);
header.write('RADIXEPH', 0, 'latin1');
header.writeUInt32LE(1, 8);
header.writeUInt32LE(fitted.length, 12);
fitted.forEach(({ body, out }, i) => {
  const at = 16 + 40 * i;
  header.writeUInt32LE(body.id, at);
  header.writeUInt32LE(body.n, at + 4);
  header.writeUInt32LE(Segments(body), at + 8);
  header.writeUInt32LE(0, at + 12);
  header.writeDoubleLE(first_jd, at + 16);
  header.writeDoubleLE(body.days, at + 24);
  header.writeBigUInt64LE(BigInt(offset), at + 32);
  offset += out.byteLength;
});
const parts = [header, ...fitted.map(({ out }) => Buffer.from(out.buffer, out.byteOffset, out.byteLength))];
const temporary = `${out_path}.tmp`;
writeFileSync(temporary, Buffer.concat(parts));
renameSync(temporary, out_path);
console.log(`${out_path}: ${offset} bytes`);
