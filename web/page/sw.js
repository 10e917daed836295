// Keeps the page working without a network: every file of the page is cached when the
// worker is installed and then served from that cache first. `workerBuild` (which
// make_page.mjs writes in after 'use strict') lists the files, each with its addresses
// and the hash of its bytes, and a version that changes with them; a new version is a new
// worker, which caches its own files and then takes over.
'use strict';

// This page's caches, and no other's on the same origin: the prefix names the page and
// the folder it is served from.
const cachePrefix = `orvik-config ${self.registration.scope} `;
const cacheName = `${cachePrefix}${workerBuild.version}`;

// A file with exactly the bytes this version has. The browser's HTTP cache may hold an
// older copy for a while (Cache-Control: max-age, or a guess from Last-Modified), which
// the hash check refuses; then the file comes from the server, past that cache. On a first
// visit the page has just loaded the HTML and the module, and they come from that cache.
async function fetchExactly(address, integrity) {
  try {
    return await fetch(address, { cache: 'force-cache', integrity });
  } catch {
    return fetch(address, { cache: 'reload', integrity });
  }
}

async function fillCache() {
  const cache = await caches.open(cacheName);
  await Promise.all(workerBuild.files.map(async ({ addresses, integrity }) => {
    const response = await fetchExactly(addresses[0], integrity);
    if (!response.ok) throw new Error(`${addresses[0]}: ${response.status}`);
    await Promise.all(addresses.map((address) => cache.put(address, response.clone())));
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fillCache().then(() => self.skipWaiting()));
});

async function removeOldVersions() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
    .map((name) => caches.delete(name)));
}

self.addEventListener('activate', (event) => {
  event.waitUntil(removeOldVersions().then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(event.request)));
});
