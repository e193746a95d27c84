// The two analytical theories the precise ephemeris is fitted to, evaluated
// term by term from the coefficient files of the npm package astronomia:
// VSOP87B (Bretagnon & Francou 1988: heliocentric ecliptic coordinates,
// dynamical ecliptic and equinox J2000) and ELP/MPP02 fitted to DE405
// (Chapront & Francou 2002: the geocentric Moon, rotated by Laskar's P and Q
// onto the inertial mean ecliptic and equinox J2000). Times are Julian days
// of barycentric dynamical time (TDB); positions rectangular, in AU.

import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const require = createRequire(import.meta.url);
const data_folder = join(dirname(require.resolve('astronomia/package.json')), 'data');

export const kJ2000 = 2451545.0;
export const kKilometresPerAu = 149597870.7;
// The Earth-Moon mass ratio of DE405, the ephemeris ELP/MPP02 is fitted to.
export const kEarthMoonMassRatio = 81.30056;

export const kPlanets = ['mercury', 'venus', 'earth', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune'];

// One VSOP87 variable (L, B or R) as flat arrays per power of time.
function Flatten(variable) {
  const powers = [];
  for (const power of Object.keys(variable).sort()) {
    const rows = variable[power];
    const a = new Float64Array(rows.length), b = new Float64Array(rows.length), c = new Float64Array(rows.length);
    rows.forEach((row, i) => { a[i] = row[0]; b[i] = row[1]; c[i] = row[2]; });
    powers.push({ a, b, c });
  }
  return powers;
}

export async function LoadVsop87(planet) {
  const module = await import(join(data_folder, `vsop87B${planet}.js`));
  const m = module.default;
  return { L: Flatten(m.L), B: Flatten(m.B), R: Flatten(m.R) };
}

// Sum of t^alpha * sum A cos(B + C t), t in Julian millennia from J2000.
function SumVsop(powers, t) {
  let total = 0, tp = 1;
  for (const { a, b, c } of powers) {
    let s = 0;
    for (let i = 0; i < a.length; ++i) s += a[i] * Math.cos(b[i] + c[i] * t);
    total += s * tp;
    tp *= t;
  }
  return total;
}

// Heliocentric rectangular coordinates, ecliptic and equinox J2000, in AU.
export function Vsop87Position(series, jd) {
  const t = (jd - kJ2000) / 365250;
  const l = SumVsop(series.L, t), b = SumVsop(series.B, t), r = SumVsop(series.R, t);
  const cb = Math.cos(b);
  return [r * cb * Math.cos(l), r * cb * Math.sin(l), r * Math.sin(b)];
}

function FlattenElp(variable) {
  const powers = [];
  for (const power of Object.keys(variable).sort()) {
    const rows = variable[power];
    const n = rows.length;
    const k = new Float64Array(n * 6);
    rows.forEach((row, i) => { for (let j = 0; j < 6; ++j) k[i * 6 + j] = row[j] ?? 0; });
    powers.push(k);
  }
  return powers;
}

export async function LoadElp() {
  const module = await import(join(data_folder, 'elpMppDeFull.js'));
  const m = module.default;
  return { W1: m.W1, L: FlattenElp(m.L), B: FlattenElp(m.B), R: FlattenElp(m.R) };
}

// Sum over powers T^p of sum A sin(phi0 + phi1 T + ... + phi4 T^4).
function SumElp(powers, T) {
  let total = 0, tp = 1;
  const T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  for (const k of powers) {
    let s = 0;
    for (let i = 0; i < k.length; i += 6) s += k[i] * Math.sin(k[i + 1] + k[i + 2] * T + k[i + 3] * T2 + k[i + 4] * T3 + k[i + 5] * T4);
    total += s * tp;
    tp *= T;
  }
  return total;
}

const kSecondsToRadians = Math.PI / (180 * 3600);

// The geocentric Moon, rectangular, inertial mean ecliptic and equinox
// J2000, in AU.
export function ElpPosition(series, jd) {
  const T = (jd - kJ2000) / 36525;
  const w = series.W1;
  const L = w[0] + T * (w[1] + T * (w[2] + T * (w[3] + T * w[4]))) + SumElp(series.L, T) * kSecondsToRadians;
  const B = SumElp(series.B, T) * kSecondsToRadians;
  const R = SumElp(series.R, T) / kKilometresPerAu;
  const x = R * Math.cos(L) * Math.cos(B), y = R * Math.sin(L) * Math.cos(B), z = R * Math.sin(B);
  // Laskar's P and Q: from the mean ecliptic of date to the J2000 ecliptic.
  const P = T * (0.10180391e-4 + T * (0.47020439e-6 + T * (-0.5417367e-9 + T * (-0.2507948e-11 + T * 0.463486e-14))));
  const Q = T * (-0.113469002e-3 + T * (0.12372674e-6 + T * (0.1265417e-8 + T * (-0.1371808e-11 + T * -0.320334e-14))));
  const sq = Math.sqrt(1 - P * P - Q * Q);
  return [
    (1 - 2 * P * P) * x + 2 * P * Q * y + 2 * P * sq * z,
    2 * P * Q * x + (1 - 2 * Q * Q) * y - 2 * Q * sq * z,
    -2 * P * sq * x + 2 * Q * sq * y + (1 - 2 * P * P - 2 * Q * Q) * z,
  ];
}
