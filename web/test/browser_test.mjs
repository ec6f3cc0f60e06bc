// Plays the web build (build/web) in the system's Chromium as a phone would: serves the page on
// 127.0.0.1, waits for the first frame, taps the basket with a finger that wobbles a few pixels,
// drags one bread onto the other, checks the board through the game's state, takes screenshots,
// and reloads the page to see that the stored variant stays.
//   node web/test/browser_test.mjs [--out DIR] [--wobble CSS_PIXELS] [--dpr RATIO] [--autoplay]
// Chromium is found on PATH (chromium, chromium-browser) or in $CHROMIUM; nothing is downloaded.

import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = fileURLToPath(new URL('.', import.meta.url));
const root = resolve(here, '../../build/web');
const argv = process.argv.slice(2);
const outDir = resolve(argv.includes('--out') ? argv[argv.indexOf('--out') + 1] : join(root, '..', 'web-test'));
const autoplay = argv.includes('--autoplay');
// How far a finger wobbles during a tap, in CSS pixels (two device pixels each here).
const wobble = argv.includes('--wobble') ? Number(argv[argv.indexOf('--wobble') + 1]) : 3;
// Device pixels per CSS pixel of the emulated phone.
const dpr = argv.includes('--dpr') ? Number(argv[argv.indexOf('--dpr') + 1]) : 2;
const VARIANT_KEY = 'QModules.GameConfiguration.ConfigData_Variant';
const DEVICE_KEY = 'Engine_DeviceIdentifier';

function fail(message) {
  console.error(`web test: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  fail('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// A static server for build/web only: paths outside it are refused.
function serve() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// Polls from here, so that a long wait (a whole autoplayed run) is many short calls into the page.
async function waitFor(page, what, predicate, timeoutMs = 20000, ...args) {
  const until = Date.now() + timeoutMs;
  while (!(await page.evaluate(predicate, ...args))) {
    if (Date.now() > until) fail(`timed out waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// A quick tap of a finger at (x, y) CSS pixels that wobbles by (dx, dy) on the way: pressed,
// moved after 40 ms and lifted after 80 ms by the browser's own clock. The three touch events are
// handed to the browser at once, as a phone's screen would report them, so however slowly the page
// draws, the tap lasts 80 ms (awaiting each event in turn would hold the finger down for as many
// frames as the acknowledgements take).
async function quickTap(cdp, x, y, dx = 0, dy = 0) {
  const at = Date.now() / 1000;
  const touch = (type, points, after) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points, timestamp: at + after });
  const sent = [touch('touchStart', [{ x, y }], 0)];
  if (dx !== 0 || dy !== 0) sent.push(touch('touchMove', [{ x: x + dx, y: y + dy }], 0.04));
  sent.push(touch('touchEnd', [], 0.08));
  await Promise.all(sent);
}

const frames = (page, n) =>
  page.evaluate((count) => new Promise((ok) => {
    let left = count;
    const step = () => (--left <= 0 ? ok() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);

// Where the named control comes to rest on the page: the same place in two looks 10 frames apart.
async function settledPlace(page, name) {
  let last = null;
  for (let i = 0; i < 100; ++i) {
    const at = await page.evaluate((n) => window.daymergeObjectOnPage(n), name);
    if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return at;
    last = at;
    await frames(page, 10);
  }
  fail(`the ${name} never came to rest`);
}

// The value below which `share` of the values lie (nearest rank).
function percentile(values, share) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length, Math.max(1, Math.ceil(share * sorted.length))) - 1];
}

// Cells with an item (not a generator).
function items(state) {
  return state.board.cells.filter((c) => typeof c.element === 'string' && !c.element.includes('Generator'));
}

// Two items of one kind on open cells, or null.
function matchingPair(state) {
  const open = items(state).filter((c) => c.state === 'Open' && !c.reserved);
  for (let i = 0; i < open.length; ++i) {
    for (let j = i + 1; j < open.length; ++j) if (open[i].element === open[j].element) return [open[i], open[j]];
  }
  return null;
}

// Cells whose element's id starts with `prefix` (ids read like Food_Lv1_Bread).
function cellsWith(state, prefix) {
  return state.board.cells.filter((c) => typeof c.element === 'string' && c.element.startsWith(prefix));
}

