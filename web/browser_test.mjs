// The web build played in Debian's chromium the way a phone's player plays
// it: fingers only, in a landscape phone viewport. Serves build/web/site on
// 127.0.0.1, taps through the main menu and the character panel into level 1,
// steers with a finger on the on-screen joystick while another finger taps
// pause, switches tabs, uses the back key both ways, quits to the goodbye
// screen and reloads to find the progress kept. Screenshots are checked
// pixel by pixel and kept in the output folder.
//
//   node web/browser_test.mjs [SITE_DIR] [OUTPUT_DIR]
import { chromium } from 'playwright-core';

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] ?? path.join(here, '..', 'build', 'web', 'site'));
const outDir = path.resolve(process.argv[3] ?? path.join(here, '..', 'build', 'web', 'browser_test_output'));
const chromiumPath = process.env.CHROMIUM ?? findOnPath('chromium');
const viewport = { width: 844, height: 390 };  // a 19.5:9 phone held sideways

function findOnPath(name) {
  for (const dir of (process.env.PATH ?? '').split(':')) {
    const candidate = path.join(dir, name);
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

// --- the page's server ------------------------------------------------------

const mimeTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': mimeTypes[path.extname(file)] ?? 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- checks -----------------------------------------------------------------

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// The game's 1280x720 layout is letterboxed into the page; boxes are given in
// that reference space and measured in page pixels.
function letterbox() {
  const aspect = 1280 / 720;
  const wide = viewport.width / viewport.height > aspect;
  const size = wide ? [viewport.height * aspect, viewport.height] : [viewport.width, viewport.width / aspect];
  const origin = [(viewport.width - size[0]) / 2, (viewport.height - size[1]) / 2];
  return (x, y) => [origin[0] + (x / 1280) * size[0], origin[1] + (y / 720) * size[1]];
}
const toPage = letterbox();

// Shares of pixels passing a colour test, and mean brightness, of boxes of a
// screenshot; the browser decodes the PNG for us.
async function measure(page, png, boxes) {
  return page.evaluate(async ({ data, boxes }) => {
    const tests = {
      white: (r, g, b) => r > 200 && g > 200 && b > 200,
      water: (r, g, b) => b > r + 40 && g > r + 25,
      grey: (r, g, b) => r > 50 && Math.max(r, g, b) - Math.min(r, g, b) < 45,
      black: (r, g, b) => r + g + b < 15,
      goodbye: (r, g, b) => Math.abs(r - 3) < 12 && Math.abs(g - 38) < 12 && Math.abs(b - 58) < 12,
    };
    const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    return boxes.map(({ box: [x0, y0, x1, y1], test }) => {
      const w = Math.max(1, Math.round(x1 - x0)), h = Math.max(1, Math.round(y1 - y0));
      const px = ctx.getImageData(Math.round(x0), Math.round(y0), w, h).data;
      let hits = 0, sum = 0;
      for (let i = 0; i < px.length; i += 4) {
        if (test && tests[test](px[i], px[i + 1], px[i + 2])) hits++;
        sum += (px[i] + px[i + 1] + px[i + 2]) / 3;
      }
      const n = px.length / 4;
      return test ? hits / n : sum / n;
    });
  }, { data: png.toString('base64'), boxes });
}

function refBox(x0, y0, x1, y1) {
  return [...toPage(x0, y0), ...toPage(x1, y1)];
}

async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(outDir, `${name}.png`), scale: 'css' });
  return png;
}

// --- talking to the game ----------------------------------------------------

async function ask(page, what) {
  return page.evaluate((w) => (window.Module && Module.tidebite ? Module.tidebite.query(w) : ''), what);
}

async function waitFor(what, probe, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const waitForScene = (page, scene, seconds) =>
  waitFor(`scene ${scene}`, async () => (await ask(page, 'scene')) === scene, seconds);

async function locate(page, target) {
  const at = await waitFor(target, () => ask(page, `locate ${target}`));
  return at.split(' ').map(Number);
}

// Fingers through the DevTools protocol: real touch events, several at once.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  points() {
    return [...this.down].map(([id, [x, y]]) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 }));
  }
  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, [x, y]);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async lift(id) {
    this.down.delete(id);
    const rest = this.points();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: rest });
  }
  async tap(id, x, y) {
    await this.press(id, x, y);
    await new Promise((r) => setTimeout(r, 60));
    await this.lift(id);
  }
}

async function tapTarget(page, fingers, target) {
  const [x, y] = await locate(page, target);
  await fingers.tap(9, x, y);
}

// Ads cover the game at moments of their own; a finger closes them.
async function closeAds(page, fingers, seconds = 1.5) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const close = await ask(page, 'adclose');
    if (close) {
      const [x, y] = close.split(' ').map(Number);
      await fingers.tap(8, x, y);
    }
    await new Promise((r) => setTimeout(r, 150));
  }
}

const logged = (lines, text) => lines.some((l) => l.includes(text));

// --- the play-through -------------------------------------------------------

