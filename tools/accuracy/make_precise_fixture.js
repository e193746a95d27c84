// Makes tests/precise/data/swiss_reference.tsv: reference positions from the
// Swiss Ephemeris with its JPL-based files (swiss_reference, built by
// setup.sh), which the precise ephemeris's test holds it to.
//
//   node make_precise_fixture.js [--out FILE] [--swiss PATH]
//
// 400 charts drawn with a fixed seed, uniform in time over 1800-2400, at
// latitudes -66..66 and longitudes -180..180, and 40 more beyond the polar
// circles (66.6..80 degrees, north and south). Each row: the Julian day
// (UT), TT - UT in seconds (the Swiss Ephemeris's own: the test hands the
// same to the precise ephemeris, so both work in one time scale), the
// latitude and longitude, then the apparent longitudes of date of the Sun,
// Moon, Mercury .. Pluto, Chiron, the true node, the mean node, the mean
// apogee, and the Ascendant and the MC at the geographic latitude.

import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Random } from './random.js';

const here = dirname(fileURLToPath(import.meta.url));
function Option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const out = resolve(Option('--out', join(here, '..', '..', 'tests', 'precise', 'data', 'swiss_reference.tsv')));
const swiss = resolve(Option('--swiss', join(here, 'swiss_reference')));


const kFirst = 2378496.5 + 1, kLast = 2597641.5 - 1;  // 1800-01-02 .. 2399-12-31
const random = Random(20270104);
const charts = [];
for (let i = 0; i < 440; ++i) {
  const jd = kFirst + random() * (kLast - kFirst);
  const polar = i >= 400;
  const latitude = polar ? (random() < 0.5 ? -1 : 1) * (66.6 + 13.4 * random()) : -66 + 132 * random();
  charts.push({ jd, latitude, longitude: -180 + 360 * random() });
}
const input = charts.map((c) => `C ${c.jd.toFixed(9)} swiss ${c.latitude.toFixed(6)} ${c.longitude.toFixed(6)} T\n`).join('');
const run = spawnSync(swiss, [], { input, encoding: 'utf8', maxBuffer: 64 << 20 });
if (run.status !== 0) throw new Error(`${swiss}: ${run.stderr || run.error}`);
const answers = run.stdout.trim().split('\n');
if (answers.length !== charts.length) throw new Error('swiss_reference: answers missing');

const names = ['sun', 'moon', 'mercury', 'venus', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune', 'pluto', 'chiron',
  'true_node', 'mean_node', 'mean_apogee'];
const lines = [
  '# Swiss Ephemeris 2.10 with its JPL-based files (Debian swe-standard-data), made by',
  '# tools/accuracy/make_precise_fixture.js: apparent longitudes of date, degrees; the Ascendant and',
  '# MC at the geographic latitude (Topocentric houses: beyond the polar circles the MC above the',
  '# horizon); delta_t = TT - UT in seconds, the Swiss Ephemeris\'s own.',
  ['jd_ut', 'delta_t', 'latitude', 'longitude', ...names, 'ascendant', 'mc'].join('\t'),
];
charts.forEach((c, i) => {
  const f = answers[i].split('\t');
  if (f.includes('-')) throw new Error(`chart ${i}: a body outside the files`);
  // f: jd_tt, delta_t, 14 longitudes, ascendant, mc, 12 cusps
  lines.push([c.jd.toFixed(9), f[1], c.latitude.toFixed(6), c.longitude.toFixed(6), ...f.slice(2, 16), f[16], f[17]].join('\t'));
});
writeFileSync(out, `${lines.join('\n')}\n`);
console.log(`${out}: ${charts.length} charts`);
