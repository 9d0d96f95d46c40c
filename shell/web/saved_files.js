// The player's saved files (settings, best scores, replays) live under the page's
// home folder, kept in the browser's IndexedDB between visits: read back before the
// game starts, and copied out after each step of the game that writes there.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var home = '/home/web_user';
  var saving = false;
  var again = false;
  var due = false;

  // Once the game's step that wrote has run to its end: a file written under a
  // passing name and then renamed over the old one is gone by then, whereas a copy
  // made at the first close would find it gone half-way and fail. One copy at a time;
  // writes that come meanwhile are copied by one more after it, and a copy that met a
  // file changing under it is tried once more before it counts as failed.
  function save() {
    if (due) return;
    due = true;
    setTimeout(copy, 0);
  }

  function copy(retry) {
    due = false;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error && !retry) {
        copy(true);
        return;
      }
      if (error) console.warn('Pinefall: the saved files could not be kept:', error);
      if (Module.onFilesSaved) Module.onFilesSaved();
      if (again) {
        again = false;
        copy();
      }
    });
  }

  function isSaved(path) {
    return typeof path === 'string' && path.indexOf(home + '/') === 0;
  }

  var close = FS.close;
  FS.close = function (stream) {
    var written = stream && (stream.flags & 3) !== 0 && isSaved(stream.path);
    var result = close.apply(FS, arguments);
    if (written) save();
    return result;
  };
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    if (isSaved(to)) save();
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var result = unlink.apply(FS, arguments);
    if (isSaved(path)) save();
    return result;
  };

  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Pinefall: the saved files could not be read:', error);
    removeRunDependency('saved-files');
  });
});
