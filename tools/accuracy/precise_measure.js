// The precise ephemeris against the Swiss Ephemeris with its JPL-based
// files (Debian swe-standard-data, through swiss_reference; setup.sh
// builds it), in one time scale: each chart's TT - UT, as radix-tool chart
// prints it, is handed to the Swiss Ephemeris for that chart (its
// positions and its houses alike). Called by measure.js for
// --ephemeris precise; prints the table in seconds of arc.

import { execFile, spawn } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { Random } from './random.js';

const run = promisify(execFile);
const kParallel = 8;
const kMomentEpoch = 2415020.0;
const JulianDay = (year) => 2451544.5 + (year - 2000) * 365.2425;  // near enough for drawing moments

// radix-tool's house systems and the Swiss Ephemeris's letters.
const kSystems = [
  { number: 0, name: 'Topocentric', letter: 'T' }, { number: 1, name: 'Placidus', letter: 'P' },
  { number: 2, name: 'Regiomontanus', letter: 'R' }, { number: 3, name: 'Campanus', letter: 'C' },
  { number: 4, name: 'Koch', letter: 'K' }, { number: 5, name: 'Equal from the Ascendant', letter: 'E' },
];

// radix-tool's object id and the column of swiss_reference's answer
// (after JD_TT and TT - UT): Sun .. Neptune 0..8, Pluto 9, Chiron 10, true
// node 11, mean node 12, mean apogee 13.
const kRows = [
  ['Sun', 0, 0], ['Moon', 1, 1], ['Mercury', 2, 2], ['Venus', 3, 3], ['Mars', 4, 4], ['Jupiter', 5, 5],
  ['Saturn', 6, 6], ['Uranus', 7, 7], ['Neptune', 8, 8], ['Pluto', 9, 9], ['Chiron', 27, 10],
  ['Moon\'s node, against the true node', 14, 11], ['Black Moon, against the mean apogee', 25, 13],
];

function Arcseconds(a, b) {
  let d = (a - b) % 360;
  if (d >= 180) d -= 360;
  if (d < -180) d += 360;
  return d * 3600;
}

class Tally {
  constructor() { this.count = 0; this.sum = 0; this.largest = 0; }
  Add(x) { this.count += 1; this.sum += Math.abs(x); this.largest = Math.max(this.largest, Math.abs(x)); }
  Mean() { return this.sum / this.count; }
}

// One Swiss Ephemeris helper for the whole run, answering in order.
class Swiss {
  constructor(path) {
    this.child = spawn(path, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.waiting = [];
    this.buffer = '';
    this.child.stdout.on('data', (chunk) => {
      this.buffer += chunk;
      let end;
      while ((end = this.buffer.indexOf('\n')) >= 0) {
        const line = this.buffer.slice(0, end);
        this.buffer = this.buffer.slice(end + 1);
        this.waiting.shift()(line.split('\t'));
      }
    });
  }
  Ask(line) { return new Promise((done) => { this.waiting.push(done); this.child.stdin.write(`${line}\n`); }); }
  Close() { this.child.stdin.end(); }
}

export async function MeasurePrecise({ tool, samples, repository, here, houseLatitude }) {
  const swiss = new Swiss(join(here, 'swiss_reference'));
  const periods = [
    { name: '1900–2100', first: JulianDay(1900), last: JulianDay(2100) },
    { name: '1800–2400', first: JulianDay(1800) + 2, last: JulianDay(2400) - 2 },
  ];
  const results = [];
  for (const [i, period] of periods.entries()) {
    const random = Random(20270104 + i);
    const tallies = new Map();
    const Count = (row, x) => {
      if (!tallies.has(row)) tallies.set(row, new Tally());
      tallies.get(row).Add(x);
    };
    const charts = [];
    for (let k = 0; k < samples; ++k) {
      const jd = period.first + random() * (period.last - period.first);
      charts.push({ jd, latitude: -60 + 120 * random(), longitude: -180 + 360 * random(), system: kSystems[k % 6] });
    }
    for (let start = 0; start < charts.length; start += kParallel) {
      await Promise.all(charts.slice(start, start + kParallel).map(async (c) => {
        const moment = (c.jd - kMomentEpoch) / 36525;
        const args = ['chart', '--moment', moment.toFixed(12), '--lat', c.latitude.toFixed(6), '--lon',
          c.longitude.toFixed(6), '--marks', 'all', '--format', 'json', '--houses', String(c.system.number),
          '--ephemeris', 'precise', '--house-latitude', houseLatitude];
        const { stdout } = await run(tool, args, { env: { ...process.env, RADIX_DATA: join(repository, 'data') } });
        const chart = JSON.parse(stdout);
        if (chart.delta_t === undefined) throw new Error(`no precise chart at ${c.jd}`);
        const jd_ut = kMomentEpoch + chart.moment * 36525;
        const f = await swiss.Ask(`C ${jd_ut.toFixed(9)} ${chart.delta_t} ${c.latitude.toFixed(6)} ` +
          `${c.longitude.toFixed(6)} ${c.system.letter}`);
        const theirs = (column) => Number(f[2 + column]);
        const ours = (id) => chart.objects.find((o) => o.id === id).longitude;
        for (const [row, id, column] of kRows) {
          if (f[2 + column] === '-' || ours(id) === null) continue;
          Count(row, Arcseconds(ours(id), theirs(column)));
        }
        const asc = theirs(14), mc = theirs(15), cusp = (k) => theirs(15 + k);
        Count('Ascendant', Arcseconds(chart.cusps[0], asc));
        if (c.system.number !== 5) Count('Midheaven', Arcseconds(chart.cusps[9], mc));
        // Swiss Ephemeris's Placidus and Koch beyond the polar circles are
        // other systems; within 60 degrees there are none such.
        for (const k of [2, 3, 11, 12]) Count(`${c.system.name}: cusps 2, 3, 11, 12`, Arcseconds(chart.cusps[k - 1], cusp(k)));
      }));
    }
    results.push(tallies);
  }
  swiss.Close();
  const rows = [...results[1].keys()];
  const Cell = (t, f) => (t && t.count ? f(t).toFixed(2) : '');
  console.log(`Precise ephemeris (houses at the ${houseLatitude} latitude) against the Swiss Ephemeris, ` +
    `seconds of arc, ${samples} charts per period:\n`);
  console.log(`| Object | ${periods[0].name} mean | largest | ${periods[1].name} mean | largest |`);
  console.log('|---|---|---|---|---|');
  for (const row of rows) {
    const [a, b] = results.map((r) => r.get(row));
    console.log(`| ${row} | ${Cell(a, (t) => t.Mean())} | ${Cell(a, (t) => t.largest)} | ${Cell(b, (t) => t.Mean())} | ${Cell(b, (t) => t.largest)} |`);
  }
}
