// <canvas> and its 2D context: drawing read back through getImageData,
// paths, transforms, the clip, text, images (drawImage of a canvas and of a
// decoded PNG or JPEG), toDataURL and toBlob, the size bound and the
// standard's errors.

const canvasOf = (w = 20, h = 10) => {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
};
const pixel = (ctx, x, y) => [...ctx.getImageData(x, y, 1, 1).data];
const loadImage = (src) => new Promise((resolve, reject) => {
  const img = new Image();
  img.onload = () => resolve(img);
  img.onerror = () => reject(new Error('image failed: ' + src.slice(0, 40)));
  img.src = src;
});

test('canvas: a 2d context, the default size and other context ids', () => {
  const c = document.createElement('canvas');
  assertEqual(c.width, 300);
  assertEqual(c.height, 150);
  const ctx = c.getContext('2d');
  assert(ctx instanceof CanvasRenderingContext2D);
  assertEqual(c.getContext('2d'), ctx);
  assertEqual(ctx.canvas, c);
  assertEqual(c.getContext('webgl'), null);
  assertThrows(() => new CanvasRenderingContext2D(), 'TypeError');
});

// [name, draw(ctx), x, y, expected RGBA]
const pixelCases = [
  ['fillRect with the default black', (ctx) => ctx.fillRect(0, 0, 5, 5), 2, 2, [0, 0, 0, 255]],
  ['fillStyle by name', (ctx) => { ctx.fillStyle = 'red'; ctx.fillRect(0, 0, 5, 5); }, 1, 1, [255, 0, 0, 255]],
  ['outside the rectangle stays transparent', (ctx) => ctx.fillRect(0, 0, 5, 5), 8, 8, [0, 0, 0, 0]],
  ['an invalid colour keeps the last', (ctx) => {
    ctx.fillStyle = '#00ff00'; ctx.fillStyle = 'no-such-colour'; ctx.fillRect(0, 0, 4, 4);
  }, 1, 1, [0, 255, 0, 255]],
  ['clearRect', (ctx) => { ctx.fillRect(0, 0, 10, 10); ctx.clearRect(0, 0, 5, 5); }, 2, 2, [0, 0, 0, 0]],
  ['globalAlpha', (ctx) => { ctx.globalAlpha = 0.5; ctx.fillStyle = '#0000ff'; ctx.fillRect(0, 0, 4, 4); }, 1, 1, [0, 0, 255, 128]],
  ['translate moves drawing', (ctx) => { ctx.translate(10, 0); ctx.fillRect(0, 0, 2, 2); }, 11, 1, [0, 0, 0, 255]],
  ['scale grows drawing', (ctx) => { ctx.scale(4, 4); ctx.fillRect(0, 0, 2, 2); }, 7, 7, [0, 0, 0, 255]],
  ['save and restore the style', (ctx) => {
    ctx.fillStyle = 'red'; ctx.save(); ctx.fillStyle = 'blue'; ctx.restore(); ctx.fillRect(0, 0, 3, 3);
  }, 1, 1, [255, 0, 0, 255]],
  ['a path fills its inside', (ctx) => {
    ctx.beginPath(); ctx.moveTo(0, 0); ctx.lineTo(10, 0); ctx.lineTo(10, 10); ctx.lineTo(0, 10);
    ctx.closePath(); ctx.fill();
  }, 5, 5, [0, 0, 0, 255]],
  ['arc fills a disc', (ctx) => { ctx.beginPath(); ctx.arc(5, 5, 4, 0, Math.PI * 2); ctx.fill(); }, 5, 5, [0, 0, 0, 255]],
  ['arc leaves the corner', (ctx) => { ctx.beginPath(); ctx.arc(5, 5, 4, 0, Math.PI * 2); ctx.fill(); }, 0, 0, [0, 0, 0, 0]],
  ['stroke draws the outline only', (ctx) => {
    ctx.lineWidth = 2; ctx.strokeStyle = 'lime'; ctx.strokeRect(1, 1, 8, 8);
  }, 1, 5, [0, 255, 0, 255]],
  ['stroke leaves the inside', (ctx) => { ctx.lineWidth = 2; ctx.strokeRect(1, 1, 8, 8); }, 5, 5, [0, 0, 0, 0]],
  ['clip limits later drawing', (ctx) => {
    ctx.beginPath(); ctx.rect(0, 0, 5, 5); ctx.clip(); ctx.fillRect(0, 0, 20, 10);
  }, 7, 2, [0, 0, 0, 0]],
  ['restore lifts the clip', (ctx) => {
    ctx.save(); ctx.beginPath(); ctx.rect(0, 0, 5, 5); ctx.clip(); ctx.restore(); ctx.fillRect(0, 0, 20, 10);
  }, 7, 2, [0, 0, 0, 255]],
  ['destination-over draws behind', (ctx) => {
    ctx.fillStyle = 'red'; ctx.fillRect(0, 0, 5, 5);
    ctx.globalCompositeOperation = 'destination-over'; ctx.fillStyle = 'blue'; ctx.fillRect(0, 0, 10, 10);
  }, 2, 2, [255, 0, 0, 255]],
  ['a Path2D fills', (ctx) => { const p = new Path2D(); p.rect(2, 2, 4, 4); ctx.fill(p); }, 3, 3, [0, 0, 0, 255]],
];
for (const [name, draw, x, y, expected] of pixelCases) {
  test(`canvas pixels: ${name}`, () => {
    const ctx = canvasOf().getContext('2d');
    draw(ctx);
    assertDeepEqual(pixel(ctx, x, y), expected);
  });
}

