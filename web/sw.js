// The offline copy of the game. Each build is its own cache, named by the
// build's version (a hash of its files, put in by web/finish_site.mjs), and
// filled whole on install, every file checked against its hash, before this
// worker takes over. The page asks for its js, wasm and data as NAME?v=VERSION,
// so a page only ever gets files of the build its html belongs to: when that
// build's cache is gone (a newer one took over while the page was starting),
// the answer is 503 and the page starts again, with the newer build whole.
'use strict';

const version = '@TIDEBITE_VERSION@';
const files = JSON.parse('@TIDEBITE_FILES@');  // name -> SHA-256, hex
const cacheName = `tidebite-${version}`;
const page = 'index.html';
const versioned = new Set(['index.js', 'index.wasm', 'index.data']);  // asked for as NAME?v=VERSION

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A first visit's page has put its js, wasm and data into this build's
// cache as it downloaded them; each is kept when it is whole. The rest (the
// page, manifest and icons) comes from the browser's cache, where the page's
// own requests left it, and from the network only when what that holds is
// of another build. The page is asked for by the address it was opened at.
async function fetchChecked(name) {
  const url = name === page ? self.registration.scope : versioned.has(name) ? `${name}?v=${version}` : name;
  for (const mode of ['force-cache', 'no-cache', 'reload']) {
    const response = await fetch(url, { cache: mode });
    if (!response.ok) continue;
    const body = await response.clone().arrayBuffer();
    if ((await sha256(body)) === files[name]) return response;
  }
  throw new Error(`${name} on the server is not of build ${version}`);
}

async function keptWhole(cache, name) {
  const kept = await cache.match(name);
  return kept !== undefined && (await sha256(await kept.arrayBuffer())) === files[name];
}

async function fillCache() {
  const cache = await caches.open(cacheName);
  await Promise.all(Object.keys(files).map(async (name) => {
    if (!(await keptWhole(cache, name))) await cache.put(name, await fetchChecked(name));
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fillCache().then(() => self.skipWaiting(), async (e) => {
    await caches.delete(cacheName);
    throw e;
  }));
});

// Only once this build's cache is complete: the older builds' go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tidebite-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

function fileName(url) {
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  return name === '' ? page : name;
}

async function answer(request) {
  const url = new URL(request.url);
  const wanted = url.searchParams.get('v') ?? version;
  const name = request.mode === 'navigate' ? page : fileName(url);
  const cached = await caches.match(name, { cacheName: `tidebite-${wanted}` });
  if (cached) return cached;
  if (wanted !== version) return new Response(`build ${wanted} is no longer here`, { status: 503 });
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/sw.js')) return;
  event.respondWith(answer(event.request));
});
