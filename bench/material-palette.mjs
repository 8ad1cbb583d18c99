// The Material colour utilities taking a theme's colours from a photo, timed in node as the in-process
// benchmark times Tintwright's palette of the same photo: its pixels (raw RGBA, reduced to 256 x 256 at most,
// as both take them) as ARGB, Celebi's quantizer to 128 colours, and the score ranking them, six wanted.
// Usage: node bench/material-palette.mjs MODULE_DIR PIXELS.rgba [ITERATIONS]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [moduleDir, pixelFile, iterationsText] = process.argv.slice(2);
const entry = path.join(moduleDir, 'node_modules/@material/material-color-utilities/index.js');
const { QuantizerCelebi, Score, hexFromArgb } = await import(pathToFileURL(entry).href);
const iterations = Number(iterationsText ?? 50);

const bytes = readFileSync(pixelFile);
const pixels = [];
for (let i = 0; i + 3 < bytes.length; i += 4)
  pixels.push(((bytes[i + 3] << 24) | (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]) >>> 0);

function once() {
  return Score.score(QuantizerCelebi.quantize(pixels, 128), { desired: 6 });
}

for (let i = 0; i < 5; ++i)
  once();
const start = process.hrtime.bigint();
let colours = [];
for (let i = 0; i < iterations; ++i)
  colours = once();
const milliseconds = Number(process.hrtime.bigint() - start) / 1e6 / iterations;
console.log(JSON.stringify({ milliseconds, pixels: pixels.length, colours: colours.map(hexFromArgb) }));