async function playToLevel(page, fingers, lines) {
  await waitForScene(page, 'MainMenu', 40);
  await locate(page, 'Main Menu/Consent Popup/Panel/Accept');
  await page.waitForTimeout(400);
  // Some chromium builds let a page's sound start unasked; phones do not.
  const silent = (await page.evaluate(() => Module.tidebite.sound())).join();
  if (silent === 'suspended') check(true, 'the sound waits for the first touch');
  else console.log(`note: this chromium started the sound before any touch (${silent})`);

  // The policy link opens a new tab (kept off the network by the route).
  const newTab = page.context().waitForEvent('page', { timeout: 5000 }).catch(() => null);
  await tapTarget(page, fingers, 'Main Menu/Consent Popup/Panel/Policy');
  const tab = await newTab;
  check(tab !== null && tab.url().startsWith('https://tidebite.example.com/privacy'),
    `the privacy policy opens in a new tab (${tab ? tab.url() : 'none'})`);
  if (tab) await tab.close();
  await page.bringToFront();

  await tapTarget(page, fingers, 'Main Menu/Consent Popup/Panel/Accept');
  await waitFor('the consent popup to close', async () => (await ask(page, 'prefs isGdprDone')) === '1');
  await page.waitForTimeout(500);
  const menu = await shot(page, 'menu');
  const [title] = await measure(page, menu, [{ box: refBox(440, 55, 840, 140), test: 'white' }]);
  check(title > 0.05, `the menu's white title is drawn (${title.toFixed(3)})`);
  const started = await waitFor('sound', () => logged(lines, 'sound: started by the first touch'), 5).catch(() => false);
  const sound = (await page.evaluate(() => Module.tidebite.sound())).join();
  check(started && sound === 'running', `sound runs after the first touch (${sound})`);

  await tapTarget(page, fingers, 'Main Menu/Play Button');
  await waitForScene(page, 'LevelSelection', 20);
  await tapTarget(page, fingers, 'Level Selection/Character Panel/Angry Shark');
  await closeAds(page, fingers, 2.5);
  await tapTarget(page, fingers, 'Level Selection/Level Panel 0/Levels/Level 1');
  await waitForScene(page, 'Level1', 20);
  await closeAds(page, fingers, 2.5);
  check(logged(lines, 'Main Menu') && logged(lines, 'Character no'), "the game's log lines reach the console");
  check(logged(lines, 'screen: kept awake') || logged(lines, 'screen: the browser lets it sleep'),
    'playing asks the browser to keep the screen awake');
}

async function steerAndPause(page, fingers, lines) {
  const shark = 'Predators/Shark 0';
  const before = await ask(page, `pos ${shark}`);
  const calm = await shot(page, 'level');
  const [x0, y0] = toPage(200, 500);
  await fingers.press(1, x0, y0);
  for (let i = 1; i <= 10; ++i) {
    await fingers.move(1, x0 + i * 6, y0 - i * 5);
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(600);
  const steering = await shot(page, 'steering');
  const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale].join());
  check(view === '0,0,1', `the drag neither scrolls nor zooms the page (${view})`);
  const after = await ask(page, `pos ${shark}`);
  check(before !== '' && after !== before, `a finger on the joystick steers the predator (${before} -> ${after})`);
  const [knobBefore, knobNow] = [
    ...(await measure(page, calm, [{ box: refBox(290, 380, 330, 420) }])),
    ...(await measure(page, steering, [{ box: refBox(290, 380, 330, 420) }])),
  ];
  check(knobNow > knobBefore + 30, `the joystick's knob shows under the finger (${knobBefore.toFixed(0)} -> ${knobNow.toFixed(0)})`);
  const [hud, water, predator] = await measure(page, calm, [
    { box: refBox(0, 0, 1280, 110), test: 'white' },
    { box: refBox(300, 420, 1000, 480), test: 'water' },
    { box: refBox(560, 290, 720, 430), test: 'grey' },
  ]);
  check(hud > 0.003, `the HUD's texts are drawn (${hud.toFixed(4)})`);
  check(water > 0.6, `water fills the view (${water.toFixed(3)})`);
  check(predator > 0.005, `the predator is ahead of the camera (${predator.toFixed(4)})`);

  // A second finger taps pause while the first still steers.
  const [px, py] = await locate(page, 'Canvas/Pause Button');
  await fingers.press(2, px, py);
  await page.waitForTimeout(80);
  await fingers.lift(2);
  await fingers.lift(1);
  await closeAds(page, fingers, 1);
  check(await waitFor('the pause', async () => (await ask(page, 'timescale')) === '0', 5).catch(() => false),
    'a second finger pauses while the first steers');
  const paused = await shot(page, 'pause');
  const [dimBefore, dimNow] = [
    ...(await measure(page, calm, [{ box: refBox(400, 200, 880, 520) }])),
    ...(await measure(page, paused, [{ box: refBox(400, 200, 880, 520) }])),
  ];
  check(Math.abs(dimNow - dimBefore) > 10, `the pause panel covers the level (${dimBefore.toFixed(0)} -> ${dimNow.toFixed(0)})`);
  await tapTarget(page, fingers, 'Canvas/Pause Panel/Panel/Resume');
  check(await waitFor('the resume', async () => (await ask(page, 'timescale')) === '1', 5).catch(() => false), 'resume');
}

