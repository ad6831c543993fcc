// The browser test of the phone build: Debian's headless Chromium loads build-web/ from a
// server on loopback and plays it.
//   1. ?autoplay=1&stage=1: the autopilot clears stage 1 (the page's result line says so);
//      the load-to-first-frame time and the median frame work are measured meanwhile, and a
//      screenshot of the game is written.
//   2. Progress survives a reload: a first visit clears stage 1 from the splash, and the page
//      loaded again goes on at the stored Stage_2.
//   3. ?stage=1: a touch press and drag moves the hero sideways.
//   4. Hiding and showing the page reach the game as its loss and return of focus.
//   5. The page's sound and haptics (web/audio_test.mjs).
// Usage: node web/browser_test.mjs [build-web] [out-dir]   (exit 1 on a failure)
import { createServer } from "node:http";
import { readFile, mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { testSound } from "./audio_test.mjs";

const root = path.resolve(process.argv[2] ?? "build-web");
const outDir = path.resolve(process.argv[3] ?? path.join(root, "test"));
const kWidth = 450, kHeight = 800;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function serve() {
  const server = createServer(async (req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^\/+/, "");
    const file = path.join(root, name || "index.html");
    if (!file.startsWith(root + path.sep)) return res.writeHead(403).end();
    try {
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) process.exitCode = 1;
  return ok;
}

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

const firstFrames = [];
async function open(browser, url, log, pixelRatio = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true });
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.goto(url, { waitUntil: "load" });
  // From the start of the page's loading to the game's first frame on the canvas.
  const ms = await page.waitForFunction(() => window.gauntlane && window.gauntlane.firstFrameMs, { timeout: 60000 })
    .then((h) => h.jsonValue()).catch(() => null);
  if (ms !== null) firstFrames.push(ms);
  return page;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : null;
};

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/index.html`;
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
  // 1. The autopilot clears stage 1.
  const play = await open(browser, `${base}?autoplay=1&stage=1&seed=1`, log);
  const started = await waitForLine(play, /^playing Stage_1$/, 60);
  check(started !== null, "the page starts Stage_1 (?stage=1)");
  const count = () => play.evaluate(() => [Module._gauntlane_frame_count(), performance.now()]);
  const [frames0, ms0] = await count();
  await new Promise((ok) => setTimeout(ok, 6000));
  const [frames1, ms1] = await count();
  figures.framesPerSecond = (frames1 - frames0) / ((ms1 - ms0) / 1000);
  await play.screenshot({ path: path.join(outDir, "stage1.png") });
  // The work of the stage's first six seconds of frames, mid-run: the simulation and the
  // drawing calls (the GPU's own work, SwiftShader's here, runs in the browser's GPU process).
  figures.frameWorkMs = await play.evaluate(() => Module._gauntlane_frame_work_ms());
  figures.frameWorkMeanMs = await play.evaluate(() => Module._gauntlane_frame_work_mean_ms());
  const cleared = await waitForLine(play, /^Stage_1 clear:/, 240);
  check(cleared !== null, `the autopilot clears stage 1 (${cleared ?? "no result line"})`);
  figures.drawingBuffer = await play.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await play.close();

  // 2. Progress survives a reload. A first visit goes through the splash, which records the
  // first launch and loads Stage_1; its clear stores "Stage" = 2, and IndexedDB keeps it.
  const first = await open(browser, `${base}?autoplay=1&seed=2`, log);
  check((await waitForLine(first, /^playing Stage_1$/, 60)) !== null, "a first visit plays Stage_1 after the splash");
  check((await waitForLine(first, /^playing Stage_2$/, 240)) !== null, "the clear of stage 1 goes on to Stage_2");
  await first.screenshot({ path: path.join(outDir, "stage2.png") });
  const copies = await first.evaluate(() => window.gauntlane.persisted);
  await first.waitForFunction((n) => window.gauntlane.persisted > n, { timeout: 10000 }, copies).catch(() => {});
  await first.close();
  const again = await open(browser, `${base}?autoplay=1`, log);
  const resumed = await waitForLine(again, /^playing Stage_\d+$/, 90);
  check(resumed === "playing Stage_2", `a reload goes on where the player was (${resumed ?? "no stage"})`);
  await again.close();

  // 3. A touch press and drag steers the hero.
  // On a screen of pixel ratio 2, as phones have, the canvas draws at twice its CSS size.
  const touch = await open(browser, `${base}?stage=1`, log, 2);
  check((await waitForLine(touch, /^playing Stage_1$/, 60)) !== null, "the page starts Stage_1 for the touch test");
  const buffer = await touch.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(buffer[0] === 2 * kWidth && buffer[1] === 2 * kHeight, `the canvas draws at the pixel ratio (${buffer.join("x")})`);
  await new Promise((ok) => setTimeout(ok, 1500));
  const drag = async () => {
    await touch.touchscreen.touchStart(kWidth / 2, kHeight * 0.7);
    for (let step = 1; step <= 10; ++step) {
      await touch.touchscreen.touchMove(kWidth / 2 + step * 10, kHeight * 0.7);
      await new Promise((ok) => setTimeout(ok, 50));
    }
    await touch.touchscreen.touchEnd();
    await new Promise((ok) => setTimeout(ok, 1000));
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

  // 4. Hiding the page is the game's loss of focus, showing it again its return.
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

  // 5. Sound and haptics.
  await testSound({ browser, base, width: kWidth, height: kHeight, waitForLine, check, log, figures });
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
  figures.firstFrameMs = firstFrames;
  figures.firstFrameMedianMs = median(firstFrames);
  await writeFile(path.join(outDir, "console.log"), log.join("\n") + "\n");
  await writeFile(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
}
console.log(`first frame ${Math.round(figures.firstFrameMedianMs)} ms after the page started loading (median of ${firstFrames.length}), frame work ${figures.frameWorkMs?.toFixed(2)} ms median, ${figures.frameWorkMeanMs?.toFixed(2)} ms mean at ${figures.drawingBuffer?.join("x")}, ${figures.framesPerSecond?.toFixed(1)} frames/s`);
const errors = log.filter((l) => /page error|Aborted|exception/i.test(l));
check(errors.length === 0, `no page errors${errors.length ? ": " + errors.slice(0, 3).join(" | ") : ""}`);
