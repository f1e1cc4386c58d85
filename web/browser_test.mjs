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

import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] ?? path.join(here, '..', 'build', 'web', 'site'));
const outDir = path.resolve(process.argv[3] ?? path.join(here, '..', 'build', 'web', 'browser_test_output'));
const chromiumPath = process.env.CHROMIUM ?? findOnPath('chromium');
// The native build that replays the page's recording.
const nativeGame = process.env.TIDEBITE_NATIVE ?? path.join(here, '..', 'build', 'default', 'src', 'tidebite');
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
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
};

// Like a plain static host: gzip when asked, ETag and Last-Modified with
// 304s, queries ignored. `site.root` can be pointed at another build, and
// `site.sent` keeps the name and body size of each answer.
function serve(site) {
  const gzipped = new Map();
  const server = http.createServer((req, res) => {
    const root = site.root;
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
      const tag = `"${crypto.createHash('sha1').update(data).digest('hex')}"`;
      const headers = { 'Content-Type': mimeTypes[path.extname(file)] ?? 'application/octet-stream', ETag: tag,
        'Last-Modified': fs.statSync(file).mtime.toUTCString(), 'Cache-Control': 'no-cache' };
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, headers).end();
        return;
      }
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
      if (gzip && !gzipped.has(tag)) gzipped.set(tag, zlib.gzipSync(data, { level: 9 }));
      const body = gzip ? gzipped.get(tag) : data;
      if (gzip) headers['Content-Encoding'] = 'gzip';
      site.sent.push([name, body.length]);
      res.writeHead(200, headers);
      res.end(body);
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
      gold: (r, g, b) => r > 190 && g > 170 && b < 140,  // the title logo's letters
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
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

// --- the play-through -------------------------------------------------------

async function playToLevel(page, fingers, lines) {
  await waitForScene(page, 'MainMenu', 40);
  // The page's bar counted every byte before the game took over the screen.
  const bar = await page.evaluate(() => [document.getElementById('progress-fill').style.width,
    getComputedStyle(document.getElementById('status')).display]);
  check(bar[0] === '100%' && bar[1] === 'none', `the download's bar filled, then gave way to the game (${bar.join(', ')})`);
  await locate(page, 'Main Menu/Consent Popup/Panel/Accept');
  await page.waitForTimeout(400);
  // Some chromium builds let a page's sound start unasked; phones do not.
  const silent = (await page.evaluate(() => Module.tidebite.sound())).join();
  if (silent === 'suspended') check(true, 'the sound waits for the first touch');
  else console.log(`note: this chromium started the sound before any touch (${silent})`);

  // The policy link opens a new tab (whose host resolves to nothing: the
  // browser's host rules keep every other host off the network).
  const newTab = page.context().waitForEvent('page', { timeout: 5000 }).catch(() => null);
  const asked = page.context().waitForEvent('request', {
    timeout: 5000, predicate: (r) => r.url().startsWith('https://tidebite.example.com/'),
  }).catch(() => null);
  await tapTarget(page, fingers, 'Main Menu/Consent Popup/Panel/Policy');
  const tab = await newTab;
  const request = await asked;
  const opened = request ? request.url() : 'none';
  check(tab !== null && tab !== page && opened.startsWith('https://tidebite.example.com/privacy'),
    `the privacy policy opens in a new tab (${opened})`);
  if (tab) await tab.close();
  await page.bringToFront();

  await tapTarget(page, fingers, 'Main Menu/Consent Popup/Panel/Accept');
  await waitFor('the consent popup to close', async () => (await ask(page, 'prefs isGdprDone')) === '1');
  await page.waitForTimeout(500);
  const menu = await shot(page, 'menu');
  const [title] = await measure(page, menu, [{ box: refBox(440, 55, 840, 140), test: 'gold' }]);
  check(title > 0.05, `the menu's gold title is drawn (${title.toFixed(3)})`);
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

// F9 in the pause panel saves the session's recording; the native build
// replays it headless to the same scene, store and predator's place.
async function recordingReplaysNatively(page, fingers) {
  const shark = 'Predators/Shark 0';
  await tapTarget(page, fingers, 'Canvas/Pause Button');
  await closeAds(page, fingers, 1);
  await waitFor('the pause', async () => (await ask(page, 'timescale')) === '0', 5);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), page.keyboard.press('F9')]);
  const file = path.join(outDir, 'web-session.rec');
  await download.saveAs(file);
  const keys = ['isGdprDone', 'Level', 'LevelCondition', 'UnlockedLevel'];
  const web = { scene: await ask(page, 'scene'), pos: await ask(page, `pos ${shark}`) };
  for (const key of keys) web[key] = await ask(page, `prefs ${key}`);
  await tapTarget(page, fingers, 'Canvas/Pause Panel/Panel/Resume');
  await waitFor('the resume', async () => (await ask(page, 'timescale')) === '1', 5);

  const text = fs.readFileSync(file, 'utf8');
  check(text.startsWith('# tidebite-record 1\n') && /^dt /m.test(text) && /^event pointer down$/m.test(text),
    `F9 saves a recording with the page's frame times and taps (${download.suggestedFilename()}, ${text.length} bytes)`);
  const replay = path.join(outDir, 'web-session-replay.script');
  fs.writeFileSync(replay, text + ['print scene', `print pos ${shark}`, ...keys.map((k) => `print prefs ${k}`)].join('\n') + '\n');
  const prefs = path.join(outDir, 'web-session-replay.prefs');
  fs.rmSync(prefs, { force: true });
  const said = execFileSync(nativeGame, ['--headless', '--prefs', prefs, '--script', replay], { encoding: 'utf8' });
  const printed = Object.fromEntries(said.trim().split('\n').map((l) => {
    const words = l.split(' ');
    return words[0] === 'scene' ? ['scene', words[1]] : words[0] === 'pos' ? ['pos', words.slice(-3).join(' ')]
      : [words[1], words[2] === 'absent' ? '' : words[2]];
  }));
  check(printed.scene === web.scene && keys.every((k) => printed[k] === web[k]),
    `the native replay ends in the same scene with the same store (${keys.map((k) => `${k} ${printed[k]}`).join(', ')})`);
  const near = (a, b) => a.split(' ').every((v, i) => Math.abs(Number(v) - Number(b.split(' ')[i])) < 0.01);
  check(web.pos !== '' && near(web.pos, printed.pos ?? ''), `and the predator where the page had it (${web.pos} / ${printed.pos})`);
}

