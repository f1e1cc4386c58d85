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
    removeRunDependency('tidebite-store');
  });
});
// The page (and its tests) ask the running game about itself through this.
Module['tidebite'] = {
  query: function (what) {
    if (!Module['tidebiteSession']) return '';
    return Module['ccall']('tb_web_query', 'string', ['number', 'string'], [Module['tidebiteSession'], what]);
  },
  // The states of the game's audio contexts ("suspended" until a gesture).
  sound: function () { return Module['tidebiteSoundStates'] ? Module['tidebiteSoundStates']() : []; },
};
