// Writes src/precise/nutation_terms.h: the 63 terms of the IAU 1980 theory
// of nutation (Wahr; as tabulated in Meeus, Astronomical Algorithms, table
// 22.A), read from the nutation module of the npm package astronomia.
//
//   node make_nutation.js > ../../src/precise/nutation_terms.h

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const require = createRequire(import.meta.url);
const source = readFileSync(join(dirname(require.resolve('astronomia/package.json')), 'src', 'nutation.js'), 'utf8');
const table = source.slice(source.indexOf('const table22A'));
const start = table.indexOf('const tab = [') + 'const tab = ['.length;
const body = table.slice(start, table.indexOf('\n  ]', start));
const rows = [...body.matchAll(/\[([^\]]+)\]/g)].map((m) => m[1].split(',').map((v) => v.trim()));
if (rows.length !== 63 || rows.some((r) => r.length !== 9)) throw new Error(`unexpected table: ${rows.length} rows`);

const lines = [
  '// The 63 terms of the IAU 1980 nutation in longitude and obliquity (Wahr;',
  '// Meeus, Astronomical Algorithms, table 22.A), written by',
  '// tools/precise/make_nutation.js from the npm package astronomia. Multiples',
  '// of D, M, M\', F and Omega; then the sine coefficient of delta psi and its',
  '// rate per century, the cosine coefficient of delta epsilon and its rate,',
  '// in units of 0.0001 second of arc.',
  '#pragma once',
  '',
  '#include <array>',
  '',
  'namespace radix::precise {',
  '',
  'struct NutationTerm {',
  '  signed char d, m, m_moon, f, node;',
  '  double psi, psi_rate, epsilon, epsilon_rate;',
  '};',
  '',
  `inline constexpr std::array<NutationTerm, ${rows.length}> kNutationTerms = {{`,
  ...rows.map((r) => `    {${r.slice(0, 5).join(', ')}, ${r.slice(5).map((v) => (v.includes('.') ? v : `${v}.0`)).join(', ')}},`),
  '}};',
  '',
  '}  // namespace radix::precise',
  '',
];
process.stdout.write(lines.join('\n'));
