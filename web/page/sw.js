// Keeps the page working without a network: every file of the page is cached when the
// worker is installed and then served from the cache first. make_page.mjs fills in the
// file list and a cache name that changes with the files' contents, so a new version
// replaces the old one's cache.
'use strict';

const cacheName = '/*cache-name*/';
const pageFiles = /*page-files*/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(pageFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(event.request)));
});
