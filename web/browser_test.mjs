// The browser test of the phone build: Debian's headless Chromium loads build-web/ from a
// server on loopback (which sends the precompressed .br/.gz files, as a static host does)
// and plays it.
//   1. The app: the manifest is linked, parses, says portrait and names icons that load;
//      the service worker controls the page after a reload and holds every file; with the
//      network off, a reload still plays stage 1, and the autopilot clears it (the load time
//      and frame work are measured meanwhile, and the bytes fetched on the first visit).
//   2. A new build on the server: its worker replaces the old cache, and the page is the new one.
//   3. Progress survives a reload: a first visit clears stage 1 from the splash, and the page
//      loaded again goes on at the stored Stage_2; a store write made just before the page
//      goes away is there after a reload; a storage that refuses writes is told once on the
//      page and the game plays on.
//   4. ?stage=1: a touch press and drag moves the hero sideways; hiding and showing the page
//      reach the game as its loss and return of focus.
//   5. A phone, 390x844 at ratio 3 with a notch and a home bar (safe-area insets): the canvas
//      under the whole screen, the UI inside the insets, no scroll or zoom; the same phone in
//      landscape shows the 9:16 column and the hint to turn it.
//   6. A bad query (?stage=-1, ?stage=99999, ?stage=abc, ?seed=) is told on the page and the
//      game starts from the splash.
//   7. The access ping: never over plain http (nothing reaches the development endpoint, no
//      request to /client/access leaves over http); over https to the publisher's endpoint.
//   8. The page's sound and haptics (web/audio_test.mjs).
// Usage: node web/browser_test.mjs [build-web] [out-dir]   (exit 1 on a failure)
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { readFile, mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { testSound } from "./audio_test.mjs";

const root = path.resolve(process.argv[2] ?? "build-web");
const outDir = path.resolve(process.argv[3] ?? path.join(root, "test"));
const kWidth = 450, kHeight = 800;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".png": "image/png" };
const kPublisher = "https://access.brindle.example/client/access";

// The server: files of build-web/, the .br or .gz form when the browser takes it, ETags for
// revalidation. `next` plays a new build deployed over the old one (another worker and page).
const served = { bytes: 0, next: false, requests: [] };
function serve() {
  const server = createServer(async (req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^\/+/, "");
    const file = path.join(root, name || "index.html");
    if (!file.startsWith(root + path.sep)) return res.writeHead(403).end();
    served.requests.push(req.url);
    try {
      const accepts = req.headers["accept-encoding"] ?? "";
      let body = null, encoding = null;
      const deployed = served.next && /(^|\/)(sw\.js|index\.html)$/.test(file);
      for (const [ext, enc] of [[".br", "br"], [".gz", "gzip"]]) {
        if (deployed || !accepts.includes(enc)) continue;
        body = await readFile(file + ext).catch(() => null);
        if (body) { encoding = enc; break; }
      }
      if (!body) {
        body = await readFile(file);
        if (deployed && file.endsWith("sw.js")) body = Buffer.from(body.toString().replace(/const kBuild = "([^"]*)"/, 'const kBuild = "$1-next"'));
        if (deployed && file.endsWith("index.html")) body = Buffer.from(body.toString().replace("</body>", "<!-- the next build -->\n</body>"));
      }
      const tag = '"' + createHash("sha1").update(body).digest("hex") + '"';
      const headers = { "Content-Type": types[path.extname(file)] ?? "application/octet-stream", "ETag": tag, "Vary": "Accept-Encoding" };
      if (encoding) headers["Content-Encoding"] = encoding;
      if (req.headers["if-none-match"] === tag) return res.writeHead(304, headers).end();
      served.bytes += body.length;
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

// A listener on the development endpoint: this page must never reach it (other games run
// on this machine may, and are told apart by the page they come from).
const development = { hits: 0, origin: null };
function listenOnDevelopmentEndpoint() {
  return new Promise((ok) => {
    const server = createServer((req, res) => {
      if (req.headers.origin === development.origin) development.hits += 1;
      res.writeHead(200).end();
    });
    server.once("error", () => ok(null));  // the port is someone else's: the request log still checks
    server.listen(8080, "127.0.0.1", () => ok(server));
  });
}

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) process.exitCode = 1;
  return ok;
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Waits for the page to report a line matching `pattern`; the line, or null after `seconds`.
async function waitForLine(page, pattern, seconds) {
  try {
    const handle = await page.waitForFunction((source) => window.gauntlane && window.gauntlane.lines.find((l) => new RegExp(source).test(l)),
      { timeout: seconds * 1000, polling: 250 }, pattern.source);
    return await handle.jsonValue();
  } catch {
    return null;
  }
}

const waitForFirstFrame = (page) => page.waitForFunction(() => window.gauntlane && window.gauntlane.firstFrameMs, { timeout: 60000 })
  .then((h) => h.jsonValue()).catch(() => null);

// Every request any page sends to the access path, to check the scheme of each.
const pings = [];
const firstFrames = [];
async function open(browser, url, log, view = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true, isMobile: true, ...view });
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  page.on("request", (r) => { if (r.url().includes("/client/access")) pings.push(r.url()); });
  await page.goto(url, { waitUntil: "load" });
  // From the start of the page's loading to the game's first frame on the canvas.
  const ms = await waitForFirstFrame(page);
  if (ms !== null) firstFrames.push(ms);
  return page;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : null;
};

