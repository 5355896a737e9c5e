#!/usr/bin/python3
"""Regenerates icons/icon.ico and icons/fire.gif.

    /usr/bin/python3 tools/resources/make-icons.py [--preview DIR]

icon.ico is rasterised from tools/resources/icon.svg; fire.gif is drawn
procedurally. Only Pillow is needed. The SVG is rasterised here rather than
through ImageMagick/rsvg so the output does not depend on which SVG delegate
a machine happens to have: the same Pillow gives the same bytes.
"""

import argparse
import io
import math
import re
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parents[2]
ICON_SVG = ROOT / "tools" / "resources" / "icon.svg"
ICON_ICO = ROOT / "icons" / "icon.ico"
FIRE_GIF = ROOT / "icons" / "fire.gif"

ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
SVG_NS = "{http://www.w3.org/2000/svg}"


# --- a tiny SVG rasteriser, just big enough for icon.svg -------------------

def parse_colour(text):
    text = text.strip()
    if not re.fullmatch(r"#[0-9a-fA-F]{6}", text):
        raise ValueError(f"icon.svg: only #rrggbb colours are supported, got {text!r}")
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def num(el, name, default=None):
    value = el.get(name)
    if value is None:
        if default is None:
            raise ValueError(f"icon.svg: <{el.tag}> needs {name}")
        return default
    return float(value)


class Svg:
    def __init__(self, path):
        root = ET.parse(path).getroot()
        vb = [float(v) for v in root.get("viewBox").split()]
        if vb[0] or vb[1] or vb[2] != vb[3]:
            raise ValueError("icon.svg: expected a square viewBox at 0 0")
        self.extent = vb[2]
        self.gradients = {}
        for grad in root.iter(SVG_NS + "linearGradient"):
            stops = []
            for stop in grad.iter(SVG_NS + "stop"):
                stops.append((float(stop.get("offset")),
                              parse_colour(stop.get("stop-color")),
                              float(stop.get("stop-opacity", "1"))))
            axis = tuple(float(grad.get(k, d)) for k, d in
                         (("x1", "0"), ("y1", "0"), ("x2", "1"), ("y2", "0")))
            self.gradients[grad.get("id")] = (axis, stops)
        self.root = root

    def render(self, size, supersample):
        big = size * supersample
        canvas = Image.new("RGBA", (big, big), (0, 0, 0, 0))
        self._walk(self.root, {}, canvas, big / self.extent)
        # Average in premultiplied space, otherwise transparent black bleeds into edges.
        return canvas.convert("RGBa").reduce(supersample).convert("RGBA")

    def _walk(self, el, inherited, canvas, k):
        style = dict(inherited)
        for attr in ("fill", "fill-opacity", "stroke", "stroke-width", "stroke-opacity",
                     "stroke-linecap", "stroke-linejoin"):
            if el.get(attr) is not None:
                style[attr] = el.get(attr)
        tag = el.tag.replace(SVG_NS, "")
        if tag in ("svg", "g"):
            for child in el:
                self._walk(child, style, canvas, k)
        elif tag in ("defs", "title", "desc", "linearGradient", "stop"):
            pass
        elif tag == "rect":
            x, y = num(el, "x", 0.0) * k, num(el, "y", 0.0) * k
            w, h = num(el, "width") * k, num(el, "height") * k
            r = num(el, "rx", 0.0) * k
            mask = Image.new("L", canvas.size, 0)
            ImageDraw.Draw(mask).rounded_rectangle((x, y, x + w - 1, y + h - 1), radius=r, fill=255)
            self._paint(canvas, mask, style, "fill", (x, y, w, h))
            if style.get("stroke", "none") != "none":
                raise ValueError("icon.svg: stroked rects are not supported")
        elif tag == "circle":
            cx, cy, r = num(el, "cx") * k, num(el, "cy") * k, num(el, "r") * k
            mask = Image.new("L", canvas.size, 0)
            ImageDraw.Draw(mask).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
            self._paint(canvas, mask, style, "fill", (cx - r, cy - r, 2 * r, 2 * r))
            if style.get("stroke", "none") != "none":
                raise ValueError("icon.svg: stroked circles are not supported")
        elif tag == "line":
            pts = [(num(el, "x1") * k, num(el, "y1") * k), (num(el, "x2") * k, num(el, "y2") * k)]
            self._stroke(canvas, pts, style, k)
        elif tag == "polyline":
            nums = [float(v) for v in re.split(r"[\s,]+", el.get("points").strip())]
            pts = [(nums[i] * k, nums[i + 1] * k) for i in range(0, len(nums), 2)]
            if style.get("fill", "none") != "none":
                raise ValueError("icon.svg: filled polylines are not supported")
            self._stroke(canvas, pts, style, k)
        else:
            raise ValueError(f"icon.svg: <{tag}> is not supported by make-icons.py")

    def _stroke(self, canvas, pts, style, k):
        if style.get("stroke", "none") == "none":
            return
        # Round caps and joins only: a stroke is then exactly the union of its
        # segments' rectangles and a disc on every vertex.
        for attr in ("stroke-linecap", "stroke-linejoin"):
            if style.get(attr, "round") != "round":
                raise ValueError(f"icon.svg: only round {attr} is supported")
        half = float(style.get("stroke-width", "1")) * k / 2
        mask = Image.new("L", canvas.size, 0)
        draw = ImageDraw.Draw(mask)
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            length = math.hypot(x1 - x0, y1 - y0) or 1.0
            nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
            draw.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill=255)
        for x, y in pts:
            draw.ellipse((x - half, y - half, x + half, y + half), fill=255)
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self._paint(canvas, mask, style, "stroke", (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))

    def _paint(self, canvas, mask, style, which, bbox):
        paint = style.get(which, "black" if which == "fill" else "none")
        if paint == "none":
            return
        opacity = float(style.get(which + "-opacity", "1"))
        ref = re.fullmatch(r"url\(#([^)]+)\)", paint)
        if ref:
            layer = self._gradient(canvas.size, self.gradients[ref.group(1)], bbox)
        else:
            layer = Image.new("RGBA", canvas.size, parse_colour(paint) + (255,))
        alpha = layer.getchannel("A")
        alpha = Image.composite(alpha, Image.new("L", canvas.size, 0), mask)
        if opacity < 1:
            alpha = alpha.point(lambda a: round(a * opacity))
        layer.putalpha(alpha)
        canvas.alpha_composite(layer)

    @staticmethod
    def _gradient(size, gradient, bbox):
        (x1, y1, x2, y2), stops = gradient
        if x1 != x2:
            raise ValueError("icon.svg: only vertical gradients are supported")
        bx, by, bw, bh = bbox
        column = Image.new("RGBA", (1, size[1]))
        for y in range(size[1]):
            t = ((y + 0.5 - by) / bh - y1) / (y2 - y1)
            column.putpixel((0, y), ramp(stops, t))
        return column.resize(size, Image.NEAREST)


