// Plays the web build by touch in headless Chromium, as a player on a phone
// would: a phone's landscape page (844 x 390 CSS pixels at a device pixel ratio
// of 3, touch only), the main menu, a tap on start, level 1 won by throwing
// (down on the player, drag back, release), the reward claimed, the page
// reloaded, and the coins still there. Screenshots of the menu and of a throw
// in flight go to OUT_DIR; the figures it measured go to OUT_DIR/web-test.json.
//
//   node web/browser-test.mjs BUILD_DIR OUT_DIR
//
// Chromium is UV_CHROMIUM, else `chromium` on PATH.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node web/browser-test.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = path.basename(new URL(req.url, 'http://localhost').pathname);
  const file = path.join(buildDir, name);
  if (!name.startsWith('undead-volley.') || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/undead-volley.html`;

function chromiumPath() {
  if (process.env.UV_CHROMIUM) return process.env.UV_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'uv-web-test-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
  `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true, userDataDir: profile,
  protocolTimeout: 120000 });
const figures = {};
const log = [];
let failure = null;

function fail(message) { throw new Error(message); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

try {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  const cdp = await page.createCDPSession();

  const query = (name, arg = '') => page.evaluate((n, a) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return 'error: not loaded';
    return Module.ccall('uv_web_query', 'string', ['string', 'string'], [n, a]);
  }, name, arg);
  async function until(name, test, seconds, arg = '') {
    const end = Date.now() + seconds * 1000;
    let value;
    while (Date.now() < end) {
      value = await query(name, arg);
      if (test(value)) return value;
      await sleep(100);
    }
    fail(`waited ${seconds} s for ${name} ${arg}, last "${value}"`);
  }
  // Screen pixels (origin bottom-left) to the page's CSS pixels.
  async function toPage(screen) {
    const rect = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
    const [x, y, w, h] = screen;
    return { x: rect[0] + (x / w) * rect[2], y: rect[1] + (1 - y / h) * rect[3] };
  }
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  async function tap(node) {
    const answer = await query('node', node);
    if (answer.startsWith('error')) fail(`no place to tap ${node}: ${answer}`);
    const p = await toPage(answer.split(' ').map(Number));
    await touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    await sleep(60);
    await touch('touchEnd', []);
  }
  // The desktop scripts' throw: down on the player, drag back over 0.3 s, hold, release.
  async function throwAt(angle, drag) {
    const answer = await query('throw', `${angle} ${drag}`);
    if (answer.startsWith('error')) fail(`cannot plan a throw: ${answer}`);
    const n = answer.split(' ').map(Number);
    const from = await toPage(n.slice(0, 4)), to = await toPage(n.slice(4, 8));
    await touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    for (let i = 1; i <= 6; i++) {
      await sleep(50);
      await touch('touchMove', [{ x: from.x + (to.x - from.x) * i / 6, y: from.y + (to.y - from.y) * i / 6, id: 1 }]);
    }
    await sleep(100);
    await touch('touchEnd', []);
  }

  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await until('page', (v) => v === 'MainUI', 90);
  figures.navigationToMenuMs = Date.now() - started;
  const coinsBefore = Number(await query('money'));
  await sleep(1000);
  await page.screenshot({ path: path.join(outDir, 'web-menu.png') });

  await tap('Canvas/UIMain/startBtnObj');
  // A fresh device meets the walker first: its introduction holds the level until the player goes on.
  await until('flag.isMonsterGuide', (v) => v === 'True', 30);
  await sleep(1500);
  for (let i = 0; i < 40 && (await query('flag.isMonsterGuide')) === 'True'; i++) {
    await tap('Canvas/UIGuidePause/ContinueBtn').catch(() => {});
    await sleep(300);
  }
  await until('flag.isPlay', (v) => v === 'True', 20);

  // The first touch unlocked the audio; a hidden page is the game in the background
  // (its audio suspended), and back in sight the level waits on its pause page.
  figures.audioAfterFirstTouch = await page.evaluate(() => window.uvAudioState().join(','));
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(300);
  figures.audioWhileHidden = await page.evaluate(() => window.uvAudioState().join(','));
  await setHidden(false);
  await sleep(300);
  // Back from the background, the level waits on its pause page, as on a phone.
  figures.isPlayAfterReturn = await query('flag.isPlay');
  if (figures.isPlayAfterReturn !== 'False') fail('the level went on by itself when the page came back');
  for (let i = 0; i < 20 && (await query('flag.isPlay')) !== 'True'; i++) {
    await tap('Canvas/UILevel/level_PausePageGB/Panel/level_ContinueBtn').catch(() => {});
    await sleep(300);
  }
  await until('flag.isPlay', (v) => v === 'True', 5);
  figures.audioAfterReturn = await page.evaluate(() => window.uvAudioState().join(','));

  // A second finger held away from the player makes the character retreat while the first aims.
  const retreatBefore = Number(await query('world.retreated'));
  await touch('touchStart', [{ x: 700, y: 200, id: 2 }]);
  await sleep(800);
  await touch('touchEnd', []);
  figures.retreatedWithSecondFinger = Number(await query('world.retreated')) - retreatBefore;
  if (!(figures.retreatedWithSecondFinger > 0)) fail('a finger held on the field did not make the player retreat');

  // fps over 5 s of level 1 as the walker comes in.
  const framesBefore = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0; const start = performance.now();
    function count() { frames++; if (performance.now() - start < 5000) requestAnimationFrame(count); else resolve(frames / ((performance.now() - start) / 1000)); }
    requestAnimationFrame(count);
  }));
  figures.level1Fps = Math.round(framesBefore * 10) / 10;

  await until('zombie.x', (v) => !v.startsWith('error') && Number(v) < 4, 90, '0');
  let shot = false;
  for (let i = 0; i < 30 && (await query('level.alive')) !== '0'; i++) {
    await throwAt(4, 3.5);
    if (!shot) {
      await sleep(120);
      await page.screenshot({ path: path.join(outDir, 'web-throw.png') });
      shot = true;
    }
    await sleep(700);
  }
  const thrown = Number(await query('weapons.thrown'));
  if (!(thrown > 0)) fail('no throw reached the game');
  figures.throws = thrown;
  await until('flag.isSettle', (v) => v === 'True', 20);
  await page.screenshot({ path: path.join(outDir, 'web-victory.png') });
  // The claim button shows about 3 s after the victory box.
  for (let i = 0; i < 60 && Number(await query('money')) === coinsBefore; i++) {
    await tap('level_settlement_promptBox_victory_reward_Btn').catch(() => {});
    await sleep(250);
  }
  const coinsAfter = Number(await query('money'));
  if (!(coinsAfter > coinsBefore)) fail(`claiming paid nothing (coins ${coinsBefore} -> ${coinsAfter})`);
  await until('page', (v) => v === 'MainUI', 20);
  // The save's last write reaches the browser's storage.
  await page.waitForFunction(() => !UVWeb.synced && !UVWeb.writing, { timeout: 10000 });
  figures.writeBacks = await page.evaluate(() => UVWeb.writeBacks);
  figures.lastWriteBackMs = await page.evaluate(() => Math.round(UVWeb.lastWriteBackMs * 10) / 10);

  await page.reload({ waitUntil: 'load' });
  await until('page', (v) => v === 'MainUI', 90);
  const coinsReloaded = Number(await query('money'));
  figures.coins = { before: coinsBefore, claimed: coinsAfter, afterReload: coinsReloaded };
  if (coinsReloaded !== coinsAfter) fail(`the coins were not kept over a reload (${coinsAfter} -> ${coinsReloaded})`);
  figures.levelListAfterReload = (await query('pref.LevelList')).split(',').slice(0, 2).join(',');

  // The desktop's automation scripts run in the page too (?script=NAME), here on a
  // fresh device of its own; held upright first, the page asks to be turned.
  const other = await browser.createBrowserContext();
  const scripted = await other.newPage();
  scripted.on('console', (m) => log.push('[script] ' + m.text()));
  await scripted.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false });
  await scripted.goto(url + '?script=throw.txt', { waitUntil: 'load' });
  await sleep(500);
  await scripted.screenshot({ path: path.join(outDir, 'web-portrait.png') });
  figures.portraitNotice = await scripted.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  if (figures.portraitNotice !== 'flex') fail('no "turn your phone" notice in portrait');
  await scripted.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  await scripted.waitForFunction(() => (Module.facts || []).some((f) => f.startsWith('exit ')), { timeout: 120000, polling: 200 });
  figures.scriptThrowTxt = await scripted.evaluate(() => Module.facts.find((f) => f.startsWith('exit ')));
  if (figures.scriptThrowTxt !== 'exit 0') fail(`?script=throw.txt ended with ${figures.scriptThrowTxt}`);
  await other.close();
} catch (e) {
  failure = e.message;
} finally {
  fs.writeFileSync(path.join(outDir, 'web-test.json'), JSON.stringify({ figures, failure, log: log.slice(-60) }, null, 2) + '\n');
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(JSON.stringify(figures));
if (failure) {
  console.error('web test failed: ' + failure);
  console.error(log.slice(-30).join('\n'));
  process.exit(1);
}
console.log('web test passed');
