// The page's service worker: every file of one build is kept in a cache named after the
// build (a hash of its files, written in by scripts/build-web.sh), so the game starts and
// plays with no network. A new build's worker fills its own cache first, then takes over
// and deletes the caches of older builds.
"use strict";
const kBuild = "@BUILD@";
const kCache = "gauntlane-" + kBuild;
const kFiles = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Each file checked with the server (not taken from the HTTP cache unasked, so nothing of
    // an older build slips in); what the page has just fetched comes back as "not modified".
    await cache.addAll(kFiles.map((f) => new Request(f, { cache: "no-cache" })));
    // The page loads everything it needs at its start, so a running game is not disturbed
    // by the files changing under it.
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("gauntlane-") && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    // The page's query (?stage=3) is for the game, not a file of its own; the folder is its page.
    const key = request.mode === "navigate" || url.pathname.endsWith("/")
      ? new URL(url.pathname.endsWith("/") ? "index.html" : url.pathname, url).href
      : request;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
