// Runs before the game: where its data and store are, its log in the
// console, and the store's folder filled from IndexedDB before main().
Module['arguments'] = ['--data', '/data', '--prefs', '/save/prefs'];
Module['print'] = function (line) { console.log(line); };
Module['printErr'] = function (line) { console.log(line); };
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('tidebite-store');
  FS.syncfs(true, function (err) {
    if (err) console.log('store: IndexedDB could not be read (' + err + '); starting without saved progress');
    else Module['tidebiteStoreReadOnly'] = storeIsFromNewerBuild();
    removeRunDependency('tidebite-store');
  });
});
// The store's layout in IndexedDB, written beside it as /save/format: raise
// it when a build writes a store that older builds cannot read. An older
// build that finds a higher one plays without writing, so an update's
// progress is never lost to a start of the old build (say, from a page
// still open somewhere).
Module['tidebiteStoreFormat'] = 1;
function storeIsFromNewerBuild() {
  var found = 0;
  try {
    found = parseInt(FS.readFile('/save/format', { encoding: 'utf8' }), 10) || 0;
  } catch (e) {
    return false;  // none yet: this build writes the first
  }
  if (found <= Module['tidebiteStoreFormat']) return false;
  var line = 'Your progress was saved by a newer version of Tidebite; this one plays without changing it. Reload to update.';
  var notice = document.getElementById('notice');
  if (notice) {
    notice.textContent = line;
    notice.style.display = 'block';
  }
  console.log('store: format ' + found + ' is newer than this build\'s ' + Module['tidebiteStoreFormat'] + '; the store is left as it is');
  return true;
}
// The page (and its tests) ask the running game about itself through this.
Module['tidebite'] = {
  query: function (what) {
    if (!Module['tidebiteSession']) return '';
    return Module['ccall']('tb_web_query', 'string', ['number', 'string'], [Module['tidebiteSession'], what]);
  },
  // The states of the game's audio contexts ("suspended" until a gesture).
  sound: function () { return Module['tidebiteSoundStates'] ? Module['tidebiteSoundStates']() : []; },
};
