// The browser build in a real browser: Debian's Chromium, headless, driven by playwright-core, on the
// site in build/web/site served from 127.0.0.1. A phone (360x640 at a pixel ratio of 2, touch) and a
// desktop window (1280x720, mouse). The game's own record of play (its analytics file in the saved data
// folder) says what happened; pictures of the page say what shows.
//   node --test tests/web/      (scripts/web --build-only first; scripts/test does both)
// A Chromium that cannot start fails these tests: none is skipped.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.RINGFALL_WEB_SITE || path.join(here, '..', '..', 'build', 'web', 'site');
// Upper bounds only, so that a broken page fails instead of hanging; the tests wait for what happens,
// never for a time. Software rendering on a loaded two-core machine is slow, hence the room.
const patience = 120_000;

let browser;
let served;

before(async () => {
  served = await serve(site);
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--no-first-run', '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (served) await served.close();
});

const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const desktop = {viewport: {width: 1280, height: 720}, deviceScaleFactor: 1};

// A page of the game with every console error and uncaught exception kept.
async function openGame(context, query = '') {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(served.url + query);
  return {page, errors};
}

// The lines the game printed so far.
const logOf = (page) => page.evaluate(() => window.ringfall.log.slice());

async function waitForLine(page, pattern, from = 0) {
  await page.waitForFunction(([source, start]) => window.ringfall.log.slice(start).some((l) => new RegExp(source).test(l)),
    [pattern.source, from], {timeout: patience, polling: 100});
}

// The game's analytics events so far, from its file in the saved data folder.
async function events(page) {
  const text = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/ringfall/analytics.jsonl'));
    } catch (e) {
      return '';
    }
  });
  return text.split('\n').filter((line) => line).map((line) => JSON.parse(line));
}

async function waitForEvent(page, predicate, description) {
  for (;;) {
    if ((await events(page)).some(predicate)) return;
    // Ends the test by the runner's bound when the event never comes.
    await page.waitForTimeout(200);
    assert.ok(!(await page.evaluate(() => window.ringfall.failed)), `the game stopped while waiting for ${description}`);
  }
}

const progression = (status, level) => (event) =>
  event.kind === 'progression' && event.fields.status === status && event.fields.progression03 === String(level);

// The home screen is up once it has asked for its banner advert and drawn some frames since.
async function waitForHome(page) {
  const from = (await logOf(page)).length;
  await waitForLine(page, /KelAd\.Banner\.Request/, 0);
  const frames = await page.evaluate(() => Module.ringfallFrames);
  await page.waitForFunction((n) => Module.ringfallFrames > n + 30, frames, {timeout: patience});
  return from;
}

// Colours of the page's picture as the player sees it: the share of pixels near `rgb` within a region
// given in fractions of the view, and how many distinct colours (in steps of 16) the whole shows.
async function picture(page, region, rgb) {
  const png = await page.screenshot();
  return page.evaluate(async ([data, box, colour]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let near = 0;
    let inside = 0;
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        const i = 4 * (y * image.width + x);
        const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
        colours.add((r >> 4) * 256 + (g >> 4) * 16 + (b >> 4));
        const fx = x / image.width, fy = y / image.height;
        if (fx < box[0] || fx >= box[2] || fy < box[1] || fy >= box[3]) continue;
        ++inside;
        if (Math.abs(r - colour[0]) + Math.abs(g - colour[1]) + Math.abs(b - colour[2]) < 60) ++near;
      }
    }
    return {width: image.width, height: image.height, colours: colours.size, share: near / inside};
  }, [png.toString('base64'), region, rgb]);
}

// Waits for the share of `rgb` in `region` to pass `test` (a popup opening or closing).
async function waitForPicture(page, region, rgb, test, description) {
  for (;;) {
    const {share} = await picture(page, region, rgb);
    if (test(share)) return;
    assert.ok(!(await page.evaluate(() => window.ringfall.failed)), `the game stopped while waiting for ${description}`);
  }
}