// Frames the page draws a second in play, the predator swimming: each is one
// game frame, so this is the game's own rate at this viewport and pixel ratio.
async function playFrameRate(page, fingers, figures) {
  const [x0, y0] = toPage(200, 500);
  await fingers.press(1, x0, y0);
  await fingers.move(1, x0, y0 - 60);
  await page.waitForTimeout(500);
  figures.playFps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      ++frames;
      if (now - start < 4000) requestAnimationFrame(tick);
      else done((frames - 1) * 1000 / (now - start));
    };
    requestAnimationFrame(tick);
  }));
  await fingers.lift(1);
  console.log(`play: ${figures.playFps.toFixed(1)} frames a second at ${viewport.width}x${viewport.height}, pixel ratio 2`);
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

// Turned upright the canvas still follows the page, but the page covers the
// game and asks for the phone to be turned, and the game waits; turned back,
// it plays on.
async function turnPhone(page, lines) {
  const upright = { width: viewport.height, height: viewport.width };
  const suspensions = () => lines.filter((l) => l.includes('suspended: time stands still')).length;
  const before = suspensions();
  await page.setViewportSize(upright);
  const size = () => page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const want = `${upright.width * 2}x${upright.height * 2}`;
  check(await waitFor('the canvas to follow', async () => (await size()) === want, 5).catch(() => false),
    `the canvas follows the turn (${await size()}, want ${want})`);
  await page.waitForTimeout(300);
  const png = await shot(page, 'portrait');
  const [covered] = await measure(page, png, [{ box: [0, 0, upright.width, upright.height], test: 'goodbye' }]);
  const words = await page.evaluate(() => document.getElementById('turn').innerText);
  check(covered > 0.8 && words.includes('Turn your phone'),
    `upright, the page asks for the phone to be turned (${covered.toFixed(2)}, "${words}")`);
  check(await waitFor('the suspension', async () => suspensions() > before, 3).catch(() => false), 'and the game waits meanwhile');
  await page.setViewportSize(viewport);
  await page.waitForTimeout(200);
  check(!(await page.isVisible('#turn')), 'turned back, the game shows again');
}

// --- the installable app ----------------------------------------------------