test('canvas: text draws pixels and measures', () => {
  const ctx = canvasOf(100, 30).getContext('2d');
  ctx.font = 'bold 20px sans-serif';
  assertEqual(ctx.font, 'bold 20px sans-serif');
  ctx.fillText('WW', 0, 20);
  const data = ctx.getImageData(0, 0, 100, 30).data;
  let inked = 0;
  for (let i = 3; i < data.length; i += 4) if (data[i]) inked++;
  assert(inked > 20, 'the text left no ink: ' + inked);
  const wide = ctx.measureText('WWWW').width;
  assert(wide > ctx.measureText('W').width * 3, 'widths: ' + wide);
});

test('canvas: getImageData and putImageData round-trip, and the errors', () => {
  const ctx = canvasOf().getContext('2d');
  const image = ctx.createImageData(2, 1);
  image.data.set([10, 20, 30, 255, 200, 100, 50, 255]);
  ctx.putImageData(image, 3, 4);
  assertDeepEqual(pixel(ctx, 3, 4), [10, 20, 30, 255]);
  assertDeepEqual(pixel(ctx, 4, 4), [200, 100, 50, 255]);
  // Outside the canvas reads as transparent.
  assertDeepEqual([...ctx.getImageData(-1, -1, 1, 1).data], [0, 0, 0, 0]);
  assertThrows(() => ctx.getImageData(0, 0, 0, 5), 'IndexSizeError');
  assertThrows(() => new ImageData(0, 5), 'IndexSizeError');
  assertThrows(() => new ImageData(new Uint8ClampedArray(6), 1), 'InvalidStateError');
  assertEqual(new ImageData(new Uint8ClampedArray(16), 2).height, 2);
  assertThrows(() => ctx.arc(0, 0, -1, 0, 1), 'IndexSizeError');
  assertThrows(() => ctx.drawImage({}, 0, 0), 'TypeError');
  assertThrows(() => ctx.putImageData({}, 0, 0), 'TypeError');
});

test('canvas: a new width gives a cleared bitmap and state', () => {
  const c = canvasOf();
  const ctx = c.getContext('2d');
  ctx.fillStyle = 'red';
  ctx.fillRect(0, 0, 20, 10);
  c.width = 20;
  assertDeepEqual(pixel(ctx, 1, 1), [0, 0, 0, 0]);
  assertEqual(ctx.fillStyle, '#000000');
});

test('canvas: drawImage of another canvas, scaled', () => {
  const source = canvasOf(2, 2);
  const sctx = source.getContext('2d');
  sctx.fillStyle = 'blue';
  sctx.fillRect(0, 0, 2, 2);
  const ctx = canvasOf().getContext('2d');
  ctx.drawImage(source, 0, 0, 10, 10);
  assertDeepEqual(pixel(ctx, 8, 8), [0, 0, 255, 255]);
  assertDeepEqual(pixel(ctx, 12, 8), [0, 0, 0, 0]);
  assertThrows(() => ctx.drawImage(canvasOf(0, 0), 0, 0), 'InvalidStateError');
});