// A finger held at (x, y) in page units until `done` resolves, as the phone's own touches (trusted).
async function holdTouch(page, x, y, done) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  try {
    await done();
  } finally {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
  }
}

// Every save copied to the browser's storage: none running, none waiting.
async function waitForSavesKept(page) {
  await page.waitForFunction(() => Module.ringfallSync && !Module.ringfallSync.running && !Module.ringfallSync.again
    && Module.ringfallSync.copies > 0, null, {timeout: patience});
}

// The level badge, the gem pill and the shop button are the home screen's yellow, dark blue and orange.
const badgeYellow = [247, 197, 49];

test('phone: the home screen shows, fills the screen sharply, and held touches play; a won level is kept across a reload', {timeout: 6 * patience}, async () => {
  const context = await browser.newContext(phone);
  const {page, errors} = await openGame(context);
  await waitForHome(page);

  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
      scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
      selectable: getComputedStyle(document.body).userSelect, touchAction: getComputedStyle(document.body).touchAction};
  });
  // The whole phone screen, drawn at the device's pixels (360x640 at 2), and nothing to scroll or select.
  assert.deepEqual([layout.cssWidth, layout.cssHeight], [360, 640]);
  assert.deepEqual([layout.width, layout.height], [720, 1280]);
  assert.equal(layout.scrolls, false);
  assert.equal(layout.selectable, 'none');
  assert.equal(layout.touchAction, 'none');
  // Pixels this fine are drawn without multisampling, which would cost more than the rest of the frame.
  assert.ok((await logOf(page)).some((l) => /, 0x multisampling$/.test(l)), 'no multisampling at a pixel ratio of 2');

  // The badge shows once the home screen's elements have come in (their show transitions).
  await waitForPicture(page, [0.1, 0.1, 0.35, 0.2], badgeYellow, (share) => share > 0.05, 'the level badge');
  const home = await picture(page, [0.1, 0.1, 0.35, 0.2], badgeYellow);
  assert.deepEqual([home.width, home.height], [720, 1280]);
  assert.ok(home.colours > 200, `the home screen shows a scene (${home.colours} colours)`);
  assert.ok(home.share > 0.05, `the current level's yellow badge is at the top (${home.share})`);

  // A browser keeps a page's sound suspended until the player's first gesture (headless Chromium counts
  // the test's navigation as one, so the wait is made here as a phone makes it): the page resumes it.
  const states = () => page.evaluate(() => window.ringfall.sound.map((context) => context.state));
  await page.evaluate(() => Promise.all(window.ringfall.sound.map((context) => context.suspend())));
  const silent = await states();
  assert.ok(silent.length > 0 && silent.every((state) => state === 'suspended'), `sound waits: ${silent}`);

  // A finger held on the start area starts the first level and smashes through it to the end.
  await holdTouch(page, 180, 520, () => waitForEvent(page, progression('complete', 0), 'the first level won'));
  // Lifted, the first tap has started the sound.
  await page.waitForFunction(() => window.ringfall.sound.every((context) => context.state === 'running'), null,
    {timeout: patience});
  const played = await events(page);
  assert.ok(played.some(progression('start', 0)), 'the first level started');
  await waitForSavesKept(page);

  // Reloaded, the game goes on from the next level: the win was kept in the browser's storage.
  await page.reload();
  await waitForHome(page);
  await holdTouch(page, 180, 520, () => waitForEvent(page, progression('start', 1), 'the second level started'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('desktop: a landscape window shows the home screen at its size, back asks to quit, the mouse plays; a second tab is refused', {timeout: 3 * patience}, async () => {
  const context = await browser.newContext(desktop);
  const {page, errors} = await openGame(context);
  await waitForHome(page);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [1280, 720]);
  // Coarser pixels keep their edges smoothed, as on the desktop.
  assert.ok((await logOf(page)).some((l) => /, 4x multisampling$/.test(l)), '4x multisampling at a pixel ratio of 1');
  await waitForPicture(page, [0, 0, 1, 1], badgeYellow, (share) => share > 0.001, 'the level badge');
  const home = await picture(page, [0, 0, 1, 1], badgeYellow);
  assert.ok(home.colours > 200, `the home screen shows a scene (${home.colours} colours)`);

  // The browser's back is the game's back key: on the home screen it asks whether to quit, in a white
  // box at the middle of the screen; back again answers it as Cancel does, and it closes.
  const middle = [0.42, 0.44, 0.58, 0.5];
  const white = [255, 255, 255];
  assert.ok((await picture(page, middle, white)).share < 0.1, 'no question before back');
  await page.goBack();
  await waitForPicture(page, middle, white, (share) => share > 0.6, 'the quit question');
  await page.goBack();
  await waitForPicture(page, middle, white, (share) => share < 0.1, 'the quit question closed');

  // The mouse held down plays as a finger does.
  await page.mouse.move(640, 560);
  await page.mouse.down();
  try {
    await waitForEvent(page, progression('start', 0), 'the first level started');
  } finally {
    await page.mouse.up();
  }

  // A second tab of the same browser would write the same saves: it says so and does not start.
  const second = await openGame(context);
  await second.page.waitForFunction(() => window.ringfall.failed === 'another tab', null, {timeout: patience});
  const notice = await second.page.textContent('#notice');
  assert.match(notice, /already open in another tab/);
  assert.equal(await second.page.evaluate(() => window.ringfall.started), false);
  assert.deepEqual(errors, []);
  assert.deepEqual(second.errors, []);
  await context.close();
});

test('phone at a pixel ratio of 3: the game draws at the screen\'s own pixels', {timeout: 2 * patience}, async () => {
  const context = await browser.newContext({...phone, deviceScaleFactor: 3});
  const {page, errors} = await openGame(context);
  await waitForHome(page);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [1080, 1920]);
  await waitForPicture(page, [0.1, 0.1, 0.35, 0.2], badgeYellow, (share) => share > 0.05, 'the level badge');
  assert.deepEqual(errors, []);
  await context.close();
});

