// Drives the browser build in headless Chromium (make test-web):
//   node drive.mjs --site build-web --desktop build/app/cupfall [--chromium /usr/bin/chromium] [--figures out.json]
// Serves the site on 127.0.0.1, then checks that the page reaches the menu,
// that a finger plays level 1, that the stored level survives a reload, that
// the picture is a 9:16 portrait that is not blank, that the built-in player
// (?autoplay=1) reports what the desktop's does for the same seed, and that
// the console shows no error. --screenshot FILE keeps the menu's picture.
// Prints one line per check and "N passed, N failed".
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const argv = process.argv.slice(2);
const opt = (name, def) => { const i = argv.indexOf('--' + name); return i >= 0 ? argv[i + 1] : def; };
const SITE = path.resolve(opt('site', 'build-web'));
const DESKTOP = path.resolve(opt('desktop', 'build/app/cupfall'));
const CHROMIUM = opt('chromium', '/usr/bin/chromium');
const FIGURES = opt('figures', '');
const SHOT = opt('screenshot', '');
const SEED = '7', LEVELS = '3';

let passed = 0, failed = 0;
const check = (ok, what, detail = '') => {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${detail ? ' (' + detail + ')' : ''}`);
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the site on 127.0.0.1 ---------------------------------------------------
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.json': 'application/json' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const file = path.join(SITE, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
  const target = url.pathname.endsWith('/') ? path.join(file, 'index.html') : file;
  if (!target.startsWith(SITE) || !fs.existsSync(target) || !fs.statSync(target).isFile()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(target)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
  fs.createReadStream(target).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const BASE = `http://127.0.0.1:${server.address().port}`;

// --- a PNG's size and colours (enough of a decoder for Chromium's screenshots) -
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, bpp = 4; const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('latin1', pos + 4, pos + 8), data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); bpp = data[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * bpp, px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? px[(y - 1) * stride + x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + x] = (row[x] + pred) & 255;
    }
  }
  return { width, height, bpp, px };
}
function colourSpread(img) {
  const counts = new Map(); let n = 0;
  for (let i = 0; i < img.px.length; i += img.bpp * 7) {
    const k = (img.px[i] >> 3) << 10 | (img.px[i + 1] >> 3) << 5 | (img.px[i + 2] >> 3);
    counts.set(k, (counts.get(k) || 0) + 1); n++;
  }
  return { colours: counts.size, commonest: Math.max(...counts.values()) / n };
}

// --- the desktop's built-in player, the reference ------------------------------
const desktopLines = execFileSync(DESKTOP, ['--autoplay', '--headless', '--json', '--levels', LEVELS, '--seed', SEED, '--log-level', 'error'],
                                  { encoding: 'utf8' }).split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cupfall-web-test-'));
const browser = await puppeteer.launch({
  executablePath: CHROMIUM, headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--mute-audio'],
});
const consoleErrors = [];
const figures = {};

// A page on a phone-shaped screen; its console lines are kept.
async function openPage(query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const lines = [];
  page.on('console', (m) => {
    const t = m.text(); lines.push(t);
    if (m.type() === 'error') consoleErrors.push(t);
  });
  page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
  page.lines = lines;
  page.waitForLine = async (re, ms, from = 0) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const i = lines.slice(from).findIndex((l) => re.test(l));
      if (i >= 0) return from + i;
      await sleep(100);
    }
    return -1;
  };
  await page.goto(`${BASE}/index.html${query}`, { waitUntil: 'load' });
  return page;
}

// A finger on the canvas: down at (fx, fy) of its box, a drag sideways, held.
async function pour(page, fx, fy, toFx, holdMs) {
  const box = await (await page.$('#canvas')).boundingBox();
  const at = (x, y) => [{ x: box.x + box.width * x, y: box.y + box.height * y }];
  const cdp = page.cdp || (page.cdp = await page.createCDPSession());
  const send = (type, pts) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: pts });
  await send('touchStart', at(fx, fy));
  for (let i = 1; i <= 12; i++) { await send('touchMove', at(fx + (toFx - fx) * i / 12, fy)); await sleep(30); }
  await sleep(holdMs);
  await send('touchEnd', []);
}

