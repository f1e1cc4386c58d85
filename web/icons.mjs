// The app's icons until the game has art of its own: a predator's fin
// cutting the surface, over the game's water colours. Drawn in code and
// written as PNG with node's zlib, so the build downloads nothing.
import zlib from 'node:zlib';

// The renderer's water and sky (src/platform/render/scene_shaders.cpp).
export const palette = {
  deepWater: [8, 56, 87],
  shallowWater: [26, 122, 148],
  horizon: [199, 224, 242],
  night: [3, 38, 58],  // the page's loading and goodbye screens
};

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An opaque RGB image, `rgb` holding size*size*3 bytes.
export function png(size, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;   // bits a channel
  header[9] = 2;   // truecolour
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) rgb.copy(rows, y * (size * 3 + 1) + 1, y * size * 3, (y + 1) * size * 3);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);

// The fin, in a unit square around its centre: a curved leading edge and a
// hollow trailing edge meeting at the tip. `scale` shrinks it into the safe
// circle a maskable icon keeps.
function inFin(u, v, scale) {
  const x = (u - 0.5) / scale + 0.5, y = (v - 0.5) / scale + 0.5;
  const base = 0.66, tip = 0.2;
  if (y < tip || y > base) return false;
  const t = (base - y) / (base - tip);          // 0 at the water, 1 at the tip
  const front = 0.24 + 0.4 * Math.sqrt(t);      // the leading edge bulges forward
  const back = 0.74 - 0.1 * t * t;              // the trailing edge hollows inwards
  return x > front && x < back;
}

function colourAt(u, v, scale) {
  const water = 0.5 + 0.16 * scale;
  if (inFin(u, v, scale)) return v > water ? mix(palette.horizon, palette.deepWater, 0.55) : palette.horizon;
  if (v < water) return mix(palette.night, palette.deepWater, v / water);
  const wave = Math.abs(v - water - 0.02 * Math.sin(u * 18)) < 0.012;
  return wave ? mix(palette.shallowWater, palette.horizon, 0.5) : mix(palette.shallowWater, palette.deepWater, (v - water) / (1 - water));
}

// A square icon of `size` pixels, 4x4 samples a pixel for smooth edges.
export function drawIcon(size, { maskable = false } = {}) {
  const scale = maskable ? 0.72 : 1;
  const rgb = Buffer.alloc(size * size * 3);
  const n = 4;
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const c = colourAt((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size, scale);
          for (let i = 0; i < 3; ++i) sum[i] += c[i];
        }
      }
      for (let i = 0; i < 3; ++i) rgb[(y * size + x) * 3 + i] = Math.round(sum[i] / (n * n));
    }
  }
  return png(size, rgb);
}

// File name -> PNG bytes: the manifest's icons and the iOS home-screen one.
export function allIcons() {
  return {
    'icon-192.png': drawIcon(192),
    'icon-512.png': drawIcon(512),
    'icon-maskable-512.png': drawIcon(512, { maskable: true }),
    'apple-touch-icon.png': drawIcon(180),
  };
}
