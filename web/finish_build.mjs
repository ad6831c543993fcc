// The last step of scripts/build-web.sh: stamps the service worker with the build (a hash
// of every file it keeps, so a new build is a new cache), and writes each file's
// precompressed forms beside it (.br and .gz, for a server that sends them as they are).
// Prints the bytes a phone fetches: as they are, and compressed with brotli.
// Usage: node web/finish_build.mjs build-web
import { createHash } from "node:crypto";
import { readFile, writeFile, rm } from "node:fs/promises";
import path from "node:path";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";

const out = path.resolve(process.argv[2] ?? "build-web");
const here = path.dirname(new URL(import.meta.url).pathname);
// What the page loads, in the order it asks for them.
const files = ["index.html", "app_shell.js", "gauntlane.js", "gauntlane.wasm", "gauntlane.data", "manifest.webmanifest",
  "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-192.png", "icons/icon-maskable-512.png"];

const hash = createHash("sha256");
const bodies = {};
for (const f of files) {
  bodies[f] = await readFile(path.join(out, f));
  hash.update(f + "\0").update(bodies[f]);
}
const template = await readFile(path.join(here, "sw.js"), "utf8");
hash.update(template);
const build = hash.digest("hex").slice(0, 16);
// (The folder's own address is answered with index.html by the worker, not kept apart: a host
// that does not serve the folder would fail the whole copy.)
const worker = template.replace("@BUILD@", build).replace("@FILES@", files.map((f) => JSON.stringify(f)).join(", "));
await writeFile(path.join(out, "sw.js"), worker);
bodies["sw.js"] = Buffer.from(worker);

let plain = 0, brotli = 0;
for (const [f, body] of Object.entries(bodies)) {
  const target = path.join(out, f);
  plain += body.length;
  // PNG files are compressed already.
  if (f.endsWith(".png")) {
    brotli += body.length;
    continue;
  }
  const br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  const gz = gzipSync(body, { level: 9 });
  for (const [ext, packed] of [[".br", br], [".gz", gz]]) {
    if (packed.length < body.length) await writeFile(target + ext, packed);
    else await rm(target + ext, { force: true });
  }
  brotli += Math.min(br.length, body.length);
}
console.log(`build-web: build ${build}; ${(plain / 1e6).toFixed(2)} MB as they are, ${(brotli / 1e6).toFixed(2)} MB with brotli`);
