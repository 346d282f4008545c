// The page side of src/platform/host/WebPlatform.cpp: the save folder kept in
// the browser's IndexedDB (IDBFS), written back after each frame in which a
// file in it was synced to disk, and the facts the game tells the page.
mergeInto(LibraryManager.library, {
  $UVWeb__deps: ['$FS', '$IDBFS'],
  $UVWeb: {
    folder: null,
    synced: false,       // a file in the folder was synced since the last write-back began
    writing: false,      // a write-back is under way (IDBFS allows one at a time)
    writeBacks: 0,
    lastWriteBackMs: 0,
    mount: function(folder) {
      UVWeb.folder = folder;
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
      FS.syncfs(true, function(err) {
        if (err) console.error('undead-volley: the saved files could not be read back: ' + err);
        Module['_uv_web_storage_ready']();
      });
    },
    // An fsync or fdatasync: SQLite's "this write is kept". A file of the
    // folder gets a timestamp after every one before it, since IDBFS writes
    // back only files whose timestamp (in milliseconds) changed.
    fileSynced: function(fd) {
      var stream = FS.getStream(fd);
      if (!stream) return {{{ cDefine('EBADF') }}};
      if (UVWeb.folder && stream.path && stream.path.indexOf(UVWeb.folder + '/') === 0) {
        var node = stream.node;
        node.timestamp = Math.max(Date.now(), (node.timestamp || 0) + 1);
        UVWeb.synced = true;
      }
      return 0;
    },
    writeBackIfSynced: function() {
      if (!UVWeb.synced || UVWeb.writing) return;
      UVWeb.synced = false;
      UVWeb.writing = true;
      var started = performance.now();
      FS.syncfs(false, function(err) {
        UVWeb.writing = false;
        UVWeb.writeBacks++;
        UVWeb.lastWriteBackMs = performance.now() - started;
        if (err) {
          console.error('undead-volley: the save could not be written to the browser storage: ' + err);
          UVWeb.synced = true;  // try again after the next frame
        }
      });
    },
    announce: function(fact) {
      console.log('undead-volley: ' + fact);
      (Module['facts'] = Module['facts'] || []).push(fact);
      if (Module['onFact']) Module['onFact'](fact);
    },
  },

  fd_sync__deps: ['$UVWeb'],
  fd_sync: function(fd) { return UVWeb.fileSynced(fd); },
  __syscall_fdatasync__deps: ['$UVWeb'],
  __syscall_fdatasync: function(fd) { return -UVWeb.fileSynced(fd); },
  uv_web_library_anchor__deps: ['$UVWeb'],
  uv_web_library_anchor: function() {},
});