// At a pixel ratio of 2 the game counts the canvas's pixels and the browser gives page units: a press
// must land where it is made, as a finger on a phone and as the mouse on a high-density laptop screen.
// The shop's button (at the right, below the level bar) opens the shop with its orange heading; the
// cross at the heading's right closes it. A press counted in page units would land up and to the left,
// on the level bar and the gem count, and open nothing.
const shopOrange = [255, 138, 61];
const shopHeading = [0.38, 0.07, 0.8, 0.09];
const highDensityLaptop = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2};
const presses = [
  ['touch', phone, async (page, x, y) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
  }],
  ['mouse', highDensityLaptop, (page, x, y) => page.mouse.click(x, y)],
];
for (const [name, device, press] of presses) {
  test(`pixel ratio 2, ${name}: a press lands where it is made (the shop opens at its button, closes at its cross)`, {timeout: 2 * patience}, async () => {
    const context = await browser.newContext(device);
    const {page, errors} = await openGame(context);
    await waitForHome(page);
    assert.equal(await page.evaluate(() => document.getElementById('canvas').width), 720);
    await waitForPicture(page, [0.1, 0.1, 0.35, 0.2], badgeYellow, (share) => share > 0.05, 'the level badge');
    assert.ok((await picture(page, shopHeading, shopOrange)).share < 0.1, 'no shop before the press');
    await press(page, 314, 200);
    await waitForPicture(page, shopHeading, shopOrange, (share) => share > 0.8, 'the shop opened');
    await press(page, 315, 70);
    await waitForPicture(page, shopHeading, shopOrange, (share) => share < 0.1, 'the shop closed');
    assert.deepEqual(errors, []);
    await context.close();
  });
}