// The tab is hidden (the page is told so as on a real tab switch) and shown again.
async function switchTabs(page, lines) {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const shark = 'Predators/Shark 0';
  await setHidden(true);
  const hiddenAt = await ask(page, `pos ${shark}`);
  await page.waitForTimeout(700);
  const suspendedAt = lines.findIndex((l) => l.includes('suspended: time stands still'));
  check(suspendedAt >= 0, 'a hidden tab suspends the game');
  check(lines.slice(suspendedAt).some((l) => l.includes('store: saved to IndexedDB')), 'and saves the store right away');
  check((await ask(page, `pos ${shark}`)) === hiddenAt, 'nothing moves while the tab is hidden');
  await setHidden(false);
}

async function backAndQuit(page, fingers, lines) {
  await page.keyboard.press('Escape');
  check(await waitForScene(page, 'LevelSelection', 10).catch(() => false), 'Escape is the back key (level -> level selection)');
  await closeAds(page, fingers, 1.5);
  await page.goBack();
  check(await waitForScene(page, 'MainMenu', 15).catch(() => false), "the browser's back button is the back key");
  await closeAds(page, fingers, 1.5);
  await page.goBack();
  await closeAds(page, fingers, 1.5);
  await tapTarget(page, fingers, 'Main Menu/Menu/Quit Popup/Panel/Yes');
  await waitFor('the goodbye screen', () => logged(lines, 'quit: the page says goodbye'), 10);
  await page.waitForTimeout(300);
  const bye = await shot(page, 'goodbye');
  const [share] = await measure(page, bye, [{ box: [0, 0, viewport.width, viewport.height], test: 'goodbye' }]);
  check(share > 0.8, `quitting shows the goodbye screen (${share.toFixed(2)})`);
  check(await page.isVisible('#goodbye'), 'the goodbye text is shown');
}

async function reloadKeepsProgress(page) {
  await page.reload();
  await waitForScene(page, 'MainMenu', 40);
  await page.waitForTimeout(500);
  check((await ask(page, 'prefs isGdprDone')) === '1', 'after a reload the store still says isGdprDone 1');
  check((await ask(page, 'locate Main Menu/Consent Popup/Panel/Accept')) === '', 'and the consent popup stays away');
  await shot(page, 'reloaded');
}

// Turned upright the canvas is redrawn at the new size, the game letterboxed
// between black bars; turned back it fills the width again.
async function turnPhone(page) {
  const upright = { width: viewport.height, height: viewport.width };
  await page.setViewportSize(upright);
  const size = () => page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const want = `${upright.width * 2}x${upright.height * 2}`;
  check(await waitFor('the canvas to follow', async () => (await size()) === want, 5).catch(() => false),
    `the canvas follows the turn (${await size()}, want ${want})`);
  await page.waitForTimeout(300);
  const png = await shot(page, 'portrait');
  const gameHeight = upright.width * (720 / 1280);
  const bar = (upright.height - gameHeight) / 2;
  const [top, game] = await measure(page, png, [
    { box: [0, 0, upright.width, bar - 4], test: 'black' },
    { box: [0, bar + 4, upright.width, bar + gameHeight - 4], test: 'black' },
  ]);
  check(top > 0.95 && game < 0.5, `upright, the game sits between black bars (${top.toFixed(2)}, ${game.toFixed(2)})`);
  await page.setViewportSize(viewport);
}

async function main() {
  if (!chromiumPath) throw new Error('no chromium on PATH (TIDEBITE_WEB=1 scripts/setup installs it)');
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) throw new Error(`no web build in ${siteDir}`);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(siteDir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidebite-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    // Playwright adds --no-sandbox unless asked for the sandbox, which root cannot have.
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // As on a phone: no sound before a gesture.
      '--autoplay-policy=user-gesture-required',
    ],
    viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const lines = [], errors = [];
  try {
    // Nothing leaves the machine: only the local server answers.
    await context.route('**/*', (route) => route.request().url().startsWith(origin) ? route.continue()
      : route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' }));
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => errors.push(e.message));
    const fingers = new Fingers(await context.newCDPSession(page));
    await page.goto(`${origin}/`);
    await playToLevel(page, fingers, lines);
    await steerAndPause(page, fingers, lines);
    await switchTabs(page, lines);
    await backAndQuit(page, fingers, lines);
    check(logged(lines, 'store: saved to IndexedDB'), 'saves reach IndexedDB');
    await reloadKeepsProgress(page);
    await turnPhone(page);
    check(errors.length === 0 && !logged(lines, 'Aborted('), `no page errors ${errors.join('; ')}`);
  } catch (e) {
    failures.push(String(e.stack ?? e));
    console.log(`FAIL ${e.stack ?? e}`);
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), lines.join('\n') + '\n');
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures.length ? `browser test: ${failures.length} failed (screenshots and console in ${outDir})`
    : `browser test: all passed (screenshots in ${outDir})`);
  process.exitCode = failures.length ? 1 : 0;
}

await main();