async function checkInstallable(page, origin) {
  const head = await page.evaluate(() => ({
    manifest: document.querySelector('link[rel=manifest]')?.href,
    touchIcon: document.querySelector('link[rel=apple-touch-icon]')?.href,
    capable: document.querySelector('meta[name=apple-mobile-web-app-capable]')?.content,
    title: document.querySelector('meta[name=apple-mobile-web-app-title]')?.content,
  }));
  check(head.capable === 'yes' && head.title === 'Tidebite', 'the home-screen meta tags are there for iOS');
  // Asked for by the page, as the browser's own: the test's server counts
  // what a visit is sent.
  const manifest = await page.evaluate(async (href) => (await fetch(href)).json(), head.manifest);
  const colour = /^#[0-9a-f]{6}$/;
  const fields = [
    ['name', manifest.name === 'Tidebite'], ['short_name', manifest.short_name === 'Tidebite'],
    ['description', (manifest.description ?? '').length > 20],
    ['display', manifest.display === 'fullscreen' && (manifest.display_override ?? []).includes('standalone')],
    ['orientation', manifest.orientation === 'landscape'],
    ['start_url and scope', new URL(manifest.start_url, head.manifest).href === `${origin}/`
      && new URL(manifest.scope, head.manifest).href === `${origin}/`],
    ['colours', colour.test(manifest.background_color) && colour.test(manifest.theme_color)],
  ];
  const wrong = fields.filter(([, ok]) => !ok).map(([name]) => name);
  check(wrong.length === 0, `the manifest's fields (${wrong.join(', ') || 'all good'})`);
  const icons = [...manifest.icons.map((i) => ({ ...i, href: new URL(i.src, head.manifest).href })),
    { href: head.touchIcon, sizes: '180x180' }];
  const sized = await page.evaluate(async (all) => Promise.all(all.map(async (icon) => {
    const bitmap = await createImageBitmap(await (await fetch(icon.href)).blob());
    return `${bitmap.width}x${bitmap.height}`;
  })), icons);
  const bad = icons.filter((icon, i) => sized[i] !== icon.sizes).map((icon) => icon.href);
  check(bad.length === 0, `every icon is a PNG of its size (${bad.join(', ') || icons.length + ' icons'})`);
  const purposes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
  check(['192x192 any', '512x512 any', '512x512 maskable'].every((p) => purposes.includes(p)),
    `192 and 512 px icons and a maskable one (${purposes.join(', ')})`);
}

const siteVersion = (dir) => fs.readFileSync(path.join(dir, 'version.txt'), 'utf8').trim();

// The worker is active once this build's cache holds every file.
async function waitForOfflineCopy(page, version) {
  const state = () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return `${registration?.active?.state} ${(await caches.keys()).join(',')}`;
  });
  const want = `activated tidebite-${version}`;
  const got = await waitFor('the offline copy', async () => ((await state()) === want ? want : ''), 20).catch(state);
  return check(got === want, `the service worker is active with this build's cache alone (${got})`);
}