def ramp(stops, t):
    t = min(max(t, stops[0][0]), stops[-1][0])
    for (o0, c0, a0), (o1, c1, a1) in zip(stops, stops[1:]):
        if t <= o1:
            f = 0.0 if o1 == o0 else (t - o0) / (o1 - o0)
            rgb = tuple(round(p + (q - p) * f) for p, q in zip(c0, c1))
            return rgb + (round(255 * (a0 + (a1 - a0) * f)),)
    c, a = stops[-1][1], stops[-1][2]
    return c + (round(255 * a),)


# --- .ico writer -----------------------------------------------------------

def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", compress_level=9)
    return buf.getvalue()


def dib_bytes(img):
    # 32-bit BGRA DIB plus the 1-bit AND mask that old readers still expect.
    w, h = img.size
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    px = img.load()
    rows = []
    for y in range(h - 1, -1, -1):
        rows.append(b"".join(struct.pack("BBBB", px[x, y][2], px[x, y][1], px[x, y][0], px[x, y][3])
                             for x in range(w)))
    stride = ((w + 31) // 32) * 4
    mask = []
    for y in range(h - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(w):
            if px[x, y][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.append(bytes(bits))
    return header + b"".join(rows) + b"".join(mask)


def write_ico(path, images):
    # PNG only for 256 px, as Windows itself does; the rest stay DIBs.
    blobs = [png_bytes(im) if im.width >= 256 else dib_bytes(im) for im in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for im, blob in zip(images, blobs):
        side = 0 if im.width >= 256 else im.width
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    path.write_bytes(out + b"".join(blobs))


def make_icon(preview):
    svg = Svg(ICON_SVG)
    images = [svg.render(size, max(4, 1024 // size)) for size in ICO_SIZES]
    write_ico(ICON_ICO, images)
    if preview:
        for im in images:
            im.save(preview / f"icon-{im.width}.png")


# --- fire.gif --------------------------------------------------------------

FIRE_SIZE = 32
FIRE_FRAMES = 10
FIRE_MS = 80
FIRE_SS = 8

# From the flame's edge to its heart.
FIRE_RAMP = [(0.00, (0xd4, 0x2a, 0x12)), (0.30, (0xf2, 0x55, 0x1b)), (0.55, (0xff, 0x8c, 0x1a)),
             (0.80, (0xff, 0xc8, 0x3a)), (1.00, (0xff, 0xf1, 0xb8))]


def fire_colour(t):
    return ramp([(o, c, 1.0) for o, c in FIRE_RAMP], t)[:3]


def tongue(cx, base, r, height, lean, phase, sway, steps=48):
    """Outline of one flame tongue: a round bottom tapering into a swaying tip.
    All motion is a whole sine period per loop, so the last frame meets the first."""
    pts_l, pts_r = [], []
    for i in range(steps + 1):
        s = i / steps                                  # 0 at the widest point, 1 at the tip
        y = base - r - s * (height - r)
        w = r * (1 - s ** 1.7) ** 0.9 * (1 - s) ** 0.35
        drift = lean * s ** 1.6 + sway * s ** 1.4 * math.sin(phase - 2.6 * s)
        pts_l.append((cx + drift - w, y))
        pts_r.append((cx + drift + w, y))
    bottom = []
    for i in range(1, steps):
        a = math.pi * i / steps                        # lower half circle, right to left
        bottom.append((cx + r * math.cos(a), base - r + r * math.sin(a)))
    return pts_r[::-1] + bottom + pts_l


def fire_frame(n):
    big = FIRE_SIZE * FIRE_SS
    u = big / 32.0                                     # geometry is laid out on a 32 grid
    phase = 2 * math.pi * n / FIRE_FRAMES
    ground = 30.5
    # Tongues as (centre x, bottom y, radius, height, lean, phase offset, sway).
    main = (16.0, ground, 8.6, 27.0, 0.4, 0.0, 2.2)
    left = (10.2, 28.0, 4.4, 15.5, -2.6, 2.0, 1.5)
    right = (22.0, 28.5, 4.8, 18.0, 2.8, 4.0, 1.5)
    # Layers from the outside in: (heat, scale, lift, lag, tongues). The inner ones
    # lag behind the outline so the flame seems to breathe rather than slide.
    layers = [
        (0.00, 1.00, 0.0, 0.0, (main, left, right)),
        (0.42, 0.74, 1.2, 0.5, (main, left, right)),
        (0.78, 0.50, 1.9, 1.0, (main,)),
        (1.00, 0.27, 2.3, 1.5, (main,)),
    ]
    canvas = Image.new("RGBa", (big, big), (0, 0, 0, 0))
    for heat, scale, lift, lag, tongues in layers:
        mask = Image.new("L", (big, big), 0)
        draw = ImageDraw.Draw(mask)
        for cx, bottom, r, height, lean, offset, sway in tongues:
            p = phase - lag + offset
            height *= 1 + 0.06 * math.sin(p + 0.7)
            cx = 16.0 + (cx - 16.0) * scale
            bottom = ground - (ground - bottom) * scale - lift
            pts = tongue(cx * u, bottom * u, r * scale * u, height * scale * u,
                         lean * scale * u, p, sway * scale * u)
            draw.polygon(pts, fill=255)
        canvas.paste(Image.new("RGBa", (big, big), fire_colour(heat) + (255,)), (0, 0), mask)
    return canvas.reduce(FIRE_SS).convert("RGBA")


def fire_palette():
    colours = [(0, 0, 0)]                              # index 0: transparent
    colours += [fire_colour(i / 62) for i in range(63)]
    return colours


def to_indexed(img, palette):
    out = Image.new("P", img.size, 0)
    flat = [c for rgb in palette for c in rgb]
    out.putpalette(flat)
    src, dst = img.load(), out.load()
    cache = {}
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = src[x, y]
            if a < 128:                                # GIF has on/off transparency only
                continue
            key = (r, g, b)
            if key not in cache:
                cache[key] = min(range(1, len(palette)),
                                 key=lambda i: (palette[i][0] - r) ** 2 * 3 + (palette[i][1] - g) ** 2 * 4
                                 + (palette[i][2] - b) ** 2 * 2)
            dst[x, y] = cache[key]
    return out


def make_fire(preview):
    palette = fire_palette()
    frames = [to_indexed(fire_frame(n), palette) for n in range(FIRE_FRAMES)]
    # disposal 2 clears each frame, so the transparent parts stay transparent.
    frames[0].save(FIRE_GIF, save_all=True, append_images=frames[1:], duration=FIRE_MS,
                   loop=0, disposal=2, transparency=0, optimize=False)
    if preview:
        for n, f in enumerate(frames):
            f.convert("RGBA").save(preview / f"fire-{n}.png")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", type=Path, help="also write PNG previews into this folder")
    args = parser.parse_args()
    if args.preview:
        args.preview.mkdir(parents=True, exist_ok=True)
    make_icon(args.preview)
    make_fire(args.preview)
    for path in (ICON_ICO, FIRE_GIF):
        print(f"wrote {path.relative_to(ROOT)} ({path.stat().st_size} bytes)")


if __name__ == "__main__":
    sys.exit(main())
