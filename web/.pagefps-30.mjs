// scratch (not committed): frames per second of the page from its animation frames over 8 s
import { createServer } from "node:http";
import { readFile, mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
const [root, stage, w, h, ratio, shot] = [path.resolve(process.argv[2]), process.argv[3], +process.argv[4], +process.argv[5], +process.argv[6], process.argv[7]];
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = await new Promise((ok) => { const s = createServer(async (req, res) => {
  const name = path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^\/+/, "");
  let body = null; const file = path.join(root, name || "index.html");
  try { body = await readFile(file); } catch { return res.writeHead(404).end(); }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" }).end(body); }); s.listen(0, "127.0.0.1", () => ok(s)); });
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--no-default-browser-check", `--window-size=${w},${h}`, "--no-sandbox"];
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, userDataDir: await mkdtemp(path.join(tmpdir(), "g30-")), args });
const page = await browser.newPage();
await page.setViewport({ width: w, height: h, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html?autoplay=1&stage=${stage}&seed=1`, { waitUntil: "load" });
await page.waitForFunction(() => window.gauntlane && window.gauntlane.lines.some((l) => /^playing Stage_/.test(l)), { timeout: 60000, polling: 250 });
await new Promise((ok) => setTimeout(ok, 2000));
const r = await page.evaluate(() => new Promise((ok) => { let n = 0; const t0 = performance.now();
  const tick = (t) => { n++; if (t - t0 < 8000) requestAnimationFrame(tick); else ok([n, t - t0, Module._gauntlane_frame_count()]); };
  requestAnimationFrame(tick); }));
const buf = await page.evaluate(() => { const c = document.querySelector("canvas"); return [c.width, c.height]; });
const game = await page.evaluate(() => Module._gauntlane_frame_work_ms());
if (shot) await page.screenshot({ path: shot });
console.log(`stage ${stage} ${w}x${h} ratio ${ratio}: ${(r[0] / (r[1] / 1000)).toFixed(1)} animation frames/s over ${(r[1]/1000).toFixed(1)} s, drawing buffer ${buf.join("x")}, game work ${game.toFixed(2)} ms median`);
await browser.close(); server.close();
