// The page's sound and haptics, in the browser test (web/browser_test.mjs):
//   - nothing sounds before the player touches the page; a touch starts the audio context
//     and the game's mix reaches the output;
//   - the player's sound switch silences it, and switching it back brings it back;
//   - a hit asks the browser for a vibration while the haptics switch is on, never after
//     the player switched it off.
// Each check reads the page's own figures: the context's state, the level of the blocks the
// game hands the output, and a count of the calls to navigator.vibrate.

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function testSound({ browser, base, width, height, waitForLine, check, log, figures }) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  // Counts the vibrations asked for (headless Chromium has no motor).
  await page.evaluateOnNewDocument(() => {
    window.vibrations = 0;
    navigator.vibrate = () => { ++window.vibrations; return true; };
  });
  await page.goto(`${base}?autoplay=1&stage=1&seed=1`, { waitUntil: "load" });
  check((await waitForLine(page, /^playing Stage_1$/, 60)) !== null, "the page starts Stage_1 for the sound test");
  const audio = () => page.evaluate(() => {
    const a = Module.gauntlaneAudio;
    return { state: a.context ? a.context.state : "none", level: a.level, blocks: a.blocks };
  });
  // The level of blocks handed to the output after now, once `blocks` more have come.
  const levelOver = async (blocks) => {
    const from = (await audio()).blocks;
    let peak = 0;
    for (let tries = 0; tries < 100; ++tries) {
      await sleep(50);
      const a = await audio();
      peak = Math.max(peak, a.level);
      if (a.blocks >= from + blocks) return { peak, last: a.level };
    }
    return { peak, last: -1 };
  };

  const before = await audio();
  check(before.state === "none", `no audio before the first touch (${before.state})`);
  await page.touchscreen.tap(width / 2, height * 0.7);
  await page.waitForFunction(() => Module.gauntlaneAudio.context && Module.gauntlaneAudio.context.state === "running",
    { timeout: 10000 }).catch(() => {});
  const heard = await levelOver(20);
  const state = (await audio()).state;
  figures.soundLevel = heard.peak;
  check(state === "running" && heard.peak > 0.005,
    `a touch starts the page's audio (context ${state}, level ${heard.peak.toFixed(4)})`);

  // Switched off, the blocks that come after the last mixed ones are silent.
  await page.evaluate(() => Module._gauntlane_switch_sound());
  await levelOver(8);
  const off = await levelOver(10);
  check(off.peak === 0, `the sound switch silences the page (level ${off.peak})`);
  await page.evaluate(() => Module._gauntlane_switch_sound());
  await levelOver(8);
  const on = await levelOver(10);
  check(on.peak > 0.005, `switched on again, the page sounds (level ${on.peak.toFixed(4)})`);

  // The hero's hits on the run pulse the haptics while the switch is on.
  const hits = () => page.evaluate(() => Module._gauntlane_hits());
  await page.waitForFunction(() => window.vibrations > 0 && Module._gauntlane_hits() > 0, { timeout: 120000, polling: 250 })
    .catch(() => {});
  const pulses = await page.evaluate(() => window.vibrations);
  check(pulses > 0, `a hit asks for a vibration with haptics on (${pulses})`);
  // Switched off, the next hits ask for none.
  await page.evaluate(() => Module._gauntlane_switch_haptics());
  const at = await page.evaluate(() => window.vibrations);
  const hitsBefore = await hits();
  await page.waitForFunction((n) => Module._gauntlane_hits() >= n + 3, { timeout: 60000, polling: 250 }, hitsBefore)
    .catch(() => {});
  const later = await page.evaluate(() => window.vibrations);
  const hitsAfter = await hits();
  check(later === at && hitsAfter >= hitsBefore + 3,
    `with haptics off no hit asks for one (${later - at} more, over ${hitsAfter - hitsBefore} hits)`);
  await page.close();
}
