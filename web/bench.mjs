// The web build's speed in headless Chromium (software WebGL) on a phone's page
// (844 x 390 at a device pixel ratio of 3): the time from navigation to the main
// menu over RUNS fresh loads, and the frames per second in level 1 over 10 s
// while the first walker comes in. Prints one JSON line.
//
//   node web/bench.mjs BUILD_DIR [RUNS]
import { drive, openBrowser, sleep } from './driver.mjs';

const [buildDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const viewport = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

const toMenu = [];
let fps = null;
for (let run = 0; run < runs; run++) {
  const { browser, url, close } = await openBrowser(buildDir);
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const game = await drive(page);
    const started = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await game.until('page', (v) => v === 'MainUI', 120);
    toMenu.push(Date.now() - started);
    if (run === runs - 1) {
      await sleep(1000);
      await game.tap('Canvas/UIMain/startBtnObj');
      await game.until('flag.isMonsterGuide', (v) => v === 'True', 30);
      await sleep(1500);
      for (let i = 0; i < 40 && (await game.query('flag.isMonsterGuide')) === 'True'; i++) {
        await game.tap('Canvas/UIGuidePause/ContinueBtn').catch(() => {});
        await sleep(300);
      }
      await game.until('flag.isPlay', (v) => v === 'True', 20);
      fps = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        (function count() {
          frames++;
          if (performance.now() - start < 10000) requestAnimationFrame(count);
          else resolve(frames / ((performance.now() - start) / 1000));
        })();
      }));
    }
  } finally {
    await close();
  }
}
console.log(JSON.stringify({ navigationToMenuMs: toMenu, medianNavigationToMenuMs: median(toMenu),
  level1Fps: Math.round(fps * 10) / 10 }));