test('canvas: toDataURL gives PNG and JPEG that decode to the same pixels', async () => {
  const c = canvasOf(4, 4);
  const ctx = c.getContext('2d');
  ctx.fillStyle = '#ff0000';
  ctx.fillRect(0, 0, 4, 4);
  const png = c.toDataURL();
  assert(png.startsWith('data:image/png;base64,iVBORw0KGgo'), png.slice(0, 40));
  const jpeg = c.toDataURL('image/jpeg', 0.9);
  assert(jpeg.startsWith('data:image/jpeg;base64,/9j/'), jpeg.slice(0, 40));
  assert(c.toDataURL('image/webp').startsWith('data:image/png'));
  for (const url of [png, jpeg]) {
    const img = await loadImage(url);
    assertEqual(img.naturalWidth, 4);
    assertEqual(img.complete, true);
    const out = canvasOf(4, 4).getContext('2d');
    out.drawImage(img, 0, 0);
    const [r, g, b, a] = pixel(out, 2, 2);
    assert(r > 240 && g < 15 && b < 15 && a === 255, `${url.slice(11, 15)}: ${[r, g, b, a]}`);
  }
  const blob = await new Promise((resolve) => c.toBlob(resolve));
  assertEqual(blob.type, 'image/png');
  assert(blob.size > 20);
});

test('canvas: an image that does not decode is broken for drawImage', async () => {
  const img = new Image();
  const failed = new Promise((resolve) => { img.onerror = resolve; });
  img.src = 'data:image/png;base64,' + btoa('not a png at all');
  await failed;
  assertEqual(img.complete, true);
  assertEqual(img.naturalWidth, 0);
  const ctx = canvasOf().getContext('2d');
  assertThrows(() => ctx.drawImage(img, 0, 0), 'InvalidStateError');
  let decodeError = null;
  await img.decode().catch((e) => { decodeError = e.name; });
  assertEqual(decodeError, 'EncodingError');
});

test('canvas: a canvas past the size bound is refused, not allocated', () => {
  const c = canvasOf(100000, 100000);
  const ctx = c.getContext('2d');
  assert(ctx !== null);
  ctx.fillRect(0, 0, 10, 10);
  assertDeepEqual(pixel(ctx, 1, 1), [0, 0, 0, 0]);
  assertEqual(c.toDataURL(), 'data:,');
  c.width = 10;
  c.height = 10;
  ctx.fillRect(0, 0, 10, 10);
  assertDeepEqual(pixel(ctx, 1, 1), [0, 0, 0, 255]);
});

test('canvas: gradients and patterns paint', () => {
  const ctx = canvasOf(100, 10).getContext('2d');
  const gradient = ctx.createLinearGradient(0, 0, 100, 0);
  gradient.addColorStop(0, 'red');
  gradient.addColorStop(1, 'blue');
  ctx.fillStyle = gradient;
  assertEqual(ctx.fillStyle, gradient);
  ctx.fillRect(0, 0, 100, 10);
  const [r0, , b0] = pixel(ctx, 1, 5);
  const [r1, , b1] = pixel(ctx, 98, 5);
  assert(r0 > 240 && b0 < 15 && r1 < 15 && b1 > 240, `${r0},${b0} ${r1},${b1}`);
  assertThrows(() => gradient.addColorStop(2, 'red'), 'IndexSizeError');
  assertThrows(() => gradient.addColorStop(0.5, 'no-colour'), 'SyntaxError');
  assertThrows(() => ctx.createRadialGradient(0, 0, -1, 0, 0, 1), 'IndexSizeError');

  const tile = canvasOf(2, 2).getContext('2d');
  tile.fillStyle = 'lime';
  tile.fillRect(0, 0, 1, 1);
  const patterned = canvasOf(10, 10).getContext('2d');
  patterned.fillStyle = patterned.createPattern(tile.canvas, 'repeat');
  patterned.fillRect(0, 0, 10, 10);
  assertDeepEqual(pixel(patterned, 4, 6), [0, 255, 0, 255]);
  assertDeepEqual(pixel(patterned, 5, 6), [0, 0, 0, 0]);
  // A colour afterwards paints the colour again.
  patterned.fillStyle = 'red';
  patterned.fillRect(0, 0, 10, 10);
  assertDeepEqual(pixel(patterned, 5, 6), [255, 0, 0, 255]);
  assertThrows(() => patterned.createPattern(tile.canvas, 'diagonal'), 'SyntaxError');
});
