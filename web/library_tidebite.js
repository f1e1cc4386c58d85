// The page around the game, called from src/platform/app/web/web_page.h.
mergeInto(LibraryManager.library, {
  $TidebitePage: {
    backPresses: 0,
    flushing: false,
    flushAgain: false,
    wakeLock: null,
    wantAwake: false,
    soundOn: false,

    audioContexts: function () {
      var all = [];
      if (typeof AL === 'undefined' || !AL.contexts) return all;
      for (var id in AL.contexts) {
        if (AL.contexts[id] && AL.contexts[id].audioCtx) all.push(AL.contexts[id].audioCtx);
      }
      return all;
    },

    // Asked for inside a gesture's own event, the one moment a browser lets
    // a page start its sound; every gesture tries until the sound runs.
    resumeSound: function () {
      if (TidebitePage.soundOn) return;
      var contexts = TidebitePage.audioContexts();
      var report = function () {
        if (TidebitePage.soundOn || !contexts.every(function (c) { return c.state === 'running'; })) return;
        TidebitePage.soundOn = true;
        console.log('sound: started by the first touch');
      };
      contexts.forEach(function (c) {
        if (c.state !== 'running') c.resume().then(report, function (e) { console.log('sound: the browser keeps it off (' + e + ')'); });
      });
      if (contexts.length) report();
    },

    // The offline copy is made once the game runs, so that it does not
    // compete with the first start for the network. Each start asks whether
    // the host has a newer build: it is fetched while this one plays and
    // runs from the next start on.
    keepOfflineCopy: function () {
      if (!navigator.serviceWorker) return;
      var version = Module['tidebiteVersion'];
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        if (registration.active) {
          registration.update().then(function () {
            if (registration.installing) console.log('offline: fetching a newer build for the next start');
          }, function () {});
        }
        return navigator.serviceWorker.ready;
      }).then(function () {
        console.log('offline: build ' + version + ' is kept for playing without a network');
      }, function (e) {
        console.log('offline: this browser keeps no copy (' + e + ')');
      });
    },

    // The session's last minutes as a file the browser saves: a recording
    // that `tidebite --headless --script FILE` replays.
    saveRecording: function () {
      var text = Module['tidebite'].query('recording');
      if (!text) return;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      link.download = 'tidebite-session.rec';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
      console.log('recording: saved ' + text.length + ' bytes as tidebite-session.rec');
    },
    requestWakeLock: function () {
      if (!TidebitePage.wantAwake || TidebitePage.wakeLock || document.hidden) return;
      if (!navigator.wakeLock) {
        console.log('screen: this browser cannot keep it awake');
        return;
      }
      navigator.wakeLock.request('screen').then(function (lock) {
        TidebitePage.wakeLock = lock;
        lock.addEventListener('release', function () { TidebitePage.wakeLock = null; });
        console.log('screen: kept awake while playing');
        if (!TidebitePage.wantAwake) lock.release();
      }, function (e) { console.log('screen: the browser lets it sleep (' + e.name + ')'); });
    },
  },

  tb_page_install__deps: ['$TidebitePage', '$AL'],
  tb_page_install: function (session) {
    Module['tidebiteSession'] = session;
    Module['tidebiteSoundStates'] = function () {
      return TidebitePage.audioContexts().map(function (c) { return c.state; });
    };
    // The back button: one extra history entry that each press uses up and
    // that is put back at once, so the page never leaves by it.
    history.replaceState({ tidebite: 'base' }, '');
    history.pushState({ tidebite: 'game' }, '');
    window.addEventListener('popstate', function () {
      TidebitePage.backPresses++;
      history.pushState({ tidebite: 'game' }, '');
    });
    // Browsers start sound only from a gesture; touchend and pointerup count
    // as one where touchstart does not.
    ['touchend', 'pointerup', 'keydown', 'click'].forEach(function (type) {
      document.addEventListener(type, TidebitePage.resumeSound, true);
    });
    // No pinch, double-tap zoom, pull-to-refresh or scrolling of the page.
    ['gesturestart', 'gesturechange', 'dblclick', 'contextmenu'].forEach(function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
    });
    document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
    document.addEventListener('visibilitychange', TidebitePage.requestWakeLock);
    // F9 saves the recording (a bug report's replay).
    document.addEventListener('keydown', function (e) {
      if (e.key !== 'F9') return;
      e.preventDefault();
      TidebitePage.saveRecording();
    }, true);
    var status = document.getElementById('status');
    if (status) status.style.display = 'none';
    TidebitePage.keepOfflineCopy();
  },

  tb_page_take_back_presses__deps: ['$TidebitePage'],
  tb_page_take_back_presses: function () {
    var n = TidebitePage.backPresses;
    TidebitePage.backPresses = 0;
    return n;
  },

  // One copy at a time; a save during a copy asks for one more after it.
  // Every copy carries this build's format mark; none is made of a store
  // that a newer build wrote.
  tb_page_flush_store__deps: ['$TidebitePage'],
  tb_page_flush_store: function () {
    if (Module['tidebiteStoreReadOnly']) {
      console.log('store: not copied to IndexedDB (this page plays without saving)');
      return;
    }
    if (TidebitePage.flushing) {
      TidebitePage.flushAgain = true;
      return;
    }
    TidebitePage.flushing = true;
    FS.writeFile('/save/format', Module['tidebiteStoreFormat'] + '\n');
    FS.syncfs(false, function (err) {
      TidebitePage.flushing = false;
      if (err) console.log('store: could not copy to IndexedDB (' + err + ')');
      else console.log('store: saved to IndexedDB');
      if (TidebitePage.flushAgain) {
        TidebitePage.flushAgain = false;
        _tb_page_flush_store();
      }
    });
  },

  // Upright, the page covers the game and asks for the phone to be turned.
  tb_page_upright: function () {
    return window.matchMedia && window.matchMedia('(orientation: portrait)').matches ? 1 : 0;
  },

  tb_page_open: function (address) {
    var tab = window.open(UTF8ToString(address), '_blank');
    if (!tab) return 0;
    try { tab.opener = null; } catch (e) {}
    return 1;
  },

  tb_page_keep_awake__deps: ['$TidebitePage'],
  tb_page_keep_awake: function (on) {
    TidebitePage.wantAwake = !!on;
    if (on) TidebitePage.requestWakeLock();
    else if (TidebitePage.wakeLock) TidebitePage.wakeLock.release();
  },

  // Phones only: desktop browsers lack the call or ignore it.
  tb_page_vibrate: function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  },

  tb_page_touch_screen: function () {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },

  tb_page_languages__deps: ['$stringToNewUTF8'],
  tb_page_languages: function () {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    return stringToNewUTF8(Array.prototype.join.call(list, ','));
  },

  tb_page_goodbye__deps: ['$TidebitePage'],
  tb_page_goodbye: function () {
    TidebitePage.wantAwake = false;
    if (TidebitePage.wakeLock) TidebitePage.wakeLock.release();
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.display = 'none';
    var bye = document.getElementById('goodbye');
    if (bye) bye.style.display = 'flex';
  },
});