// Times from the start of the page to the game's first frame (the start
// scene's loading bar) and to the first frame drawn in the main menu.
function watchFirstMenuFrame() {
  let menuSeen = false;
  const tick = () => {
    const running = window.Module && Module.tidebite && Module.tidebiteSession;
    if (running && !window.tidebiteFirstFrame) window.tidebiteFirstFrame = performance.now();
    const scene = running ? Module.tidebite.query('scene') : '';
    if (scene === 'MainMenu' && menuSeen) {
      window.tidebiteFirstMenuFrame = performance.now();
      return;
    }
    menuSeen = scene === 'MainMenu';
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function menuDrawnWithStore(page, what) {
  const ms = await waitFor('the first menu frame', () => page.evaluate(() => window.tidebiteFirstMenuFrame), 40);
  await page.waitForTimeout(300);
  const [title] = await measure(page, await shot(page, what), [{ box: refBox(440, 55, 840, 140), test: 'gold' }]);
  check(title > 0.05 && (await ask(page, 'prefs isGdprDone')) === '1',
    `${what}: the menu is drawn and the store kept (${title.toFixed(3)})`);
  return ms;
}

// The start scene's loading bar takes its own time before the menu; the
// start itself (files, compiling, the store) is what the offline copy speeds up.
async function startOffline(page, context, figures) {
  await context.setOffline(true);
  await page.reload();
  figures.offlineMenuMs = await menuDrawnWithStore(page, 'offline');
  figures.offlineFirstFrameMs = await page.evaluate(() => window.tidebiteFirstFrame);
  check(figures.offlineFirstFrameMs < 1500,
    `offline, the game draws ${figures.offlineFirstFrameMs.toFixed(0)} ms after the start, the menu at ${figures.offlineMenuMs.toFixed(0)} ms`);
  await context.setOffline(false);
}

// A changed build (its js and page differ) is served: the start that finds
// it runs the old build whole and fetches the new; the next runs the new one.
async function updateToChangedBuild(page, site, oldVersion, made) {
  const emitted = fs.mkdtempSync(path.join(os.tmpdir(), 'tidebite-emitted-'));
  const changed = fs.mkdtempSync(path.join(os.tmpdir(), 'tidebite-site-'));
  made.push(emitted, changed);
  const built = path.join(site.root, '..', 'emitted');
  for (const name of fs.readdirSync(built)) fs.copyFileSync(path.join(built, name), path.join(emitted, name));
  fs.appendFileSync(path.join(emitted, 'index.js'), "\nwindow.tidebiteChangedBuild = 'yes';\n");
  execFileSync(process.execPath, [path.join(here, 'finish_site.mjs'), emitted, changed]);
  const newVersion = siteVersion(changed);
  site.root = changed;
  await page.reload();
  const running = () => page.evaluate(() => [Module.tidebiteVersion, window.tidebiteChangedBuild ?? 'no'].join(' '));
  await waitFor('the old build to start', () => ask(page, 'scene'), 20);
  const first = await running();
  check(first === `${oldVersion} no` || first === `${newVersion} yes`, `the start that finds the update runs one build whole (${first})`);
  // The page asks for an update check at every start, but under this test
  // that check does not always reach the server; the browser's own check is
  // asked for here as well.
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  await waitForOfflineCopy(page, newVersion);
  await page.reload();
  await menuDrawnWithStore(page, 'updated');
  const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
    .filter((n) => /index\.(js|wasm|data)/.test(n)));
  const versions = [...new Set(loaded.map((n) => new URL(n).searchParams.get('v')))];
  check((await running()) === `${newVersion} yes` && versions.join() === newVersion,
    `the next start runs the new build whole (${await running()}; files of ${versions.join(', ')})`);
}

// A store written by a newer build: the page says so in one line and this
// build writes nothing, not even after a change and a save.
async function newerStoreIsLeftAlone(page, fingers, lines) {
  const readStore = () => page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAll();
      all.onsuccess = () => resolve(all.result.filter((f) => f.contents)
        .map((f) => `${f.timestamp} ${new TextDecoder().decode(f.contents)}`).sort().join('|'));
    };
  }));
  await page.evaluate(() => new Promise((resolve) => {
    FS.writeFile('/save/format', '99\n');
    for (const name of ['prefs', 'prefs.bak']) {
      try { FS.unlink(`/save/${name}`); } catch (e) {}
    }
    FS.syncfs(false, resolve);
  }));
  const before = await readStore();
  await page.reload();
  await waitForScene(page, 'MainMenu', 20);
  const notice = await page.evaluate(() => {
    const n = document.getElementById('notice');
    return getComputedStyle(n).display === 'none' ? '' : n.innerText;
  });
  check(notice.includes('newer version') && !notice.includes('\n'), `the page says in one line that a newer build wrote the store ("${notice}")`);
  await tapTarget(page, fingers, 'Main Menu/Consent Popup/Panel/Accept');
  await waitFor('the consent', async () => (await ask(page, 'prefs isGdprDone')) === '1');
  await page.setViewportSize({ width: viewport.height, height: viewport.width });  // upright: a save
  await waitFor('the save', () => logged(lines, 'store: not copied to IndexedDB'), 5).catch(() => false);
  await page.setViewportSize(viewport);
  const after = await readStore();
  check(before.includes(' 99') && logged(lines, 'store: not copied to IndexedDB') && after === before,
    `and leaves the store as it was after a save (${after.length} characters of entries)`);
}

// A second tab of the same origin is told the game is open elsewhere and
// saves nothing, while the first keeps its store.
async function secondTabSavesNothing(context, origin) {
  const second = await context.newPage();
  const said = [];
  second.on('console', (m) => said.push(m.text()));
  try {
    await second.goto(`${origin}/`);
    const told = await waitFor('the second tab\'s notice', async () =>
      ((await second.isVisible('#notice')) ? await second.textContent('#notice') : ''), 20).catch(() => '');
    check(told.includes('open in another tab'), `a second tab is told the game is open elsewhere ("${told}")`);
    await second.waitForTimeout(2500);
    check(logged(said, 'store: another tab holds it') && !logged(said, 'store: saved to IndexedDB'),
      'and it saves nothing');
  } finally {
    await second.close();
  }
}

