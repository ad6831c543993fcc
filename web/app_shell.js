// The page as a phone app: the canvas under the whole screen in portrait (a 9:16 column on
// a wider screen, with a hint to turn the phone where the page cannot lock it), the game's
// UI kept inside the screen's safe insets, no scrolling, zooming, selection or long-press
// menu, notices over the game, and the service worker that keeps the game for offline use.
"use strict";
(function () {
  const kColumn = 9 / 16;
  const canvas = document.getElementById("canvas");
  const probe = document.getElementById("safe-probe");
  const notices = document.getElementById("notice");
  const turn = document.getElementById("turn");
  const shell = { safeInsets: { top: 0, right: 0, bottom: 0, left: 0 }, notices: [] };
  window.gauntlaneShell = shell;

  // A line over the game, once; a tap puts it away, and it goes by itself after a while so
  // that it does not hide the game's own top line for good.
  const kNoticeSeconds = 12;
  shell.notice = function (text) {
    if (shell.notices.includes(text)) return;
    shell.notices.push(text);
    const line = document.createElement("div");
    line.textContent = text;
    line.addEventListener("pointerdown", () => line.remove());
    notices.appendChild(line);
    setTimeout(() => line.remove(), kNoticeSeconds * 1000);
  };

  // The safe insets of the screen in CSS pixels (env(safe-area-inset-*), read off a probe).
  function readInsets() {
    const style = getComputedStyle(probe);
    const px = (v) => parseFloat(v) || 0;
    return { top: px(style.paddingTop), right: px(style.paddingRight), bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
  }

  // What of the canvas the insets cover, as fractions of its size, for the game's UI layout.
  function passInsets() {
    const insets = shell.safeInsets;
    const r = canvas.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return;
    const clamp = (v) => Math.min(Math.max(v, 0), 1);
    const left = clamp((insets.left - r.left) / r.width);
    const right = clamp((r.right - (window.innerWidth - insets.right)) / r.width);
    const top = clamp((insets.top - r.top) / r.height);
    const bottom = clamp((r.bottom - (window.innerHeight - insets.bottom)) / r.height);
    shell.canvasInsets = { left, right, top, bottom };
    if (typeof Module !== "undefined" && Module._gauntlane_set_safe_insets) Module._gauntlane_set_safe_insets(left, right, bottom, top);
  }
  shell.passInsets = passInsets;

  function landscape() { return window.innerWidth > window.innerHeight; }
  function touchScreen() { return navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches; }

  // Portrait: the whole screen. Wider than 9:16: the whole height, a 9:16 column across.
  function fit() {
    const height = window.innerHeight;
    canvas.style.height = height + "px";
    canvas.style.width = Math.min(window.innerWidth, Math.round(height * kColumn)) + "px";
    shell.safeInsets = readInsets();
    passInsets();
    if (landscape() && touchScreen()) {
      // Only a page in full screen or installed may lock; a tab is told to turn instead.
      const lock = screen.orientation && screen.orientation.lock ? screen.orientation.lock("portrait") : Promise.reject();
      lock.then(() => { turn.hidden = true; }, () => { turn.hidden = !landscape(); });
    } else {
      turn.hidden = true;
    }
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  if (screen.orientation) screen.orientation.addEventListener("change", fit);
  fit();

  // The page is the game: no long-press menu, selection, pinch or double-tap zoom, and no
  // scrolling or pull-to-refresh from a drag anywhere on it.
  const stop = (e) => e.preventDefault();
  document.addEventListener("contextmenu", stop);
  document.addEventListener("selectstart", stop);
  document.addEventListener("dblclick", stop);
  document.addEventListener("gesturestart", stop);
  document.addEventListener("touchmove", (e) => { if (!e.target.closest || !e.target.closest("#notice")) e.preventDefault(); }, { passive: false });

  // The service worker keeps the game's files for play with no network (secure pages only:
  // https, or this machine).
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("gauntlane: no offline copy:", e.message));
    });
  }
})();
