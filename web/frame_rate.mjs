// The page's frame rate in headless Chromium (SwiftShader): for each stage and screen asked
// for, the page plays the stage with the autopilot, and after its first seconds the page's
// animation frames are counted over a stretch of time, with the game's own frames beside them.
// Usage: node web/frame_rate.mjs BUILD_DIR [--stages 1,40] [--seconds 8] [--warm 4]
//          [--screens 450x800@1,390x844@3] [--query NAME=VALUE&...]
// Pin it to cores as the figures need (taskset -c 0-3 node web/frame_rate.mjs build-web):
// the browser inherits the affinity.
import { createServer } from "node:http";
import { readFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const args = process.argv.slice(2);
const root = path.resolve(args[0] ?? "build-web");
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const stages = option("--stages", "1,40").split(",").map(Number);
const seconds = Number(option("--seconds", "8"));
const warm = Number(option("--warm", "4"));
const query = option("--query", "");
const screens = option("--screens", "450x800@1,390x844@3").split(",").map((s) => {
  const [size, ratio] = s.split("@");
  const [width, height] = size.split("x").map(Number);
  return { width, height, deviceScaleFactor: Number(ratio ?? 1) };
});

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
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
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

const profile = await mkdtemp(path.join(tmpdir(), "gauntlane-frame-rate-"));
const launch = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--no-first-run", "--no-default-browser-check"];
if (process.geteuid && process.geteuid() === 0) launch.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true,
  userDataDir: profile, args: launch });
try {
  for (const screen of screens) {
    for (const stage of stages) {
      const page = await browser.newPage();
      await page.setViewport({ ...screen, hasTouch: true, isMobile: true });
      await page.goto(`${base}?autoplay=1&stage=${stage}&seed=1${query ? "&" + query : ""}`, { waitUntil: "load" });
      await page.waitForFunction(() => window.gauntlane && window.gauntlane.firstFrameMs, { timeout: 120000 });
      await new Promise((ok) => setTimeout(ok, warm * 1000));
      const measured = await page.evaluate((ms) => new Promise((ok) => {
        const game0 = Module._gauntlane_frame_count();
        const start = performance.now();
        let frames = 0;
        const tick = (now) => {
          if (now - start < ms) {
            ++frames;
            requestAnimationFrame(tick);
            return;
          }
          const elapsed = (now - start) / 1000;
          ok({ frames: frames / elapsed, game: (Module._gauntlane_frame_count() - game0) / elapsed,
               buffer: [Module.canvas.width, Module.canvas.height] });
        };
        requestAnimationFrame(tick);
      }), seconds * 1000);
      console.log(`stage ${stage} ${screen.width}x${screen.height} ratio ${screen.deviceScaleFactor}: ` +
                  `${measured.frames.toFixed(1)} animation frames/s, ${measured.game.toFixed(1)} game frames/s ` +
                  `over ${seconds} s, drawing buffer ${measured.buffer.join("x")}`);
      await page.close();
    }
  }
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
