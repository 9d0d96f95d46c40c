// The player's saved files (settings, best scores, replays) live under the page's
// home folder, kept in the browser's IndexedDB between visits: read back before the
// game starts, and written out after each file the game writes there.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var home = '/home/web_user';
  var saving = false;
  var again = false;

  // One save at a time; writes that come meanwhile are saved by one more after it.
  function save() {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('Pinefall: the saved files could not be kept:', error);
      if (Module.onFilesSaved) Module.onFilesSaved();
      if (again) {
        again = false;
        save();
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