// The stored level, read from the page's save folder after a reload.
async function storedLevel(page) {
  const b64 = await page.evaluate(() => {
    const bytes = Module.FS.readFile('/save/cupfall/prefs.sqlite');
    let s = ''; for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(s);
  });
  const file = path.join(profile, 'prefs-copy.sqlite');
  fs.writeFileSync(file, Buffer.from(b64, 'base64'));
  const out = execFileSync('python3', ['-c',
    'import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute("select value from prefs where key=\'level\'").fetchone(); print(r[0] if r else 1)', file],
    { encoding: 'utf8' });
  return Number(out.trim());
}

// Figures (--figures): a store at `level` put in the page's save folder, the
// page reloaded, and the level played by a finger for 20 s: frames per
// second, the engine's own frame work, the memory.
async function measureLevel(level, out) {
  const file = path.join(profile, 'level.sqlite');
  execFileSync('python3', ['-c', 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); ' +
    'c.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"); ' +
    'c.execute("INSERT INTO prefs VALUES (\'level\', 0, ?)", (int(sys.argv[2]),)); c.commit()', file, String(level)]);
  const page = await openPage('?log=debug&sw=0');
  await page.waitForLine(/Game state: Menu/, 90000);
  await page.evaluate((b64) => new Promise((done) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    Module.FS.writeFile('/save/cupfall/prefs.sqlite', bytes);
    Module.onSavesStored = done;
    Module.cupfallStoreSaves();
  }), fs.readFileSync(file).toString('base64'));
  await page.reload({ waitUntil: 'load' });
  const from = page.lines.length;
  await page.waitForLine(/Game state: Menu/, 90000, from);
  out.level = await storedLevel(page);
  await sleep(1500);
  const start = await page.evaluate(() => ({ ...window.cupfallStats, t: performance.now() }));
  const logFrom = page.lines.length;
  await pour(page, 0.5, 0.833, 0.565, 5000);
  for (let i = 0; i < 3; i++) await pour(page, 0.5, 0.555, 0.565, 5000);
  const end = await page.evaluate(() => ({ ...window.cupfallStats, t: performance.now(), heap: Module.HEAPU8.length,
                                           js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  const frames = end.frames - start.frames;
  out.fps = +(frames * 1000 / (end.t - start.t)).toFixed(1);
  out.frameWorkMs = +((end.workMs - start.workMs) / frames).toFixed(2);
  out.engineFrameWork = page.lines.slice(logFrom).filter((l) => /frame work p50/.test(l));
  out.wasmHeapMB = +(end.heap / 1048576).toFixed(1);
  out.jsHeapMB = +(end.js / 1048576).toFixed(1);
  await page.close();
}

try {
  // 1. The page loads and the game reaches its menu.
  const t0 = Date.now();
  const page = await openPage('?log=info');
  const menu = await page.waitForLine(/Game state: Menu/, 90000);
  check(menu >= 0, 'the page reaches the menu', menu >= 0 ? `${Date.now() - t0} ms` : page.lines.slice(-5).join(' | '));
  figures.firstFrameMs = await page.evaluate(() => window.cupfallStats && window.cupfallStats.firstFrameMs);
  await sleep(1500);

  // 2. The picture: portrait 9:16, not blank.
  const png = await page.screenshot({ type: 'png' });
  if (SHOT) fs.writeFileSync(SHOT, png);
  const shot = decodePng(png);
  const spread = colourSpread(shot);
    check(Math.abs(shot.width * 16 - shot.height * 9) <= 16 && spread.colours > 20 && spread.commonest < 0.9,
        'the screenshot is a 9:16 picture, not blank', `${shot.width}x${shot.height}, ${spread.colours} colours, commonest ${(spread.commonest * 100).toFixed(0)} %`);

  // 3. A finger plays level 1: the play button tips the first cup, then each
  //    next cup is held until the level ends.
  const before = page.lines.length;
  await pour(page, 0.5, 0.833, 0.565, 5000);
  let end = -1;
  const frames = [];
  for (const giveUp = Date.now() + 150000; end < 0 && Date.now() < giveUp;) {
    end = await page.waitForLine(/Game state: (Win|Lose)/, 1500, before);
    if (end < 0) await pour(page, 0.5, 0.555, 0.565, 5000);
    frames.push(await page.evaluate(() => window.cupfallStats.frames));
  }
  if (end < 0 && SHOT) fs.writeFileSync(SHOT.replace(/\.png$/, '-stuck.png'), await page.screenshot({ type: 'png' }));
  const won = end >= 0 && /Win/.test(page.lines[end]);
  check(end >= 0, 'touch events play level 1 to its end',
        end >= 0 ? page.lines[end] : 'no end of level in the log: ' + page.lines.filter((l) => /Game state/.test(l)).join(' | ') +
        '; frames after each pour ' + frames.join(' ') + '; last lines: ' + page.lines.slice(-6).join(' | '));

  // 4. The stored level survives a reload (the win screen stores the next level).
  await sleep(4000);
  await page.reload({ waitUntil: 'load' });
  const again = await page.waitForLine(/Game state: Menu/, 90000, page.lines.length);
  const level = again >= 0 ? await storedLevel(page) : -1;
  check(level === (won ? 2 : 1), 'after a reload the stored level is the one reached', `level ${level}, level 1 ${won ? 'won' : 'not won'}`);
  await page.close();

  // 5. The built-in player in the page, against the desktop's.
  const auto = await openPage(`?autoplay=1&levels=${LEVELS}&seed=${SEED}`);
  const sum = await auto.waitForLine(/"summary":true/, 120000);
  const webLines = auto.lines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  const levels = webLines.filter((l) => !l.summary), ref = desktopLines.filter((l) => !l.summary);
  const diffs = ref.map((d, i) => {
    const w = levels[i] || {};
    return `level ${d.level}: ${w.result}/${d.result}, score ${w.score}/${d.score}, stars ${w.stars}/${d.stars}, ` +
           `balls ${w.balls}/${d.balls}, frames ${w.frames}/${d.frames}`;
  });
  const same = sum >= 0 && levels.length === ref.length &&
               ref.every((d, i) => ['level', 'steps', 'result', 'stars'].every((k) => JSON.stringify(levels[i][k]) === JSON.stringify(d[k])) &&
                                   Math.abs(levels[i].score - d.score) <= Math.max(10, 0.1 * d.score));
  check(same, `the built-in player's JSON lines (seed ${SEED}) agree with the desktop's`, 'web/desktop: ' + diffs.join('; '));
  figures.autoplay = { web: webLines, desktop: desktopLines };
  await auto.close();

  check(consoleErrors.length === 0, 'the console shows no error', consoleErrors.slice(0, 5).join(' | '));


  // 6. A damaged store in the browser is handled as on the desktop: moved
  //    aside with one error line, and the game starts from its defaults.
  const dmg = await openPage('?log=info&sw=0');
  await dmg.waitForLine(/Game state: Menu/, 90000);
  await dmg.evaluate(() => new Promise((done) => {
    Module.FS.writeFile('/save/cupfall/prefs.sqlite', 'this is not a settings store, '.repeat(200));
    Module.onSavesStored = done;
    Module.cupfallStoreSaves();
  }));
  const errorsBefore = consoleErrors.length;
  await dmg.reload({ waitUntil: 'load' });
  const started = await dmg.waitForLine(/Game state: Menu/, 90000, dmg.lines.length);
  const aside = started >= 0 ? await dmg.evaluate(() => Module.FS.readdir('/save/cupfall').filter((f) => /corrupt/.test(f))) : [];
  const newErrors = consoleErrors.slice(errorsBefore);
  check(started >= 0 && aside.length === 1 && newErrors.length === 1, 'a damaged store is moved aside with one error and the game starts',
        `${aside.join(',')}; errors: ${newErrors.join(' | ')}`);
  consoleErrors.length = errorsBefore;
  await dmg.close();

  if (FIGURES) await measureLevel(7, figures);
} catch (e) {
  check(false, 'the browser test ran', String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (FIGURES) fs.writeFileSync(FIGURES, JSON.stringify(figures, null, 1));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
