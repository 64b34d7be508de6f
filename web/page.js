// The page around the game: the terminal emulator, the link the game's
// module talks to (Module.page, see web_console.cpp and web_saves.cpp), the
// save controls and the offer of a new game once a game has ended.
'use strict';

(function () {
  const COLUMNS = 80;
  const ROWS = 25;
  const STORAGE_KEY = 'mondkieselruf/glimwach.sav';
  // The game reads at most this much of a save file; the rest is ignored.
  const MAX_SAVE_BYTES = 1 << 20;

  // The classic text palette, in the order of the terminal's colour numbers
  // (ANSI: black, red, green, yellow, blue, magenta, cyan, white, then the
  // bright ones). The game's brown is the dim yellow.
  const theme = {
    foreground: '#aaaaaa',
    background: '#000000',
    cursor: '#aaaaaa',
    cursorAccent: '#000000',
    selectionBackground: '#5555ff',
    black: '#000000',
    red: '#aa0000',
    green: '#00aa00',
    yellow: '#aa5500',
    blue: '#0000aa',
    magenta: '#aa00aa',
    cyan: '#00aaaa',
    white: '#aaaaaa',
    brightBlack: '#555555',
    brightRed: '#ff5555',
    brightGreen: '#55ff55',
    brightYellow: '#ffff55',
    brightBlue: '#5555ff',
    brightMagenta: '#ff55ff',
    brightCyan: '#55ffff',
    brightWhite: '#ffffff',
  };

  const term = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    scrollback: 0,
    theme,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace',
    fontSize: 16,
    cursorBlink: false,
    drawBoldTextInBrightColors: false,
  });
  window.term = term;

  const statusLine = document.getElementById('status');
  const newGameButton = document.getElementById('new-game');
  const uploadInput = document.getElementById('upload-file');

  function say(text) {
    statusLine.textContent = text;
  }

  // --- Storage -----------------------------------------------------------------

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function storedSave() {
    try {
      const text = localStorage.getItem(STORAGE_KEY);
      return text === null ? null : fromBase64(text);
    } catch (e) {
      return null;
    }
  }

  // The game's last save in this page, for the download when the browser
  // refused to keep it.
  let lastSave = null;

  function storeSave(bytes) {
    lastSave = bytes;
    try {
      localStorage.setItem(STORAGE_KEY, toBase64(bytes));
      return true;
    } catch (e) {
      say('Der Browser hat den Spielstand nicht aufbewahrt: Er ist nur bis zum Schließen der Seite da. ' +
          'Mit „Spielstand herunterladen“ geht er nicht verloren.');
      return false;
    }
  }

  // What tests and curious players can look at besides window.term: whether
  // the game waits for a key with everything it wrote shown and every key
  // taken, how many bytes of key data came and went in, and whether it ended.
  const game = {
    received: 0,
    taken: 0,
    waitingForKey: false,
    writesPending: 0,
    over: false,
    get idle() {
      return this.waitingForKey && this.writesPending === 0 && this.taken === this.received;
    },
  };
  window.game = game;

  // An uploaded file waits here until the running game (or the next one)
  // takes it.
  let upload = null;

  // --- The link to one game ------------------------------------------------------

  let link = null;

  function makeLink() {
    const encoder = new TextEncoder();
    let keys = [];      // key data not yet taken, as UTF-8 byte arrays
    let wake = null;    // ends the game's current wait

    return {
      write(bytes) {
        ++game.writesPending;
        term.write(bytes, () => --game.writesPending);
      },
      // Resolves when key data or an upload is there, or after `ms`
      // milliseconds (never, when `ms` is negative).
      wait(ms) {
        if (keys.length > 0 || upload !== null) return Promise.resolve();
        return new Promise((resolve) => {
          let timer = null;
          game.waitingForKey = ms < 0;
          wake = () => {
            wake = null;
            game.waitingForKey = false;
            if (timer !== null) clearTimeout(timer);
            resolve();
          };
          if (ms >= 0) timer = setTimeout(wake, Math.min(ms, 0x7fffffff));
        });
      },
      // A timed hold: keys typed meanwhile wait for the game to ask.
      sleep(ms) {
        return new Promise((resolve) => setTimeout(resolve, Math.min(ms, 0x7fffffff)));
      },
      takeKeys(capacity) {
        const out = new Uint8Array(capacity);
        let n = 0;
        while (keys.length > 0 && n < capacity) {
          const chunk = keys[0];
          const part = Math.min(chunk.length, capacity - n);
          out.set(chunk.subarray(0, part), n);
          n += part;
          if (part === chunk.length) keys.shift(); else keys[0] = chunk.subarray(part);
        }
        game.taken += n;
        return out.subarray(0, n);
      },
      keyData(text) {
        const bytes = encoder.encode(text);
        game.received += bytes.length;
        keys.push(bytes);
        if (wake) wake();
      },
      nudge() {
        if (wake) wake();
      },
      storedSave,
      storeSave,
      takeUpload() {
        const bytes = upload;
        upload = null;
        return bytes;
      },
      uploadPlaced(ok) {
        say(ok ? 'Der hochgeladene Spielstand liegt bereit: Gib F ein, um ihn zu laden.'
               : 'Der hochgeladene Spielstand konnte nicht übernommen werden.');
      },
      gameOver() {
        link = null;
        game.over = true;
        game.waitingForKey = false;
        term.write('\x1b[?25l');  // no cursor in a terminal nobody types into
        say('Das Spiel ist zu Ende.');
        newGameButton.hidden = false;
        newGameButton.focus();
      },
    };
  }

  function startGame() {
    newGameButton.hidden = true;
    game.over = false;
    game.received = game.taken = 0;
    term.reset();
    link = makeLink();
    const thisLink = link;
    createMondkieselruf({
      page: link,
      print: () => {},
      printErr: (text) => console.warn(text),
      onAbort: () => {
        if (link === thisLink) thisLink.gameOver();
        say('Das Spiel ist auf einen Fehler gestoßen und wurde angehalten.');
      },
    }).catch((error) => {
      say('Das Spiel konnte nicht geladen werden: ' + error);
    });
    term.focus();
  }

  // --- Keys ---------------------------------------------------------------------

  term.onData((data) => {
    if (link) link.keyData(data);
  });

  // Keys the browser keeps: copying a selection, the function keys and every
  // shortcut with Ctrl, Alt or Meta (reload, new tab, ...). AltGr still types.
  term.attachCustomKeyEventHandler((event) => {
    if (event.type !== 'keydown') return true;
    if (event.getModifierState && event.getModifierState('AltGraph')) return true;
    if (/^F[0-9]+$/.test(event.key)) return false;
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    return true;
  });

  // --- Size -----------------------------------------------------------------------

  // The font size that lets the whole 80 by 25 screen fit the window. The
  // terminal keeps its columns and rows; only the letters grow or shrink.
  function fit() {
    const under = document.getElementById('under');
    const screen = term.element.querySelector('.xterm-screen');
    const width = window.innerWidth - 16;
    const height = window.innerHeight - under.offsetHeight - 16;
    let size = term.options.fontSize;
    for (let i = 0; i < 4; ++i) {
      const w = screen.offsetWidth;
      const h = screen.offsetHeight;
      if (w === 0 || h === 0) break;
      const next = Math.max(4, Math.floor(size * Math.min(width / w, height / h) * 2) / 2);
      if (next === size) break;
      term.options.fontSize = next;
      size = next;
    }
  }

  // Once per frame at most, when the window or the lines under the terminal
  // (a message, the new-game button) change size.
  let fitPending = false;
  function fitSoon() {
    if (fitPending) return;
    fitPending = true;
    requestAnimationFrame(() => {
      fitPending = false;
      fit();
    });
  }
  window.addEventListener('resize', fitSoon);
  new ResizeObserver(fitSoon).observe(document.getElementById('under'));

  // --- Controls -------------------------------------------------------------------

  document.getElementById('download').addEventListener('click', () => {
    const bytes = lastSave !== null ? lastSave : storedSave();
    if (bytes === null) {
      say('Es gibt noch keinen Spielstand: Speichere im Spiel mit S.');
    } else {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const anchor = document.createElement('a');
      anchor.href = url;
      anchor.download = 'glimwach.sav';
      document.body.appendChild(anchor);
      anchor.click();
      anchor.remove();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    }
    term.focus();
  });

  document.getElementById('upload').addEventListener('click', () => uploadInput.click());
  uploadInput.addEventListener('change', async () => {
    const file = uploadInput.files[0];
    uploadInput.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.slice(0, MAX_SAVE_BYTES).arrayBuffer());
    upload = bytes;
    say('Der Spielstand wird übernommen ...');
    if (link) link.nudge();
    term.focus();
  });

  document.getElementById('screen-reader').addEventListener('change', (event) => {
    term.options.screenReaderMode = event.target.checked;
    term.focus();
  });

  newGameButton.addEventListener('click', () => {
    say('');
    startGame();
  });

  term.open(document.getElementById('terminal'));
  fit();
  startGame();
})();
