// Runs before the game starts: the player's progress lives in the page's IndexedDB, mounted
// at /data, and is read in before main() runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("gauntlane-progress");
  FS.syncfs(true, function (err) {
    if (err) {
      console.error("gauntlane: the progress could not be read from IndexedDB:", err);
      Module.storeTrouble(err);
    }
    Module.storeCopied();
    removeRunDependency("gauntlane-progress");
  });
});

// The copy of /data in IndexedDB. A write of the store asks for a copy; the copy is started
// before the browser can do anything else (at the end of the task that wrote), all of its
// requests issued at once and committed, so a page that goes away right after a write
// still keeps it. Each copy writes every file (the progress is a few pages; two writes in
// one millisecond share a modification time, so times cannot tell them apart). Hiding or
// leaving the page flushes whatever is left. A copy that fails (the quota, a storage the
// browser refuses) is told once on the page; the game plays on, and the next write tries
// again with every file.
(function () {
  const kMount = "/data";
  let copied = {};       // path -> whether it is a folder, for what IndexedDB holds or is given
  let asked = false;     // a write is waiting for its copy
  let told = false;

  // Every file and folder under /data, and whether it is a folder.
  function localFiles() {
    const found = {};
    const folders = [kMount];
    while (folders.length) {
      const folder = folders.pop();
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const path = folder + "/" + name;
        const stat = FS.stat(path);
        const isFolder = FS.isDir(stat.mode);
        if (isFolder) folders.push(path);
        found[path] = isFolder;
      }
    }
    return found;
  }

  Module.storeTrouble = function (error) {
    if (told) return;
    told = true;
    const what = (error && (error.name || error.message)) || String(error);
    console.error("gauntlane: the progress could not be copied into IndexedDB: " + ((error && error.message) || what));
    if (Module.onStoreTrouble) Module.onStoreTrouble(what);
  };

  // After the first read: IndexedDB holds what /data holds.
  Module.storeCopied = function () {
    try {
      copied = localFiles();
    } catch (e) {
      copied = {};
    }
  };

  // Copies what changed now, in one transaction whose requests all go out in this task.
  Module.flushStore = function () {
    asked = false;
    const db = IDBFS.dbs[kMount];
    if (!db) {
      Module.storeTrouble(new Error("IndexedDB is not open"));
      return;
    }
    let local;
    try {
      local = localFiles();
    } catch (e) {
      Module.storeTrouble(e);
      return;
    }
    const put = Object.keys(local).filter((p) => !local[p] || !(p in copied)).sort();
    const gone = Object.keys(copied).filter((p) => !(p in local)).sort().reverse();
    if (!put.length && !gone.length) return;
    const before = copied;
    copied = local;
    const fail = (error) => {
      // Unknown again: the next copy writes every file.
      copied = {};
      Module.storeTrouble(error);
    };
    try {
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      transaction.onabort = () => fail(transaction.error || new Error("the copy was aborted"));
      transaction.oncomplete = () => { if (Module.onPersisted) Module.onPersisted(); };
      for (const path of put) {
        IDBFS.loadLocalEntry(path, (err, entry) => {
          if (err) throw err;
          store.put(entry, path);
        });
      }
      for (const path of gone) store.delete(path);
      // Committed now rather than when the page next idles.
      if (transaction.commit) transaction.commit();
    } catch (e) {
      copied = before;
      fail(e);
    }
  };

  // The store calls this after each write: the copy goes out once the writing task ends,
  // one copy for all the writes of one frame.
  Module.persistStore = function () {
    if (asked) return;
    asked = true;
    queueMicrotask(Module.flushStore);
  };

  const flushIfAsked = () => { if (asked || IDBFS.dbs[kMount]) Module.flushStore(); };
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") flushIfAsked(); });
  window.addEventListener("pagehide", flushIfAsked);
})();
