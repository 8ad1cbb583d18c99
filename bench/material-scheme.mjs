// The Material colour utilities building a scheme from one seed, timed in node as the in-process
// benchmark times a generated theme: the seed as ARGB, a light tonal-spot scheme, every role's colour read.
// Usage: node bench/material-scheme.mjs MODULE_DIR SEED_HEX [ITERATIONS]
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [moduleDir, seedHex, iterationsText] = process.argv.slice(2);
const entry = path.join(moduleDir, 'node_modules/@material/material-color-utilities/index.js');
const { Hct, SchemeTonalSpot, MaterialDynamicColors, argbFromHex } = await import(pathToFileURL(entry).href);
const iterations = Number(iterationsText ?? 20000);
const roles = Object.values(MaterialDynamicColors).filter((role) => role && typeof role.getArgb === 'function');

function once() {
  const scheme = new SchemeTonalSpot(Hct.fromInt(argbFromHex(seedHex)), false, 0);
  let sum = 0;
  for (const role of roles)
    sum += role.getArgb(scheme);
  return sum;
}

for (let i = 0; i < 1000; ++i)
  once();
const start = process.hrtime.bigint();
let sink = 0;
for (let i = 0; i < iterations; ++i)
  sink += once();
const microseconds = Number(process.hrtime.bigint() - start) / 1000 / iterations;
console.log(JSON.stringify({ microseconds, roles: roles.length, sink: sink !== 0 }));
