// The page's side of the game module (linked in with --pre-js): the command
// line made from the page's address, the save folder kept in IndexedDB, and
// the copies of it that the game asks for (engine/platform/WebPage).
//
//   index.html                         the game; saves in the browser
//   index.html?autoplay=1&levels=3&seed=7   the built-in player, JSON lines on the console
(function () {
  var SAVE_DIR = '/save';
  var query = new URLSearchParams((typeof location !== 'undefined' && location.search) || '');
  var args = ['--assets', '/assets'];
  var whole = /^[0-9]{1,9}$/;
  if (query.get('autoplay') === '1') {
    // The built-in player keeps to a temporary store of its own.
    args.push('--autoplay', '--headless', '--json', '--log-level', 'error');
    if (whole.test(query.get('levels') || '')) args.push('--levels', query.get('levels'));
  } else {
    args.push('--data-dir', SAVE_DIR + '/cupfall');
    if (query.get('log')) args.push('--log-level', query.get('log'));
  }
  if (whole.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  Module['arguments'] = args;

  var storing = false, again = false;
  // Copies the save folder to IndexedDB; a copy asked for while one is under
  // way follows it, so the last state always reaches the browser's storage.
  Module['cupfallStoreSaves'] = function () {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.error('[error] the saves could not be stored in the browser: ' + err);
      else if (Module['onSavesStored']) Module['onSavesStored']();
      if (again) { again = false; Module['cupfallStoreSaves'](); }
    });
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    // The saves are loaded before the game starts.
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('cupfall-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('[error] the saves could not be loaded from the browser: ' + err);
      removeRunDependency('cupfall-saves');
    });
  });

  if (typeof document !== 'undefined') {
    var hidden = function () {
      if (Module['calledRun'] && Module['_cupfall_web_page_hidden']) Module['_cupfall_web_page_hidden']();
    };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') hidden();
    });
    window.addEventListener('pagehide', hidden);
  }
})();