const server = await serve();
const devServer = await listenOnDevelopmentEndpoint();
const base = `http://127.0.0.1:${server.address().port}/index.html`;
development.origin = new URL(base).origin;
const profile = await mkdtemp(path.join(tmpdir(), "gauntlane-chromium-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--no-first-run", "--no-default-browser-check",
  `--window-size=${kWidth},${kHeight}`];
// Chromium's sandbox cannot start for root; anyone else keeps it.
if (process.geteuid && process.geteuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true,
  userDataDir: profile, args });
await mkdir(outDir, { recursive: true });
const figures = {};
const log = [];
try {
  // 1. The app: manifest, service worker, and stage 1 played to a clear with no network.
  served.bytes = 0;
  const play = await open(browser, `${base}?autoplay=1&stage=1&seed=1`, log);
  const manifest = await play.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    if (!link) return { linked: false };
    const parsed = await fetch(link.href).then((r) => r.json()).catch((e) => ({ error: String(e) }));
    const icons = await Promise.all((parsed.icons ?? []).map((icon) => new Promise((ok) => {
      const image = new Image();
      image.onload = () => ok({ ...icon, loaded: `${image.naturalWidth}x${image.naturalHeight}` });
      image.onerror = () => ok({ ...icon, loaded: null });
      image.src = new URL(icon.src, link.href).href;
    })));
    return { linked: true, parsed, icons };
  });
  const icons = manifest.icons ?? [];
  const has = (size, purpose) => icons.some((i) => i.sizes === size && i.loaded === size && (i.purpose ?? "any").split(" ").includes(purpose));
  check(manifest.linked && manifest.parsed.orientation === "portrait" && /^(standalone|fullscreen)$/.test(manifest.parsed.display) &&
        manifest.parsed.name === "Gauntlane" && manifest.parsed.short_name && manifest.parsed.start_url,
    `the manifest is linked and parses: ${manifest.parsed?.display}, ${manifest.parsed?.orientation}`);
  check(has("192x192", "any") && has("512x512", "any") && has("512x512", "maskable"),
    `its icons load at their sizes: ${icons.map((i) => `${i.src} ${i.loaded} ${i.purpose}`).join(", ")}`);
  const build = await play.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.scriptURL;
  }).catch(() => null);
  // The first visit's fetches: the page's own, then the worker's copy (revalidated, not fetched again).
  await sleep(1000);
  figures.firstVisitBytes = served.bytes;
  await play.reload({ waitUntil: "load" });
  await waitForFirstFrame(play);
  const controlled = await play.evaluate(() => navigator.serviceWorker.controller?.scriptURL ?? null);
  check(build !== null && controlled === build, `the service worker controls the page after a reload (${controlled})`);
  const kept = await play.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  check(kept.names.length === 1 && /^gauntlane-[0-9a-f]{16}$/.test(kept.names[0]) &&
        ["/index.html", "/gauntlane.js", "/gauntlane.wasm", "/gauntlane.data", "/manifest.webmanifest"].every((f) => kept.files.includes(f)),
    `one cache of this build holds the page's files (${kept.names.join(", ")}: ${kept.files.length} files)`);
  const firstBuild = kept.names[0];

  await play.setOfflineMode(true);
  const askedBefore = served.requests.length;
  await play.reload({ waitUntil: "load" });
  firstFrames.push(await waitForFirstFrame(play));
  const started = await waitForLine(play, /^playing Stage_1$/, 60);
  check(started !== null, "with the network off, a reload plays Stage_1");
  const count = () => play.evaluate(() => [Module._gauntlane_frame_count(), performance.now()]);
  const [frames0, ms0] = await count();
  await sleep(6000);
  const [frames1, ms1] = await count();
  figures.framesPerSecond = (frames1 - frames0) / ((ms1 - ms0) / 1000);
  await play.screenshot({ path: path.join(outDir, "stage1.png") });
  // The work of the stage's first six seconds of frames, mid-run: the simulation and the
  // drawing calls (the GPU's own work, SwiftShader's here, runs in the browser's GPU process).
  figures.frameWorkMs = await play.evaluate(() => Module._gauntlane_frame_work_ms());
  figures.frameWorkMeanMs = await play.evaluate(() => Module._gauntlane_frame_work_mean_ms());
  const cleared = await waitForLine(play, /^Stage_1 clear:/, 240);
  check(cleared !== null, `offline, the autopilot clears stage 1 (${cleared ?? "no result line"})`);
  // (The browser's own check for a new worker, sw.js, is not the page's and may still go out.)
  const whileOffline = served.requests.slice(askedBefore).filter((u) => !/^\/sw\.js$/.test(u));
  check(whileOffline.length === 0, `no file of the page came from the server while offline (${whileOffline.join(", ") || "none"})`);
  figures.drawingBuffer = await play.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await play.setOfflineMode(false);
  await play.close();

  // 2. A new build is deployed: its worker fills its own cache and the old one goes.
  served.next = true;
  const update = await open(browser, `${base}?stage=1`, log);
  const replaced = await update.waitForFunction((old) => caches.keys().then((k) => k.length === 1 && k[0] === old + "-next" ? k : null),
    { timeout: 60000, polling: 500 }, firstBuild).then((h) => h.jsonValue()).catch(() => null);
  check(replaced !== null, `the new build's cache replaces the old one (${replaced ?? (await update.evaluate(() => caches.keys())).join(", ")})`);
  await update.reload({ waitUntil: "load" });
  const fresh = await update.evaluate(() => document.documentElement.outerHTML.includes("<!-- the next build -->"));
  check(fresh, "the reloaded page is the new build's");
  await update.close();
  served.next = false;

  // 3. Progress survives a reload. A first visit goes through the splash, which records the
  // first launch and loads Stage_1; its clear stores "Stage" = 2, and IndexedDB keeps it.
  const first = await open(browser, `${base}?autoplay=1&seed=2`, log);
  check((await waitForLine(first, /^opened Splash$/, 10)) !== null && (await waitForLine(first, /^playing Stage_1$/, 60)) !== null,
    "a first visit plays Stage_1 after the splash");
  check((await waitForLine(first, /^playing Stage_2$/, 240)) !== null, "the clear of stage 1 goes on to Stage_2");
  await first.screenshot({ path: path.join(outDir, "stage2.png") });
  const copies = await first.evaluate(() => window.gauntlane.persisted);
  await first.waitForFunction((n) => window.gauntlane.persisted > n, { timeout: 10000 }, copies).catch(() => {});
  await first.close();
  const again = await open(browser, `${base}?autoplay=1`, log);
  const resumed = await waitForLine(again, /^playing Stage_\d+$/, 90);
  check(resumed === "playing Stage_2", `a reload goes on where the player was (${resumed ?? "no stage"})`);
  // A write made as the page goes away (in its pagehide, after the page's own flush): it is
  // there after a reload.
  await Promise.all([again.waitForNavigation({ waitUntil: "load" }).catch(() => {}), again.evaluate(() => {
    window.addEventListener("pagehide", () => Module.ccall("gauntlane_store_set_int", null, ["string", "number"], ["Stage", 7]));
    setTimeout(() => location.reload(), 0);
  })]);
  const afterLeave = await waitForLine(again, /^playing Stage_\d+$/, 90);
  check(afterLeave === "playing Stage_7", `a store write made just before the page goes away survives it (${afterLeave ?? "no stage"})`);
  await again.close();
  // A storage that refuses every write (a full quota): told once on the page; the game goes on.
  const full = await browser.newPage();
  await full.setViewport({ width: kWidth, height: kHeight, hasTouch: true, isMobile: true });
  full.on("console", (m) => log.push(m.text()));
  await full.evaluateOnNewDocument(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException("the quota is used up", "QuotaExceededError"); };
  });
  await full.goto(`${base}?stage=1`, { waitUntil: "load" });
  await waitForFirstFrame(full);
  for (const stage of [3, 4]) {
    await full.evaluate((s) => Module.ccall("gauntlane_store_set_int", null, ["string", "number"], ["Stage", s]), stage);
    await sleep(300);
  }
  const told = await full.evaluate(() => [...document.querySelectorAll("#notice div")].map((d) => d.textContent));
  const framesThen = await full.evaluate(() => Module._gauntlane_frame_count());
  await sleep(1000);
  const framesLater = await full.evaluate(() => Module._gauntlane_frame_count());
  check(told.length === 1 && /cannot be saved.*QuotaExceededError.*plays on/.test(told[0]) && framesLater > framesThen,
    `a refused write is told once and the game plays on (${JSON.stringify(told)})`);
  await full.close();

  // 4. A touch press and drag steers the hero.
  // On a screen of pixel ratio 2, as phones have, the canvas draws at twice its CSS size.
  const touch = await open(browser, `${base}?stage=1`, log, { deviceScaleFactor: 2 });
  check((await waitForLine(touch, /^playing Stage_1$/, 60)) !== null, "the page starts Stage_1 for the touch test");
  const buffer = await touch.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(buffer[0] === 2 * kWidth && buffer[1] === 2 * kHeight, `the canvas draws at the pixel ratio (${buffer.join("x")})`);
  await sleep(1500);
  const drag = async () => {
    await touch.touchscreen.touchStart(kWidth / 2, kHeight * 0.7);
    for (let step = 1; step <= 10; ++step) {
      await touch.touchscreen.touchMove(kWidth / 2 + step * 10, kHeight * 0.7);
      await sleep(50);
    }
    await touch.touchscreen.touchEnd();
    await sleep(1000);
  };
  // The first drag starts the run (the hero sets off from the middle); the next one steers.
  await drag();
  const before = await touch.evaluate(() => Module._gauntlane_hero_x());
  await drag();
  const after = await touch.evaluate(() => Module._gauntlane_hero_x());
  figures.heroX = [before, after];
  check(Number.isFinite(before) && Number.isFinite(after) && Math.abs(after - before) > 0.1,
    `a touch drag to the right moves the hero sideways (x ${before} -> ${after})`);
  await touch.screenshot({ path: path.join(outDir, "touch.png") });

  // Hiding the page is the game's loss of focus, showing it again its return.
  const seen = log.length;
  const setHidden = (hidden) => touch.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await setHidden(false);
  const focus = log.slice(seen).filter((l) => /the game (loses|has) focus/.test(l));
  check(focus.length === 2 && /loses/.test(focus[0]) && /has focus/.test(focus[1]),
    `hiding and showing the page calls the game's focus (${focus.length} calls)`);
  await touch.close();

  // 5. A phone with a notch and a home bar, in portrait and then in landscape.
  const phone = { width: 390, height: 844, deviceScaleFactor: 3 };
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  const tall = await browser.newPage();
  tall.on("console", (m) => log.push(m.text()));
  tall.on("request", (r) => { if (r.url().includes("/client/access")) pings.push(r.url()); });
  await tall.setViewport({ ...phone, hasTouch: true, isMobile: true });
  const cdp = await tall.createCDPSession();
  const emulated = await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets }).then(() => true, (e) => e.message);
  check(emulated === true, `Chromium simulates the safe-area insets (${emulated})`);
  await tall.goto(`${base}?stage=1`, { waitUntil: "load" });
  await waitForFirstFrame(tall);
  await sleep(2500);
  const layout = await tall.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    const ui = [0, 1, 2, 3].map((i) => Module._gauntlane_ui_edge(i));
    return { canvas: [r.left, r.top, r.width, r.height], buffer: [Module.canvas.width, Module.canvas.height],
      insets: gauntlaneShell.safeInsets,
      // The UI's reference canvas in CSS pixels: left, top, right, bottom.
      ui: [r.left + ui[0] * r.width, r.top + ui[1] * r.height, r.left + ui[2] * r.width, r.top + ui[3] * r.height] };
  });
  figures.phone = layout;
  // (The drawing buffer's own size is the render scale's to choose; its shape is the canvas's.)
  check(layout.canvas.join() === "0,0,390,844" && Math.abs(layout.buffer[0] / layout.buffer[1] - 390 / 844) < 0.005,
    `the canvas lies under the whole screen (${layout.canvas.join(",")}, drawing ${layout.buffer.join("x")})`);
  check(layout.insets.top === insets.top && layout.insets.bottom === insets.bottom &&
        layout.ui[1] >= insets.top - 0.5 && layout.ui[3] <= phone.height - insets.bottom + 0.5 &&
        layout.ui[0] >= -0.5 && layout.ui[2] <= phone.width + 0.5,
    `the UI lies inside the safe-area insets (${layout.ui.map((v) => v.toFixed(1)).join(",")})`);
  await tall.screenshot({ path: path.join(outDir, "phone.png") });
  // A drag and a double tap on the page neither scroll nor zoom it; a long press has no menu.
  await tall.touchscreen.touchStart(195, 300);
  await tall.touchscreen.touchMove(195, 700);
  await tall.touchscreen.touchEnd();
  await tall.touchscreen.tap(195, 400);
  await tall.touchscreen.tap(195, 400);
  await sleep(500);
  const still = await tall.evaluate(() => ({
    scroll: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop],
    zoom: window.visualViewport.scale,
    menu: !document.body.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true })),
    select: getComputedStyle(document.body).userSelect,
  }));
  check(still.scroll.every((v) => v === 0) && still.zoom === 1 && still.menu && still.select === "none",
    `the page does not scroll, zoom, select or open a menu (${JSON.stringify(still)})`);
  // Turned: the 9:16 column and the hint, the UI still inside the insets (now at the sides).
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 0, bottom: 21, left: 47, right: 47 } });
  await tall.setViewport({ width: phone.height, height: phone.width, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
  await sleep(1500);
  const turned = await tall.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    const hint = document.getElementById("turn");
    return { canvas: [r.left, r.top, r.width, r.height], hint: hint.hidden ? null : hint.textContent,
      ui: [0, 1, 2, 3].map((i) => Module._gauntlane_ui_edge(i)) };
  });
  figures.landscape = turned;
  const [cl, , cw, ch] = turned.canvas;
  check(Math.abs(cw / ch - 9 / 16) < 0.01 && Math.abs(cl + cw / 2 - phone.height / 2) < 1 && turned.hint && /turn your phone/.test(turned.hint),
    `landscape shows the 9:16 column and the hint (${turned.canvas.map((v) => Math.round(v)).join(",")}: ${turned.hint})`);
  await tall.screenshot({ path: path.join(outDir, "landscape.png") });
  await tall.close();

  // 6. A query the game cannot use: told on the page, and the game starts from the splash.
  for (const [query, said] of [["stage=-1", /\?stage= wants a stage from 1 to 55, not "-1"/], ["stage=99999", /not "99999"/],
    ["stage=abc", /not "abc"/], ["seed=", /\?seed= wants a whole number, not ""/]]) {
    const bad = await open(browser, `${base}?${query}`, log);
    const opened = await waitForLine(bad, /^opened /, 20);
    const shown = await bad.evaluate(() => ({
      notice: [...document.querySelectorAll("#notice div")].map((d) => d.textContent).join(" | "),
      status: getComputedStyle(document.getElementById("status")).display === "none" ? null : document.getElementById("status").textContent,
    }));
    check(opened === "opened Splash" && said.test(shown.notice) && shown.status === null,
      `?${query} is told on the page and the game starts from the splash (${opened}; "${shown.notice}"; status ${shown.status})`);
    if (query === "stage=abc") await bad.screenshot({ path: path.join(outDir, "bad-query.png") });
    await bad.close();
  }

  // 7. The ping over https to the publisher's endpoint (answered here), in a context of its own.
  const context = await browser.createBrowserContext();
  const pinged = await context.newPage();
  await pinged.setBypassServiceWorker(true);
  await pinged.setRequestInterception(true);
  const posted = [];
  pinged.on("console", (m) => log.push(m.text()));
  pinged.on("request", (r) => {
    if (r.url().includes("/client/access")) {
      pings.push(r.url());
      posted.push({ url: r.url(), method: r.method(), body: r.postData() ?? "" });
      return r.respond({ status: 200, headers: { "Access-Control-Allow-Origin": "*" }, body: "" });
    }
    r.continue();
  });
  await pinged.goto(`${base}?stage=1`, { waitUntil: "load" });
  await pinged.waitForFunction(() => window.gauntlane && window.gauntlane.firstFrameMs, { timeout: 60000 }).catch(() => {});
  await sleep(4000);
  check(posted.length === 1 && posted[0].url === kPublisher && posted[0].method === "POST" && /(^|&)cuid=[0-9a-f]{32}(&|$)/.test(posted[0].body),
    `the ping goes over https to the publisher's endpoint (${posted.map((p) => p.url).join(", ")})`);
  await context.close();

  // 8. Sound and haptics.
  await testSound({ browser, base, width: kWidth, height: kHeight, waitForLine, check, log, figures });
} finally {
  await browser.close();
  server.close();
  if (devServer) devServer.close();
  await rm(profile, { recursive: true, force: true });
  figures.firstFrameMs = firstFrames;
  figures.firstFrameMedianMs = median(firstFrames.filter((v) => v !== null));
  await writeFile(path.join(outDir, "console.log"), log.join("\n") + "\n");
  await writeFile(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
}
const clear = pings.filter((u) => u.startsWith("http:"));
check(clear.length === 0 && development.hits === 0,
  `no ping leaves over plain http (${clear.length} requests, ${development.hits} at the development endpoint${devServer ? "" : ", its port taken"})`);
console.log(`first frame ${Math.round(figures.firstFrameMedianMs)} ms after the page started loading (median of ${firstFrames.length}), frame work ${figures.frameWorkMs?.toFixed(2)} ms median, ${figures.frameWorkMeanMs?.toFixed(2)} ms mean at ${figures.drawingBuffer?.join("x")}, ${figures.framesPerSecond?.toFixed(1)} frames/s; first visit fetched ${(figures.firstVisitBytes / 1e6).toFixed(2)} MB`);
const errors = log.filter((l) => /page error|Aborted|exception/i.test(l));
check(errors.length === 0, `no page errors${errors.length ? ": " + errors.slice(0, 3).join(" | ") : ""}`);
