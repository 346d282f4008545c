// Drives the web build in headless Chromium for the browser test and the
// benchmark: serves BUILD_DIR on a loopback port, starts Debian's Chromium with a
// fresh profile, and gives a page's game a touch screen and its query names.
//
//   const session = await openBrowser(buildDir);   // { browser, url, close() }
//   const game = await drive(page);                 // { query, until, tap, throwAt, touch, sleep }
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(message) { throw new Error(message); }

function chromiumPath() {
  if (process.env.UV_CHROMIUM) return process.env.UV_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export async function openBrowser(buildDir) {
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

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'uv-web-test-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true, userDataDir: profile,
    protocolTimeout: 120000 });
  const close = async () => {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, url, close };
}

// The page's CDP session must be made once per page.
export async function drive(page) {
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

  return { query, until, tap, throwAt, touch, sleep };
}
