// The page around the game: the canvas fitted at 4:3, the loading bar, the panel that
// starts the sound (browsers let a page play sound only after a key or a tap), the
// keys kept from the browser, full screen, a phone held upright, the offline copy
// (sw.js), and the closing panel after a quit.
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var game = document.getElementById('game');
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var progress = document.getElementById('progress');
  var start = document.getElementById('start');
  var fullScreen = document.getElementById('full-screen');
  var thanks = document.getElementById('thanks');
  var failed = document.getElementById('failed');
  var turn = document.getElementById('turn');
  var kFrameWidth = 4;
  var kFrameHeight = 3;
  var state = 'loading'; // then 'start', 'playing', 'over'
  var wantFullScreen = false;

  // The largest 4:3 box `width` x `height` holds, in whole CSS pixels.
  function pictureBox(width, height) {
    if (width * kFrameHeight > height * kFrameWidth) {
      width = Math.floor((height * kFrameWidth) / kFrameHeight);
    } else {
      height = Math.floor((width * kFrameHeight) / kFrameWidth);
    }
    return {width: width, height: height};
  }

  // The canvas is exactly the picture's box, in a window as in full screen (where the
  // bars around it are the page's): SDL places a click or a touch on the canvas's own
  // box, so the box must be the picture's.
  function fit() {
    var box;
    if (document.fullscreenElement === game) {
      game.style.width = game.style.height = '';
      box = pictureBox(game.clientWidth, game.clientHeight);
    } else {
      box = pictureBox(stage.clientWidth, stage.clientHeight);
      game.style.width = box.width + 'px';
      game.style.height = box.height + 'px';
    }
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    showTurn();
  }

  // A touch screen held upright is asked to turn: the game plays across it.
  var touchScreen = 'ontouchstart' in window || navigator.maxTouchPoints > 0;
  function showTouch() {
    document.body.classList.toggle('touch', touchScreen);
  }
  // While it shows, the game pauses as it does when the page loses the focus.
  function showTurn() {
    var upright = touchScreen && window.innerHeight > window.innerWidth;
    if (upright === !turn.hidden) return;
    turn.hidden = !upright;
    if (state === 'playing') window.dispatchEvent(new Event(upright ? 'blur' : 'focus'));
  }
  window.addEventListener('touchstart', function () {
    if (touchScreen) return;
    touchScreen = true;
    showTouch();
    showTurn();
  }, {capture: true, passive: true});
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  showTouch();
  fit();

  function show(panel) {
    [loading, start, thanks, failed].forEach(function (each) {
      each.hidden = each !== panel;
    });
  }

  function setFullScreen(on) {
    if (on && !document.fullscreenElement && game.requestFullscreen) {
      game.requestFullscreen().catch(function () {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    }
  }

  function play() {
    if (state !== 'start') return;
    state = 'playing';
    show(null);
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    if (wantFullScreen) setFullScreen(true);
    canvas.focus();
  }

  // Keys the game takes never scroll the page or work the browser's own shortcuts
  // (F11, Space, the arrows); Escape is the game's (the browser still leaves full
  // screen on it). Keys with Control, Alt or the system key held stay the browser's.
  var kBrowserModifiers = ['ctrlKey', 'altKey', 'metaKey'];
  function keyDown(event) {
    if (state === 'start') {
      event.preventDefault();
      event.stopImmediatePropagation(); // the key that starts the game is not a game key
      play();
      return;
    }
    if (state !== 'playing') return;
    var held = kBrowserModifiers.some(function (modifier) {
      return event[modifier];
    });
    if (!held || event.key === 'Control' || event.key === 'Alt') event.preventDefault();
  }
  window.addEventListener('keydown', keyDown, true);
  window.addEventListener('keyup', function (event) {
    if (state === 'start') event.stopImmediatePropagation();
  }, true);
  start.addEventListener('click', play);
  function chooseFullScreen(on) {
    wantFullScreen = on;
    fullScreen.setAttribute('aria-pressed', on ? 'true' : 'false');
    fullScreen.textContent = 'Full screen: ' + (on ? 'on' : 'off');
  }
  fullScreen.addEventListener('click', function (event) {
    event.stopPropagation(); // the choice is not the tap that starts
    chooseFullScreen(!wantFullScreen);
  });
  document.getElementById('again').addEventListener('click', function () {
    window.location.reload();
  });

  var kDownloading = /\((\d+(?:\.\d+)?)\/(\d+)\)/;
  window.Module = {
    canvas: canvas,
    setStatus: function (text) {
      if (!text || state !== 'loading') return;
      var parts = kDownloading.exec(text);
      if (parts) {
        progress.value = Number(parts[1]) / Number(parts[2]);
        loadingText.textContent = 'Loading… ' + Math.round(progress.value * 100) + ' %';
      } else {
        progress.removeAttribute('value');
        loadingText.textContent = 'Starting…';
      }
    },
    // The game's first frame is drawn: the game waits for its first key.
    onFirstFrame: function () {
      Module.firstFrameAt = performance.now();
      if (state !== 'loading') return;
      // A browser that lets pages play sound unasked would play the title music
      // behind the panel: the sound starts with the first key everywhere.
      var sdl = Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') sdl.audioContext.suspend();
      state = 'start';
      show(start);
      keepOffline();
    },
    // The game's full screen choice (F11, or remembered): taken at once while playing
    // (just after the key), and offered on the start panel before.
    setFullScreen: function (on) {
      if (state === 'playing') {
        setFullScreen(on);
      } else {
        chooseFullScreen(on);
      }
    },
    onGameQuit: function () {
      state = 'over';
      setFullScreen(false);
      show(thanks);
    },
    onAbort: function (what) {
      state = 'over';
      document.getElementById('failed-text').textContent = String(what);
      show(failed);
    },
    printErr: function (text) {
      console.warn(text);
    },
  };
  // The offline copy: registered once the game has loaded all it needs, so a new
  // build's worker never serves part of a page that is still loading. A new build
  // replaces the copy whole and says so once.
  var kUpdated = 'A new version of Pinefall is ready: reload the page to play it.';
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var hadWorker = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!hadWorker) return;
      hadWorker = false;
      console.info('Pinefall: ' + kUpdated);
      var note = document.getElementById('updated');
      note.textContent = kUpdated;
      note.hidden = false;
    });
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.info('Pinefall: no offline copy:', error && error.message);
    });
  }

  window.addEventListener('error', function (event) {
    if (state === 'loading') Module.onAbort(event.message);
  });
})();
