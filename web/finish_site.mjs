// Turns what em++ wrote into the installable site: the page, its js, wasm and
// data, the manifest and icons, and the offline worker. The build's version
// is a hash of all of these, so any change to any file is a new version; the
// page asks for its files under that version and the worker's cache carries
// its name.
//
//   node web/finish_site.mjs EMITTED_DIR SITE_DIR
import { allIcons } from './icons.mjs';

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [emittedDir, siteDir] = process.argv.slice(2).map((p) => path.resolve(p));
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function read(file) {
  try {
    return fs.readFileSync(file);
  } catch (e) {
    console.error(`finish_site: cannot read ${file} (${e.code})`);
    process.exit(1);
  }
}

const write = (name, bytes) => fs.writeFileSync(path.join(siteDir, name), bytes);

const files = {
  'index.html': read(path.join(emittedDir, 'index.html')),
  'index.js': read(path.join(emittedDir, 'index.js')),
  'index.wasm': read(path.join(emittedDir, 'index.wasm')),
  'index.data': read(path.join(emittedDir, 'index.data')),
  'manifest.webmanifest': read(path.join(here, 'manifest.webmanifest')),
  ...allIcons(),
};

const version = sha256(Object.keys(files).sort().map((name) => `${name} ${sha256(files[name])}\n`).join('')).slice(0, 16);

const html = files['index.html'].toString('utf8');
if (!html.includes('src="index.js"') || !html.includes('@TIDEBITE_VERSION@')) {
  console.error(`finish_site: ${path.join(emittedDir, 'index.html')} lacks the script tag or the version mark`);
  process.exit(1);
}
files['index.html'] = Buffer.from(html.replace('src="index.js"', `src="index.js?v=${version}"`)
  .replaceAll('@TIDEBITE_VERSION@', version));

const hashes = Object.fromEntries(Object.keys(files).sort().map((name) => [name, sha256(files[name])]));
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('@TIDEBITE_VERSION@', version).replace('@TIDEBITE_FILES@', JSON.stringify(hashes));

fs.mkdirSync(siteDir, { recursive: true });
for (const [name, bytes] of Object.entries(files)) write(name, bytes);
write('sw.js', Buffer.from(worker));
write('version.txt', Buffer.from(`${version}\n`));
