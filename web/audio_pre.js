// The page's sound: browsers start audio only from a player's gesture, so the first touch
// (or click or key) makes the audio context, and the game's own mix is played through a
// script processor that asks the game for each block as the context needs it. A hidden
// page holds its sound (the context is suspended) and gets it back when shown again.
// Module.gauntlaneAudio is what the page's tests read: the context and the level reaching
// the output.
(function () {
  const kBlock = 1024;  // frames per callback: about 21 ms at 48 kHz
  const audio = { context: null, level: 0, blocks: 0 };
  Module.gauntlaneAudio = audio;

  function start() {
    if (audio.context) {
      if (audio.context.state === "suspended" && !document.hidden) audio.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !Module._gauntlane_audio_start) return;
    let context;
    try {
      context = new Context({ sampleRate: 48000, latencyHint: "interactive" });
    } catch (e) {
      context = new Context();  // a device that insists on its own rate
    }
    const node = context.createScriptProcessor(kBlock, 0, 2);
    node.onaudioprocess = function (event) {
      const out = event.outputBuffer;
      const left = out.getChannelData(0), right = out.getChannelData(1);
      const n = out.length;
      const at = Module._gauntlane_audio_render(n);
      if (!at) {
        left.fill(0);
        right.fill(0);
        return;
      }
      const pcm = HEAP16.subarray(at >> 1, (at >> 1) + 2 * n);
      let power = 0;
      for (let i = 0; i < n; ++i) {
        left[i] = pcm[2 * i] / 32768;
        right[i] = pcm[2 * i + 1] / 32768;
        power += left[i] * left[i] + right[i] * right[i];
      }
      audio.level = Math.sqrt(power / (2 * n));
      ++audio.blocks;
    };
    node.connect(context.destination);
    audio.context = context;
    audio.node = node;
    Module._gauntlane_audio_start(context.sampleRate);
    if (context.state !== "running") context.resume();
  }

  for (const type of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(type, start, { capture: true, passive: true });
  document.addEventListener("visibilitychange", function () {
    if (!audio.context) return;
    if (document.hidden) audio.context.suspend();
    else audio.context.resume();
  });
})();
