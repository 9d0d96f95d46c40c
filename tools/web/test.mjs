// make web-test: the browser game served from 127.0.0.1 (Node's own HTTP server) and
// played in Debian's Chromium, headless, through playwright-core: start-up log, title,
// sound after the first key, play, pause on blur, the remembered mute and difficulty
// after a reload, the game's pace at 30 and 144 browser frames a second, the quit
// panel, no page errors; then a phone by touch alone (upright and on its side, level 1
// played by holds and taps, full screen, a tap on Quit), the canvas placed on
// the picture in every layout, and the page played offline after one visit. Figures
// (first frame, frames a second, sizes) are printed, not asserted.
//
//   node test.mjs WEB_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.resolve(process.argv[2] || 'build/web');
const shotsDir = path.join(web, '..', 'web-test');

const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=user-gesture-required',
];
// The canvas is exactly 1024x768 CSS pixels below the page's heading at this size.
const VIEWPORT = { width: 1024, height: 900 };
const READY_LINE = 'Game Specific Objects Initialized';
const START_LINES = [
  'Log file created successfully!', '',
  /^Using (Hardware|Software) Vertex Processing$/,
  'Sprite Handler Created', 'Direct3D objects initialized', 'DirectSound Initialized',
  'DirectInput Initialized', 'Mouse Initialized', 'Keyboard Initialized',
];
const ERROR_WORDS = /fail|error|problem|incorrect/i;
const SETTINGS = '/home/web_user/.config/pinefall/settings';
const STEP_MS = 15;

const STARTUP_TIMEOUT = 60000;
const SCREEN_TIMEOUT = 20000;
const TITLE_MOST_DISTANCE = 0.08; // RMS over the grid, of 1: the moving aircraft differ
const SOUND_LEAST_PEAK = 0.01; // of full scale, the title music after the first key
const SILENT_MOST_PEAK = 0.001;
const WALK_SECONDS = 0.6;
const WALK_LEAST_PIXELS = 30;
const THROW_LEAST_PIXELS = 150; // a pinecone's pixels above Zib, over what moved anyway
const THROW_QUIET_LOOKS = 8;  // watches of the column before the throw, while a piece crosses it
// The watch takes in a piece's width either side of the column: a piece beside it can
// meet the cone within a frame or two, and the cone is gone before it is seen.
const THROW_WATCH_MARGIN = 80;
const PACE_HOLD_MS = 500; // Zib walks some 400 pixels: he stops short of the right edge
const PACE_RATE_MS = 1000;
const TO_EDGE_MS = 1300; // Zib walks to the left edge from anywhere (some 870 pixels)
const PACE_TOLERANCE = 0.15; // of the expected frames or distance
const STILL_MOST_PIXELS = 50; // a paused frame keeps still
const FPS_LINE_RIGHT = 220; // the top-left strip of the frame-rate line, with its halo
const FPS_LINE_BOTTOM = 30;
const BUSY_SECONDS = 3;
const DOWNLOAD_MOST_BYTES = 16e6;

