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
  holdTheStore(function () {
    FS.syncfs(true, function (err) {
      if (err) console.log('store: IndexedDB could not be read (' + err + '); starting without saved progress');
      else Module['tidebiteStoreReadOnly'] = Module['tidebiteStoreReadOnly'] || storeIsFromNewerBuild();
      removeRunDependency('tidebite-store');
    });
  });
});
// Two tabs of one origin share one store: the first holds a lock on it for
// as long as it is open; a later one is told so and plays without saving,
// so neither overwrites the other's progress. The lock is waited for a
// moment, since a reloaded page's old document may still be letting it go.
// A browser without Web Locks plays as before.
function holdTheStore(then) {
  if (!navigator.locks || !navigator.locks.request) {
    then();
    return;
  }
  var decided = false;
  var giveUp = setTimeout(function () {
    decided = true;
    Module['tidebiteStoreReadOnly'] = true;
    showNotice('Tidebite is open in another tab; this one plays without saving.');
    console.log('store: another tab holds it; this one does not save');
    then();
  }, 1500);
  navigator.locks.request('tidebite-store', function () {
    if (decided) return undefined;  // too late: this tab already plays without saving
    decided = true;
    clearTimeout(giveUp);
    then();
    return new Promise(function () {});  // held until the page goes
  }).catch(function (e) {
    if (decided) return;
    decided = true;
    clearTimeout(giveUp);
    console.log('store: no lock could be had (' + e + ')');
    then();
  });
}
function showNotice(line) {
  var notice = document.getElementById('notice');
  if (notice) {
    notice.textContent = line;
    notice.style.display = 'block';
  }
}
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
  showNotice('Your progress was saved by a newer version of Tidebite; this one plays without changing it. Reload to update.');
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
