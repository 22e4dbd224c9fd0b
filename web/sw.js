// The hosted page's service worker: it keeps the page's files on the
// device at the first visit, so that the page opens without a network
// (at a court, say) and draws there as the single file does.
'use strict';

// make_site.js names the cache after the page's own hash, so that a new
// page replaces the old files.
const cache_name = 'quimo-cup-@SITE_CACHE@';
const files = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png',
    'icon-512.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cache_name)
        .then((cache) => cache.addAll(files))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) =>
            name.startsWith('quimo-cup-') && name !== cache_name)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(cache_name)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