// Milliseconds between animation frames, measured over `n` frames.
const frameInterval = (page, n) =>
  page.evaluate((count) => new Promise((ok) => {
    const start = performance.now();
    let left = count;
    const step = () => (--left <= 0 ? ok((performance.now() - start) / count) : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);

async function main() {
  if (!existsSync(join(root, 'index.html'))) fail(`no web build in ${root} (./build.sh web)`);
  mkdirSync(outDir, { recursive: true });
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'daymerge-chromium-'));
  const args = [
    '--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox; people run this as themselves.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true });
  const log = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => log.push(`[pageerror] ${e.message}`));
    // A phone held upright: 390 x 844 CSS pixels at two device pixels each, touch only (software
    // drawing in a headless browser is slow at three).
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: dpr, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
    });

    const cdp = await page.createCDPSession();
    const started = Date.now();
    await page.goto(base + (autoplay ? '?autoplay&frame-stats=-' : ''), { waitUntil: 'load' });
    await waitFor(page, 'the first frame', () => window.daymergeFirstFrameMs !== undefined, 30000);
    const firstFrameMs = await page.evaluate(() => window.daymergeFirstFrameMs);
    console.log(`first frame ${Math.round(firstFrameMs)} ms after navigation (${Date.now() - started} ms wall)`);
    if (autoplay) {
      // The bot plays one step per animation frame: the page keeps drawing and answering while it
      // plays. The page times its own frames meanwhile.
      await page.evaluate(() => {
        window.daymergeFrameGaps = [];
        let last = performance.now();
        const step = (now) => {
          window.daymergeFrameGaps.push(now - last);
          last = now;
          if (window.daymergeRunStatus === undefined) requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      });
      await waitFor(page, 'the board', () => { const s = window.daymergeState(); return s && s.board; }, 60000);
      // The page answers during the run: the board is there and its state can be read.
      const during = await page.evaluate(() => window.daymergeState());
      await page.screenshot({ path: join(outDir, 'autoplay-during.png') });
      // When the run ends its game is torn down, and the canvas with it: the picture is taken above.
      await waitFor(page, 'the end of the autoplayed run', () => window.daymergeRunStatus !== undefined, 1800000);
      const status = await page.evaluate(() => window.daymergeRunStatus);
      const gaps = (await page.evaluate(() => window.daymergeFrameGaps)).slice(10);
      const summary = log.find((line) => line.includes('"eventsCompleted"'));
      const statsLine = log.find((line) => line.includes('"workMs"'));
      const wasmMb = await page.evaluate(() => (typeof HEAP8 !== 'undefined' ? HEAP8.buffer.byteLength / 1048576 : -1));
      const metrics = await page.metrics();
      const pageFrames = {
        frames: gaps.length, medianMs: +percentile(gaps, 0.5).toFixed(1), p99Ms: +percentile(gaps, 0.99).toFixed(1),
        maxMs: +Math.max(0, ...gaps).toFixed(1),
      };
      const figures = {
        status, summary: summary ? JSON.parse(summary.replace(/^\[[a-z]+\] /, '')) : null,
        game: statsLine ? JSON.parse(statsLine.replace(/^\[[a-z]+\] /, '')) : null, pageFrames, wasmMb,
        jsHeapMb: +(metrics.JSHeapUsedSize / 1048576).toFixed(1), frameWhenLookedIn: during.frame,
      };
      writeFileSync(join(outDir, 'autoplay.json'), JSON.stringify(figures, null, 2));
      if (!summary) fail('the autoplayed run printed no summary');
      if (status !== 0) fail(`the autoplayed run ended with status ${status}: ${summary}`);
      console.log(`web test: autoplayed run ended; page frames every ${pageFrames.medianMs} ms (p99 ` +
        `${pageFrames.p99Ms} ms); game frame work ${JSON.stringify(figures.game && figures.game.workMs)}; ` +
        `figures in ${join(outDir, 'autoplay.json')}`);
      return;
    }
    await waitFor(page, 'the board', () => { const s = window.daymergeState(); return s && s.board; });

    // Whatever popups a new player meets first (the tutorial, the legal terms) are closed as a
    // player would: by their buttons, one after the other as each goes.
    for (let i = 0; i < 6; ++i) {
      const button = await page.evaluate(() => {
        for (const name of ['LegalTermsAcceptButton', 'TutorialCloseButton']) {
          const at = window.daymergeObjectOnPage(name);
          if (at) return { name, at };
        }
        return null;
      });
      if (!button) break;
      // A popup grows in as it opens: the button is pressed where it comes to rest.
      const at = await settledPlace(page, button.name);
      await quickTap(cdp, at.x, at.y);
      await waitFor(page, `the ${button.name} to go`, (name) => !window.daymergeObjectOnPage(name), 20000, button.name);
      // Headless Chromium lets sound start without a gesture, which a phone's browser does not:
      // after the first press the sound is stopped as a phone would have it, and the next
      // gesture must start it again.
      if (i === 0) await page.evaluate(() => Module.SDL2.audioContext.suspend());
    }
    await page.screenshot({ path: join(outDir, 'start.png') });
    console.log(`frames every ${(await frameInterval(page, 30)).toFixed(1)} ms in this browser`);
    // The press on the second popup's button was a gesture: the sound runs again.
    const audio = await page.evaluate(() => window.daymergeAudioState());
    if (audio !== 'running') fail(`the sound did not start again at the player's gesture: ${audio}`);

    const before = await page.evaluate(() => window.daymergeState());
    const baskets = cellsWith(before, 'Personal_Generator');
    if (baskets.length === 0) fail('no basket on the board: ' + JSON.stringify(before.board.cells.filter((c) => c.element)));
    const basket = await page.evaluate((c) => window.daymergeCellOnPage(c.x, c.y), baskets[0]);

    // A tap of a finger that wobbles by a few CSS pixels (several device pixels) makes an item and
    // spends one energy, however long the page's frames take.
    const tapMakesOne = async (dx, dy, what) => {
      const was = await page.evaluate(() => window.daymergeState());
      const wasItems = items(was).length;
      await quickTap(cdp, basket.x, basket.y, dx, dy);
      try {
        await page.waitForFunction((n) => window.daymergeState().board.cells.filter(
          (c) => typeof c.element === 'string' && !c.element.includes('Generator')).length > n,
        { timeout: 15000, polling: 50 }, wasItems);
      } catch {}
      // A second item would come from a second tap: none was made, so nothing more can appear.
      const now = await page.evaluate(() => window.daymergeState());
      const made = items(now).length - wasItems;
      if (made !== 1 || was.energy - now.energy !== 1) {
        await page.screenshot({ path: join(outDir, 'failed-taps.png') });
        fail(`${what} on the basket at ${JSON.stringify(basket)} made ${made} items and spent ${was.energy - now.energy} energy`);
      }
      return now;
    };
    const afterTaps = await tapMakesOne(wobble, wobble * 0.7, 'a wobbling tap');
    await page.screenshot({ path: join(outDir, 'after-taps.png') });

    // More taps until two equal items lie on open cells, then a drag of one onto the other.
    let state = afterTaps;
    let pair = matchingPair(state);
    for (let i = 0; i < 12 && !pair; ++i) {
      state = await tapMakesOne(0, 0, `tap ${i + 2}`);
      // The new item flies to its cell first; a pair is taken only once both stand still.
      await waitFor(page, 'the new item to land', () => !window.daymergeState().board.cells.some((c) => c.reserved), 15000);
      state = await page.evaluate(() => window.daymergeState());
      pair = matchingPair(state);
    }
    if (!pair) fail('no two equal items after 13 taps on the basket');
    const [a, b] = pair;
    const from = await page.evaluate((c) => window.daymergeCellOnPage(c.x, c.y), a);
    const to = await page.evaluate((c) => window.daymergeCellOnPage(c.x, c.y), b);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 8; ++step) {
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * step) / 8, from.y + ((to.y - from.y) * step) / 8);
      await frames(page, 1);
    }
    await page.touchscreen.touchEnd();
    await waitFor(page, `the merge of two ${a.element}`, (src, dst, was) => {
      const cells = window.daymergeState().board.cells;
      const source = cells.find((c) => c.x === src.x && c.y === src.y);
      const target = cells.find((c) => c.x === dst.x && c.y === dst.y);
      return !source.element && target.element && target.element !== was;
    }, 20000, { x: a.x, y: a.y }, { x: b.x, y: b.y }, b.element);
    const merged = await page.evaluate(() => window.daymergeState());
    const target = merged.board.cells.find((c) => c.x === b.x && c.y === b.y);
    console.log(`merged two ${a.element} into ${target.element}`);
    // The merge's burst fades for a moment; the picture shows the board after it.
    await frames(page, 30);
    await page.screenshot({ path: join(outDir, 'after-merge.png') });
    // The guide has shown the first tap and the first merge; play goes on with another wobble.
    await tapMakesOne(-wobble * 0.7, wobble, 'a second wobbling tap');

    const variant = await page.evaluate((k) => window.daymergeStoredText(k), VARIANT_KEY);
    const device = await page.evaluate(() => window.daymergeDeviceIdentifier());
    if (!variant || !device) fail(`nothing stored: variant '${variant}', device '${device}'`);
    // A save reaches the browser's storage a moment later, as it would before a player reloads.
    await waitFor(page, 'the stored settings to reach the browser storage', () => !window.daymergeStorageSyncs);
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, 'the first frame after the reload', () => window.daymergeFirstFrameMs !== undefined, 30000);
    const again = await page.evaluate((k) => window.daymergeStoredText(k), VARIANT_KEY);
    if (again !== variant) fail(`the stored variant changed over a reload: ${variant} -> ${again}`);
    // The device identifier is random: the same one after the reload was read back, not redrawn.
    const deviceAgain = await page.evaluate((k) => window.daymergeStoredText(k), DEVICE_KEY);
    if (deviceAgain !== device) fail(`the stored device identifier changed over a reload: ${device} -> ${deviceAgain}`);
    await page.screenshot({ path: join(outDir, 'after-reload.png') });

    const metrics = await page.metrics();
    const wasmMb = await page.evaluate(() => (typeof HEAP8 !== 'undefined' ? HEAP8.buffer.byteLength / 1048576 : -1));
    const figures = {
      firstFrameMs: Math.round(firstFrameMs), variant, wasmMemoryMb: wasmMb,
      jsHeapMb: +(metrics.JSHeapUsedSize / 1048576).toFixed(1),
    };
    writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2));
    console.log(`web test: passed (variant ${variant} kept over a reload); screenshots in ${outDir}`);
  } finally {
    writeFileSync(join(outDir, 'console.log'), log.join('\n') + '\n');
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(`web test: FAILED: ${e.stack ?? e}`);
  process.exitCode = 1;
});
