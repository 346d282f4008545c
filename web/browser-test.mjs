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
import fs from 'node:fs';
import path from 'node:path';
import { drive, openBrowser, sleep } from './driver.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node web/browser-test.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const { browser, url, close } = await openBrowser(buildDir);
const figures = {};
const log = [];
let failure = null;

function fail(message) { throw new Error(message); }

try {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  const { query, until, tap, throwAt, touch } = await drive(page);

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
  await close();
}
console.log(JSON.stringify(figures));
if (failure) {
  console.error('web test failed: ' + failure);
  console.error(log.slice(-30).join('\n'));
  process.exit(1);
}
console.log('web test passed');
