// Runs before the game starts: the player's progress lives in the page's IndexedDB, mounted
// at /data, and is read in before main() runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("gauntlane-progress");
  FS.syncfs(true, function (err) {
    if (err) console.error("gauntlane: the progress could not be read from IndexedDB:", err);
    removeRunDependency("gauntlane-progress");
  });
});

// The store calls this after each write: /data is copied into IndexedDB. A write made while a
// copy is going on asks for one more copy after it, so the last write always lands.
(function () {
  let copying = false;
  let again = false;
  Module.persistStore = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error("gauntlane: the progress could not be written to IndexedDB:", err);
      if (again) {
        again = false;
        Module.persistStore();
      } else if (Module.onPersisted) {
        Module.onPersisted();
      }
    });
  };
})();