async function main() {
  if (!chromiumPath) throw new Error('no chromium on PATH (TIDEBITE_WEB=1 scripts/setup installs it)');
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) throw new Error(`no web build in ${siteDir}`);
  fs.mkdirSync(outDir, { recursive: true });
  const site = { root: siteDir, sent: [] };
  const server = await serve(site);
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
      // Nothing leaves the machine: every host but the test's own server resolves
      // to nothing. (Request routing would do it too, but it turns the
      // browser's cache off, and a first visit is measured with it on.)
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
      // As on a phone: no sound before a gesture.
      '--autoplay-policy=user-gesture-required',
    ],
    viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const lines = [], errors = [], elsewhere = [], made = [];
  const figures = {};
  try {
    // Nothing leaves the machine: only the local server answers.
    await context.addInitScript(watchFirstMenuFrame);
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('request', (r) => {
      if (!r.url().startsWith(`${origin}/`) && !/^(data|blob):/.test(r.url())) elsewhere.push(r.url());
    });
    const fingers = new Fingers(await context.newCDPSession(page));
    const version = siteVersion(siteDir);
    await page.goto(`${origin}/`);
    await playToLevel(page, fingers, lines);
    await checkInstallable(page, origin);
    await waitForOfflineCopy(page, version);
    figures.firstVisitBytes = site.sent.reduce((sum, [, n]) => sum + n, 0);
    figures.firstVisitFilesBytes = [...new Map(site.sent).values()].reduce((sum, n) => sum + n, 0);
    const sentTimes = new Map();
    for (const [name] of site.sent) sentTimes.set(name, (sentTimes.get(name) ?? 0) + 1);
    const twice = [...sentTimes].filter(([, n]) => n > 1).map(([name, n]) => `${name} ${n} times`);
    check(twice.length === 0, `the first visit sends each file once (${twice.join(', ') || `${sentTimes.size} files`})`);
    // The aim is under 1.2 MiB; it is a figure to watch (content grows it),
    // not a check that fails the build.
    const aim = figures.firstVisitBytes < 1.2 * 1024 * 1024 ? 'under' : 'OVER';
    console.log(`note: the first visit sends ${kib(figures.firstVisitBytes)} gzipped, ${aim} the 1.2 MiB aimed at`);
    await steerAndPause(page, fingers, lines);
    await playFrameRate(page, fingers, figures);
    await switchTabs(page, lines);
    await recordingReplaysNatively(page, fingers);
    await backAndQuit(page, fingers, lines);
    check(logged(lines, 'store: saved to IndexedDB'), 'saves reach IndexedDB');
    await reloadKeepsProgress(page);
    await secondTabSavesNothing(context, origin);
    await turnPhone(page, lines);
    await startOffline(page, context, figures);
    await updateToChangedBuild(page, site, version, made);
    await newerStoreIsLeftAlone(page, fingers, lines);
    check(elsewhere.length === 0, `the page asks no other origin for anything (${elsewhere.join(', ')})`);
    check(errors.length === 0 && !logged(lines, 'Aborted('), `no page errors ${errors.join('; ')}`);
  } catch (e) {
    failures.push(String(e.stack ?? e));
    console.log(`FAIL ${e.stack ?? e}`);
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), lines.join('\n') + '\n');
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    for (const dir of made) fs.rmSync(dir, { recursive: true, force: true });
    if (figures.firstVisitBytes) {
      const text = `first visit, gzipped: ${kib(figures.firstVisitFilesBytes)} of files, ${kib(figures.firstVisitBytes)} sent in all\n`
        + `second start offline: first frame ${figures.offlineFirstFrameMs?.toFixed(0)} ms, first menu frame ${figures.offlineMenuMs?.toFixed(0)} ms\n`
        + `play: ${figures.playFps?.toFixed(1)} frames a second at ${viewport.width}x${viewport.height}, pixel ratio 2\n`;
      fs.writeFileSync(path.join(outDir, 'figures.txt'), text);
      process.stdout.write(text);
    }
  }
  console.log(failures.length ? `browser test: ${failures.length} failed (screenshots and console in ${outDir})`
    : `browser test: all passed (screenshots in ${outDir})`);
  process.exitCode = failures.length ? 1 : 0;
}

await main();