let failures = 0;
function note(text) {
  console.log(`web-test: ${text}`);
}
function check(ok, text) {
  if (ok) {
    note(`ok   ${text}`);
  } else {
    failures++;
    note(`FAIL ${text}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- The page, served as any static host would.
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain',
};
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(web, name === '/' ? 'index.html' : name);
    if (!file.startsWith(web + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    // A file's .gz in its place where the browser takes gzip, as a host may serve it.
    const packed = file + '.gz';
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(packed);
    const sent = gzip ? packed : file;
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(sent).size,
      'Cache-Control': 'no-store',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
    });
    fs.createReadStream(sent).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- What the canvas shows, judged by tools/web/screens.py against the game's pictures.
const screens = spawn('/usr/bin/python3', [path.join(here, 'screens.py')], {
  stdio: ['pipe', 'pipe', 'inherit'],
});
const answers = readline.createInterface({ input: screens.stdout });
const waiting = [];
answers.on('line', (line) => waiting.shift()(JSON.parse(line)));
function ask(...words) {
  return new Promise((resolve) => {
    waiting.push(resolve);
    screens.stdin.write(words.join(' ') + '\n');
  });
}

// ---- Set before any of the page's scripts: the pace of requestAnimationFrame (the
// browser's own unless window.__paceHz is set) and a meter on the page's sound.
const PAGE_HOOKS = `(() => {
  const browserFrame = window.requestAnimationFrame.bind(window);
  window.__paceHz = 0;
  window.requestAnimationFrame = (callback) => window.__paceHz
    ? setTimeout(() => callback(performance.now()), 1000 / window.__paceHz)
    : browserFrame(callback);
  const connect = AudioNode.prototype.connect;
  window.__meters = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const meter = this.context.createAnalyser();
      meter.fftSize = 2048;
      connect.call(this, meter);
      window.__meters.push(meter);
    }
    return connect.call(this, target, ...rest);
  };
  window.__peak = () => {
    let peak = 0;
    for (const meter of window.__meters) {
      const samples = new Float32Array(meter.fftSize);
      meter.getFloatTimeDomainData(samples);
      for (const value of samples) peak = Math.max(peak, Math.abs(value));
    }
    return peak;
  };
})();`;

let shotCount = 0;
async function canvasShot(page, name) {
  const file = path.join(shotsDir, `${String(++shotCount).padStart(2, '0')}-${name}.png`);
  await page.locator('#canvas').screenshot({ path: file });
  return file;
}
async function waitForScreen(page, want) {
  const deadline = Date.now() + SCREEN_TIMEOUT;
  let seen;
  while (Date.now() < deadline) {
    seen = await ask('look', await canvasShot(page, want.replace(/ /g, '-')));
    if (seen.nearest === want) return true;
    await sleep(200);
  }
  note(`the canvas shows ${seen && seen.nearest}, not ${want}`);
  return false;
}
async function press(page, key, holdMs = 80) {
  await page.keyboard.down(key);
  await sleep(holdMs);
  await page.keyboard.up(key);
}
// The first key, with the start panel's full screen choice off.
async function startWithoutFullScreen(page) {
  await page.evaluate(() => {
    const choice = document.getElementById('full-screen');
    if (choice.getAttribute('aria-pressed') === 'true') choice.click();
  });
  await press(page, 'Space');
}
async function peakOver(page, ms) {
  let peak = 0;
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    peak = Math.max(peak, await page.evaluate(() => window.__peak()));
  }
  return peak;
}
const settings = (page) =>
  page.evaluate((file) => {
    try {
      return Module.FS.readFile(file, { encoding: 'utf8' });
    } catch (error) {
      return '';
    }
  }, SETTINGS);
async function logLines(page) {
  const text = await page.evaluate(() => {
    try {
      return Module.FS.readFile('/Log.txt', { encoding: 'utf8' });
    } catch (error) {
      return '';
    }
  });
  return text.split('\n');
}
async function waitForLog(page, line, timeout) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    if ((await logLines(page)).some((each) => (line.test ? line.test(each) : each === line))) {
      return true;
    }
    await sleep(200);
  }
  return false;
}
const counts = (page) =>
  page.evaluate(() => ({
    run: Module.framesRun || 0, drawn: Module.framesDrawn || 0, tick: Module.gameTick || 0,
    at: performance.now(),
  }));

// Opens the page and waits for its first frame; the time it took, in ms.
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, {
    timeout: STARTUP_TIMEOUT,
  });
  return page.evaluate(() => Module.firstFrameAt);
}

// Zib's walk to the right, from the left edge, in PACE_HOLD_MS of a held key at `hz`
// browser frames a second: game frames run and drawn a second, pixels walked.
async function paced(page, hz) {
  await press(page, 'ArrowLeft', TO_EDGE_MS);
  await page.evaluate((rate) => {
    window.__paceHz = rate;
  }, hz);
  // The rate over a while with nothing else to do: a stall of the page (a screenshot)
  // is made up by the next frame, which would count in a short window.
  await sleep(500);
  const rateFrom = await counts(page);
  await sleep(PACE_RATE_MS);
  const rateTo = await counts(page);
  const fromShot = await canvasShot(page, `pace-${hz}-from`);
  const from = await ask('zib', fromShot);
  const fromOn = (await ask('look', fromShot)).nearest;
  const before = await counts(page);
  await page.keyboard.down('ArrowRight');
  await sleep(PACE_HOLD_MS);
  await page.keyboard.up('ArrowRight');
  const after = await counts(page);
  await sleep(300);
  const toShot = await canvasShot(page, `pace-${hz}-to`);
  const to = await ask('zib', toShot);
  const toOn = (await ask('look', toShot)).nearest;
  const seconds = (rateTo.at - rateFrom.at) / 1000;
  await page.evaluate(() => {
    window.__paceHz = 0;
  });
  return {
    stepsPerSecond: (rateTo.run - rateFrom.run) / seconds,
    drawnPerSecond: (rateTo.drawn - rateFrom.drawn) / seconds,
    msPerStep: (after.tick - before.tick) / (after.run - before.run),
    // Only a walk seen in play counts (the lake may be lost meanwhile).
    walked: from.column === null || to.column === null || fromOn !== 'spring' || toOn !== 'spring'
      ? null : Math.abs(to.column - from.column),
  };
}

// ---- A phone, by touch alone (Chromium's touch emulation at a device ratio of 3).
const PHONE_UPRIGHT = { width: 390, height: 844 };
const PHONE_ON_SIDE = { width: 844, height: 390 };
const PHONE_RATIO = 3;
const FRAME = { width: 1024, height: 768 };
// The game's own places, in frame pixels: the title's signs, the pause button in the
// top right corner, the pause panel's second line, the touch zones.
const NEW_GAME_SIGN = [729, 274];
const QUIT_SIGN = [689, 674];
const DEATH_TITLE_BUTTON = [642, 400];
const LOW_LEFT = [256, 600];
const LOW_RIGHT = [768, 600];
const SKY_Y = 200;
const LEVEL_WON_LINE = /^tick \d+ leveltime \d+ wintime \d+$/;
const LEVEL_MOST_MS = 90000; // level 1 lasts 30 s of play
const AIM_PIXELS = 24; // Zib under a piece, near enough to throw
const STEP_PIXELS = 150; // a hold this long walks Zib some
const WALK_HOLD_MS = 120;
// The layouts of the canvas: each shape of screen at each device ratio.
const LAYOUTS = [
  { name: '4:3', width: 1024, height: 768 },
  { name: '16:9', width: 1280, height: 720 },
  { name: '9:19.5', width: 390, height: 845 },
];
const RATIOS = [1, 2, 3];

// A frame point to the page's CSS pixels, through the canvas's place on the page.
async function onPage(page, [x, y]) {
  const r = await page.locator('#canvas').boundingBox();
  return { x: r.x + ((x + 0.5) * r.width) / FRAME.width, y: r.y + ((y + 0.5) * r.height) / FRAME.height };
}
// Fingers through the browser's own touch input: `points` are the fingers on the
// glass after this event, in frame pixels, each with its id.
async function fingers(page, client, type, points) {
  const touchPoints = [];
  for (const p of points) {
    const at = await onPage(page, p.at);
    touchPoints.push({ x: at.x, y: at.y, id: p.id });
  }
  await client.send('Input.dispatchTouchEvent', { type, touchPoints });
}
async function tap(page, client, at, id = 9) {
  await fingers(page, client, 'touchStart', [{ at, id }]);
  await sleep(60);
  await fingers(page, client, 'touchEnd', []);
}
async function hold(page, client, at, ms) {
  await fingers(page, client, 'touchStart', [{ at, id: 1 }]);
  await sleep(ms);
  await fingers(page, client, 'touchEnd', []);
}

// The canvas is the largest 4:3 box of its space (the stage below the heading, or the
// whole screen in full screen), centred there, whatever the device ratio.
async function canvasPlaced(page, client, fullScreen) {
  const wrong = [];
  for (const layout of LAYOUTS) {
    for (const ratio of RATIOS) {
      await client.send('Emulation.setDeviceMetricsOverride', {
        width: layout.width, height: layout.height, deviceScaleFactor: ratio, mobile: true,
      });
      await sleep(150);
      const got = await page.evaluate(() => {
        const box = (el) => el.getBoundingClientRect();
        const space = document.fullscreenElement ? box(document.fullscreenElement) : box(document.getElementById('stage'));
        const c = box(document.getElementById('canvas'));
        return { space: { x: space.x, y: space.y, w: space.width, h: space.height },
          canvas: { x: c.x, y: c.y, w: c.width, h: c.height }, full: Boolean(document.fullscreenElement) };
      });
      const scale = Math.min(got.space.w / FRAME.width, got.space.h / FRAME.height);
      const want = { w: FRAME.width * scale, h: FRAME.height * scale };
      want.x = got.space.x + (got.space.w - want.w) / 2;
      want.y = got.space.y + (got.space.h - want.h) / 2;
      const off = Math.max(...['x', 'y', 'w', 'h'].map((k) => Math.abs(got.canvas[k] - want[k])));
      if (off > 1.5 || got.full !== fullScreen) {
        wrong.push(`${layout.name} at ${ratio}: canvas ${JSON.stringify(got.canvas)} in ${JSON.stringify(got.space)}`);
      }
    }
  }
  await client.send('Emulation.clearDeviceMetricsOverride');
  return wrong;
}

async function phone(url, pageErrors) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pinefall-phone-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS, viewport: PHONE_UPRIGHT,
    deviceScaleFactor: PHONE_RATIO, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => pageErrors.push(`phone: ${error}`));
    // Chromium's note on a touch it would not let the page cancel comes with the
    // synthetic touches of its protocol; it is printed, not counted.
    page.on('console', (message) => {
      if (/Ignored attempt to cancel a touch/.test(message.text())) {
        note(`phone: ${message.text()}`);
      } else if (message.type() === 'error' || /could not be kept/.test(message.text())) {
        pageErrors.push(`phone: ${message.text()}`);
      }
    });
    const client = await context.newCDPSession(page);
    await open(page, url);
    await page.screenshot({ path: path.join(shotsDir, 'phone-upright.png') });
    check(await page.locator('#turn').isVisible(), 'a phone held upright is asked to turn');
    const windowed = await canvasPlaced(page, client, false);
    check(windowed.length === 0, `in a window the canvas is the picture's box at 4:3, 16:9 and 9:19.5, ratios 1 to 3${windowed.length ? ': ' + windowed.join('; ') : ''}`);
    await page.setViewportSize(PHONE_ON_SIDE);
    await sleep(300);
    await page.screenshot({ path: path.join(shotsDir, 'phone-on-side-start.png') });
    const panel = await page.evaluate(() => {
      const start = document.getElementById('start').getBoundingClientRect();
      const middle = document.elementFromPoint(start.x + start.width / 2, start.y + start.height / 2);
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      return {
        turn: !document.getElementById('turn').hidden,
        call: document.querySelector('#start .call').textContent,
        middleIsChoice: Boolean(middle && middle.closest('#full-screen')),
        fills: canvas.height === window.innerHeight,
        touchLine: getComputedStyle(document.querySelector('#start .for-touch')).display !== 'none',
      };
    });
    check(!panel.turn && panel.fills, 'on its side the game takes the whole height, with no panel to turn');
    check(panel.call === 'Tap or press any key' && !panel.middleIsChoice && panel.touchLine,
      `the start panel says "${panel.call}", tells the touch controls, and its middle is no full screen choice`);

    // A tap in the middle starts, in full screen (the game's own choice, on by default).
    const middle = await page.evaluate(() => {
      const r = document.getElementById('start').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...middle, id: 0 }] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    check(await waitForScreen(page, 'title'), 'a tap starts the game: the title');
    await sleep(500);
    const fullScreen = await page.evaluate(() => Boolean(document.fullscreenElement));
    check(fullScreen, 'the first tap goes full screen, as the game asks');
    if (fullScreen) {
      const full = await canvasPlaced(page, client, true);
      check(full.length === 0, `in full screen the canvas is the picture's box at 4:3, 16:9 and 9:19.5, ratios 1 to 3${full.length ? ': ' + full.join('; ') : ''}`);
      await page.setViewportSize(PHONE_ON_SIDE);
      await sleep(300);
    }
    await page.screenshot({ path: path.join(shotsDir, 'phone-title.png') });

    // Taps through the cards into level 1.
    await tap(page, client, NEW_GAME_SIGN);
    check(await waitForScreen(page, 'intro'), 'a tap on "New game": the game intro');
    await tap(page, client, [512, 384]);
    check(await waitForScreen(page, 'level 1 intro'), 'a tap: the level 1 intro');
    await page.screenshot({ path: path.join(shotsDir, 'phone-level1-card.png') });
    await tap(page, client, [512, 384]);
    check(await waitForScreen(page, 'spring'), 'a tap: level 1 is played');
    await sleep(300);
    await page.screenshot({ path: path.join(shotsDir, 'phone-level1-marks.png') });

    // A hold low on the right walks Zib right, low on the left walks him back.
    const from = await ask('zib', await canvasShot(page, 'phone-zib-from'));
    await hold(page, client, LOW_RIGHT, 600);
    const right = await ask('zib', await canvasShot(page, 'phone-zib-right'));
    await hold(page, client, LOW_LEFT, 600);
    const left = await ask('zib', await canvasShot(page, 'phone-zib-left'));
    check(from.column !== null && right.column !== null && left.column !== null &&
      right.column - from.column >= WALK_LEAST_PIXELS && right.column - left.column >= WALK_LEAST_PIXELS,
      `a hold walks Zib (x ${from.column}, right to ${right.column}, left to ${left.column})`);

    // A tap on the sky throws: a cone rises above Zib.
    const column = left.column === null ? 512 : Math.round(left.column);
    const area = [Math.max(0, column - 20), 0, 40, 620];
    const quiet = await canvasShot(page, 'phone-throw-quiet');
    await tap(page, client, [column, SKY_Y]);
    await sleep(200);
    const thrown = await canvasShot(page, 'phone-throw');
    const cone = (await ask('changed', quiet, thrown, ...area)).pixels;
    check(cone >= THROW_LEAST_PIXELS, `a tap on the sky throws a pinecone (${cone} pixels changed above Zib)`);

    // The rest of level 1 by touch alone: Zib walks under the lowest piece and throws.
    const wonBefore = (await logLines(page)).filter((line) => LEVEL_WON_LINE.test(line)).length;
    let won = false;
    let shots = 0;
    for (const end = Date.now() + LEVEL_MOST_MS; Date.now() < end && !won;) {
      if (shots % 10 === 0) {
        won = (await logLines(page)).filter((line) => LEVEL_WON_LINE.test(line)).length > wonBefore;
        if (won) break;
      }
      const look = await canvasShot(page, 'phone-aim');
      const [seen, aim] = await Promise.all([ask('zib', look), ask('trash', look)]);
      const piece = aim.piece;
      fs.rmSync(look);
      shotCount--;
      if (++shots % 40 === 0) await canvasShot(page, 'phone-playing');
      if (!piece || seen.column === null) {
        await sleep(100);
        continue;
      }
      const gap = piece.column - seen.column;
      if (Math.abs(gap) > AIM_PIXELS) {
        await hold(page, client, gap > 0 ? LOW_RIGHT : LOW_LEFT, Math.min(WALK_HOLD_MS * 4, (Math.abs(gap) / STEP_PIXELS) * 1000));
      } else {
        await tap(page, client, [Math.round(piece.column), SKY_Y]);
      }
    }
    won = won || (await logLines(page)).filter((line) => LEVEL_WON_LINE.test(line)).length > wonBefore;
    await page.screenshot({ path: path.join(shotsDir, 'phone-level1-end.png') });
    // A figure, not yet a check: this bot looks about once a second on a loaded machine,
    // too slowly to save the lake every time.
    note(`the touch bot ${won ? 'finished' : 'did not finish'} level 1 (phone-level1-end.png)`);

    // The pause button, then the panel's second line: back to the title; a tap on Quit
    // in full screen quits.
    let onTitle = (await ask('look', await canvasShot(page, 'phone-after-level'))).nearest === 'title';
    for (let i = 0; i < 4 && !onTitle; i++) {
      await tap(page, client, [968, 112]); // the pause button, or anywhere on a card
      await sleep(600);
      await tap(page, client, [512, 440]); // the pause panel's second line
      await sleep(800);
      await tap(page, client, DEATH_TITLE_BUTTON); // or the death menu's "Title"
      await sleep(800);
      onTitle = (await ask('look', await canvasShot(page, 'phone-to-title'))).nearest === 'title';
    }
    check(onTitle, 'the pause button and the panel by taps lead back to the title');
    const stillFull = await page.evaluate(() => Boolean(document.fullscreenElement));
    await tap(page, client, QUIT_SIGN);
    await page.waitForSelector('#thanks', { state: 'visible', timeout: SCREEN_TIMEOUT }).catch(() => {});
    await page.screenshot({ path: path.join(shotsDir, 'phone-after-quit.png') });
    check(await page.locator('#thanks').isVisible(), `a tap on Quit${stillFull ? ' in full screen' : ''} quits`);

    // Offline: the copy the first visit kept plays with no network at all.
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; i++) {
        const names = (await caches.keys()).filter((name) => name.startsWith('pinefall-'));
        if (names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 7) return names[0];
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
      return null;
    });
    check(Boolean(kept), `the first visit keeps the page offline (${kept})`);
    await context.setOffline(true);
    await open(page, url);
    await tap(page, client, [512, 384]);
    check(await waitForScreen(page, 'title'), 'offline: the page reloads and shows the title');
    await tap(page, client, NEW_GAME_SIGN);
    check(await waitForScreen(page, 'intro'), 'offline: a tap on "New game" plays');
    await context.setOffline(false);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function sizes() {
  const figures = {};
  let raw = 0;
  let gzip = 0;
  for (const name of ['index.html', 'page.js', 'page.css', 'pinefall.js', 'pinefall.wasm', 'pinefall.data']) {
    const bytes = fs.readFileSync(path.join(web, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    figures[name] = `${(bytes.length / 1e6).toFixed(2)} MB (gzip ${(packed / 1e6).toFixed(2)} MB)`;
    raw += bytes.length;
    gzip += packed;
  }
  for (const [name, figure] of Object.entries(figures)) note(`size ${name}: ${figure}`);
  note(`size in all: ${(raw / 1e6).toFixed(2)} MB, gzip ${(gzip / 1e6).toFixed(2)} MB`);
  // What a player fetches at the first visit from a host that sends the .gz files.
  let download = 0;
  for (const name of ['index.html', 'page.js', 'page.css', 'sw.js', 'pinefall.js.gz', 'pinefall.wasm.gz', 'pinefall.data']) {
    download += fs.statSync(path.join(web, name)).size;
  }
  check(download <= DOWNLOAD_MOST_BYTES,
    `the download with the wasm and js gzipped: ${(download / 1e6).toFixed(2)} MB (at most ${DOWNLOAD_MOST_BYTES / 1e6} MB)`);
}

async function main() {
  fs.rmSync(shotsDir, { recursive: true, force: true });
  fs.mkdirSync(shotsDir, { recursive: true });
  sizes();
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pinefall-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS, viewport: VIEWPORT,
  });
  const pageErrors = [];
  try {
    await context.addInitScript(PAGE_HOOKS);
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (error) => pageErrors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error' || /could not be kept/.test(message.text())) {
        pageErrors.push(message.text());
      }
    });
    page.on('response', (response) => {
      if (response.status() >= 400) pageErrors.push(`${response.status()} for ${response.url()}`);
    });

    // Start-up: the first frame, the log's start-up lines, the page before a key.
    const firstFrame = await open(page, url);
    note(`first frame ${(firstFrame / 1000).toFixed(1)} s after the page was opened`);
    check(await waitForLog(page, READY_LINE, STARTUP_TIMEOUT), 'Log.txt reaches the ready line');
    const lines = await logLines(page);
    const ready = lines.indexOf(READY_LINE);
    const startOk = START_LINES.every((want, i) => (want.test ? want.test(lines[i]) : lines[i] === want));
    const errors = lines.slice(0, ready).filter((line) => ERROR_WORDS.test(line));
    check(startOk && errors.length === 0,
      `Log.txt: the start-up lines in order, ${ready} lines to the ready line, no error lines` +
        (errors.length ? ` (${errors.join('; ')})` : ''));
    await page.screenshot({ path: path.join(shotsDir, 'page-before-key.png') });
    check(await page.locator('#start').isVisible(), 'the start panel asks for a click or a key');
    const silent = await peakOver(page, 500);
    const stateBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state);
    check(silent <= SILENT_MOST_PEAK, `no sound before the first key (peak ${silent.toFixed(4)}, ${stateBefore})`);

    // The first key: sound, the title as the native game shows it. The canvas stays in
    // the page (full screen would change its size).
    await startWithoutFullScreen(page);
    const peak = await peakOver(page, 2000);
    const stateAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state);
    check(peak >= SOUND_LEAST_PEAK, `the title music plays after the first key (peak ${peak.toFixed(3)}, ${stateAfter})`);
    await page.screenshot({ path: path.join(shotsDir, 'page-after-key.png') });
    check(await waitForScreen(page, 'title'), 'the canvas shows the title');
    const title = await ask('title', await canvasShot(page, 'title'));
    check(title.distance <= TITLE_MOST_DISTANCE,
      `the title matches the native game's (distance ${title.distance.toFixed(3)})`);

    // Left on the title to the easiest difficulty, M mutes; both are there after a reload.
    await press(page, 'ArrowLeft');
    await sleep(200);
    await press(page, 'ArrowLeft');
    await press(page, 'm');
    await sleep(1500);
    const saved = await settings(page);
    check(/^muted=1$/m.test(saved), 'M is remembered in the settings file');
    check(/^difficulty=relaxed$/m.test(saved), 'the difficulty chosen on the title is remembered');
    const reloadFirstFrame = await open(page, url);
    note(`after the reload: first frame ${(reloadFirstFrame / 1000).toFixed(1)} s`);
    await startWithoutFullScreen(page);
    const kept = await settings(page);
    const mutedPeak = await peakOver(page, 1500);
    check(/^muted=1$/m.test(kept) && mutedPeak <= SILENT_MOST_PEAK,
      `a reload keeps the mute (peak ${mutedPeak.toFixed(4)})`);
    await press(page, 'm');
    const unmutedPeak = await peakOver(page, 1500);
    check(unmutedPeak >= SOUND_LEAST_PEAK, `M again brings the sound back (peak ${unmutedPeak.toFixed(3)})`);
    // The game took the remembered difficulty: one step up from it is the middle one.
    await press(page, 'ArrowRight');
    await sleep(1500);
    const stepped = await settings(page);
    check(/^difficulty=relaxed$/m.test(kept) && /^difficulty=normal$/m.test(stepped),
      'a reload keeps the difficulty (Right then steps up from it)');
    await press(page, 'ArrowLeft');

    // Enter through the cards to play; Right walks, F throws.
    check(await waitForScreen(page, 'title'), 'the title again after the reload');
    await press(page, 'Enter');
    check(await waitForScreen(page, 'intro'), 'Enter: the game intro');
    await press(page, 'Enter');
    check(await waitForScreen(page, 'level 1 intro'), 'Enter: the level 1 intro');
    await press(page, 'Enter');
    check(await waitForScreen(page, 'spring'), 'Enter: level 1 is played');
    const levelFrom = await counts(page);

    const before = await ask('zib', await canvasShot(page, 'zib-before'));
    await press(page, 'ArrowRight', WALK_SECONDS * 1000);
    const after = await ask('zib', await canvasShot(page, 'zib-after'));
    check(before.column !== null && after.column !== null && after.column - before.column >= WALK_LEAST_PIXELS,
      `Right walks Zib (from x ${before.column} to ${after.column})`);

    // The narrow column above Zib's middle, where the cone flies (it rises some 560
    // pixels before it falls): the trash and the aircraft seldom cross it. When a piece
    // does cross it while it is watched, it is watched again, a few times at most.
    const area = [Math.max(0, Math.round(after.column) - 20), 0, 40, 620];
    const watched = [Math.max(0, area[0] - THROW_WATCH_MARGIN), 0, area[2] + 2 * THROW_WATCH_MARGIN, 620];
    let quiet2 = null;
    let moving = Infinity;
    for (let look = 0; look < THROW_QUIET_LOOKS && moving >= THROW_LEAST_PIXELS; ++look) {
      const quiet1 = await canvasShot(page, 'throw-quiet-1');
      await sleep(300);
      quiet2 = await canvasShot(page, 'throw-quiet-2');
      moving = (await ask('changed', quiet1, quiet2, ...watched)).pixels;
    }
    await press(page, 'f', 100);
    await sleep(200);
    const thrown = await canvasShot(page, 'throw');
    const thrownOn = (await ask('look', thrown)).nearest;
    const cone = (await ask('changed', quiet2, thrown, ...area)).pixels;
    check(thrownOn === 'spring' && cone >= moving + THROW_LEAST_PIXELS,
      `F throws a pinecone (${cone} pixels changed above Zib, ${moving} without a throw, on ${thrownOn})`);

    // Pause on blur: the frame keeps still.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await sleep(300);
    const still1 = await canvasShot(page, 'blur-1');
    await sleep(500);
    const still2 = await canvasShot(page, 'blur-2');
    // The frame-rate line reads each frame's own work, which a busy machine changes while
    // paused, so the strip it stands in is left out; the rest of the frame is compared.
    const stillRight = await ask('changed', still1, still2, FPS_LINE_RIGHT, 0, 1024 - FPS_LINE_RIGHT, FPS_LINE_BOTTOM);
    const stillBelow = await ask('changed', still1, still2, 0, FPS_LINE_BOTTOM, 1024, 768 - FPS_LINE_BOTTOM);
    const stillMoved = stillRight.pixels + stillBelow.pixels;
    const fpsMoved = (await ask('changed', still1, still2, 0, 0, FPS_LINE_RIGHT, FPS_LINE_BOTTOM)).pixels;
    const where = [stillRight.box, stillBelow.box].filter((box) => box).map((box) => ` at ${box.join(',')}`).join('');
    check(stillMoved <= STILL_MOST_PIXELS,
      `the game pauses when the page loses the focus (${stillMoved} pixels moved${where}, ` +
        `${fpsMoved} in the frame-rate line)`);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await press(page, 'p');

    // The pace at 30 and 144 browser frames a second: the same walk at each.
    const slow = await paced(page, 30);
    const fast = await paced(page, 144);
    const expected = 1000 / STEP_MS;
    for (const [hz, pace] of [[30, slow], [144, fast]]) {
      check(Math.abs(pace.stepsPerSecond - expected) <= expected * PACE_TOLERANCE,
        `at ${hz} Hz: ${pace.stepsPerSecond.toFixed(1)} game frames a second (${expected.toFixed(1)} wanted), ` +
          `${pace.drawnPerSecond.toFixed(1)} drawn`);
      check(pace.msPerStep === STEP_MS, `at ${hz} Hz: the game's clock moves ${pace.msPerStep} ms a game frame`);
    }
    check(slow.walked !== null && fast.walked !== null &&
      Math.abs(slow.walked - fast.walked) <= Math.max(slow.walked, fast.walked) * PACE_TOLERANCE,
      `Zib walks as far at 30 Hz as at 144 Hz (${slow.walked} and ${fast.walked} pixels in ${PACE_HOLD_MS} ms)`);


    // Busy play at the browser's own pace.
    const busyFrom = await counts(page);
    await sleep(BUSY_SECONDS * 1000);
    const busyTo = await counts(page);
    const busySeconds = (busyTo.at - busyFrom.at) / 1000;
    note(`busy play: ${((busyTo.drawn - busyFrom.drawn) / busySeconds).toFixed(1)} frames drawn a second, ` +
      `${((busyTo.run - busyFrom.run) / busySeconds).toFixed(1)} game frames run a second`);

    // The level clock reads the game's tick: 15 ms a game frame all through the level so far.
    const levelTo = await counts(page);
    const levelSteps = levelTo.run - levelFrom.run;
    check(levelTo.tick - levelFrom.tick === levelSteps * STEP_MS,
      `the game's tick: ${levelTo.tick - levelFrom.tick} ms over ${levelSteps} game frames of level 1`);
    note(`level 1: ${levelSteps} game frames (${((levelSteps * STEP_MS) / 1000).toFixed(1)} s of the tick) ` +
      `in ${((levelTo.at - levelFrom.at) / 1000).toFixed(1)} s, with the pause`);

    // Escape back to the title (from the next level's card, or the pause and then the
    // title), then once more on the title: a quit, and the closing panel.
    let onTitle = false;
    for (let i = 0; i < 3 && !onTitle; i++) {
      await press(page, 'Escape');
      await sleep(700);
      onTitle = (await ask('look', await canvasShot(page, 'escape'))).nearest === 'title';
    }
    check(onTitle, 'Escape goes back to the title');
    await press(page, 'Escape');
    await page.waitForSelector('#thanks', { state: 'visible', timeout: SCREEN_TIMEOUT }).catch(() => {});
    check(await page.locator('#thanks').isVisible(), 'Escape on the title: "Thanks for playing"');
    await page.screenshot({ path: path.join(shotsDir, 'page-after-quit.png') });
    const last = await logLines(page);
    check(last.includes('Game shut down!'), 'Log.txt ends with the teardown');
    await phone(url, pageErrors);
  } finally {
    check(pageErrors.length === 0, `no page errors${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
    await context.close();
    server.close();
    screens.stdin.end();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  note(failures ? `${failures} checks failed (screenshots in ${shotsDir})` : `all checks passed (screenshots in ${shotsDir})`);
  process.exitCode = failures ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
