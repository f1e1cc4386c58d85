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

// The page fetches its js, wasm and data itself (its progress bar counts
// their bytes), so em++'s script tag goes.
const html = files['index.html'].toString('utf8');
const scriptTag = /<script[^>]*src="index\.js"[^>]*><\/script>/;
if (!scriptTag.test(html) || !html.includes('@TIDEBITE_VERSION@') || !html.includes('@TIDEBITE_SIZES@')) {
  console.error(`finish_site: ${path.join(emittedDir, 'index.html')} lacks the script tag, the version or the sizes mark`);
  process.exit(1);
}
const sizes = Object.fromEntries(['index.js', 'index.wasm', 'index.data'].map((name) => [name, files[name].length]));
files['index.html'] = Buffer.from(html.replace(scriptTag, '').replaceAll('@TIDEBITE_VERSION@', version)
  .replace('@TIDEBITE_SIZES@', JSON.stringify(sizes)));

const hashes = Object.fromEntries(Object.keys(files).sort().map((name) => [name, sha256(files[name])]));
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('@TIDEBITE_VERSION@', version).replace('@TIDEBITE_FILES@', JSON.stringify(hashes));

fs.mkdirSync(siteDir, { recursive: true });
for (const [name, bytes] of Object.entries(files)) write(name, bytes);
write('sw.js', Buffer.from(worker));
write('version.txt', Buffer.from(`${version}\n`));
