#!/usr/bin/env python3
# Draws the program's animations and writes them as GIF files:
#   make_gifs.py <folder>
# Boot/loading.gif (a turning ring of dots, 32 x 32),
# Detect/detect_insertCard.gif (a card sliding into the slot, 360 x 240),
# Detect/detect_heating.gif (a card in the slot warming up, 360 x 240) and
# Detect/detect_addSample.gif (a pipette dropping the material into the
# card's well, 360 x 240).
# Plain Python, with its own small GIF writer.
import math
import os
import struct
import sys

PALETTE = [
    (255, 255, 255),  # 0 background (transparent in the ring)
    (245, 245, 245),  # 1 page grey
    (204, 204, 204),  # 2 light grey
    (102, 102, 102),  # 3 dark grey
    (190, 55, 49),    # 4 red
    (77, 77, 77),     # 5 text grey
]


def lzw(pixels):
    clear, end = 256, 257
    out, state = bytearray(), [0, 0]  # bit accumulator, bit count

    def emit(code, size):
        state[0] |= code << state[1]
        state[1] += size
        while state[1] >= 8:
            out.append(state[0] & 0xFF)
            state[0] >>= 8
            state[1] -= 8

    size, nxt, table = 9, 258, {}
    emit(clear, size)
    prefix = pixels[0]
    for p in pixels[1:]:
        key = (prefix, p)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, size)
        table[key] = nxt
        nxt += 1
        if nxt > (1 << size) and size < 12:
            size += 1
        if nxt >= 4094:
            emit(clear, size)
            size, nxt, table = 9, 258, {}
        prefix = p
    emit(prefix, size)
    emit(end, size)
    if state[1]:
        out.append(state[0] & 0xFF)
    blocks = bytearray([8])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def write_gif(path, w, h, frames, delay_cs, transparent=None):
    table = bytearray()
    for i in range(256):
        r, g, b = PALETTE[i] if i < len(PALETTE) else (0, 0, 0)
        table += bytes([r, g, b])
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", w, h, 0xF7, 0, 0) + table
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for frame in frames:
        flags = 0x08 | (1 if transparent is not None else 0)  # dispose: restore background
        data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, flags, delay_cs, transparent or 0, 0)
        data += struct.pack("<BHHHHB", 0x2C, 0, 0, w, h, 0)
        data += lzw(frame)
    data += b"\x3B"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def ring():
    w = h = 32
    frames = []
    for step in range(8):
        px = [0] * (w * h)
        for dot in range(8):
            a = 2 * math.pi * dot / 8
            cx, cy = 16 + 11 * math.cos(a), 16 + 11 * math.sin(a)
            colour = 4 if dot == step else 2
            r = 3.6 if dot == step else 2.8
            for y in range(h):
                for x in range(w):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                        px[y * w + x] = colour
        frames.append(px)
    return w, h, frames


def rect(px, w, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), y1):
        for x in range(max(0, x0), x1):
            px[y * w + x] = colour


def insert_card():
    w, h = 360, 240
    frames = []
    for step in range(12):
        px = [1] * (w * h)
        # The instrument's slot.
        rect(px, w, 60, 150, 300, 200, 3)
        rect(px, w, 110, 160, 250, 168, 5)
        # The card, coming down into the slot and back up again.
        t = step if step < 8 else 15 - step
        top = 20 + t * 14
        rect(px, w, 130, top, 230, min(top + 120, 164), 0)
        rect(px, w, 130, top, 230, top + 3, 2)
        rect(px, w, 150, top + 14, 210, top + 40, 4)
        # The arrow beside it.
        for i in range(16):
            rect(px, w, 270 - i // 2, 60 + i, 272 + i // 2, 61 + i, 4)
        rect(px, w, 266, 30, 275, 60, 4)
        frames.append(px)
    return w, h, frames


def disc(px, w, cx, cy, r, colour):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if 0 <= x < w and 0 <= y and y * w + x < len(px) and (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                px[y * w + x] = colour


def heating():
    w, h = 360, 240
    frames = []
    for step in range(12):
        px = [1] * (w * h)
        # The card sitting in the slot.
        rect(px, w, 60, 150, 260, 200, 3)
        rect(px, w, 110, 160, 210, 168, 5)
        rect(px, w, 110, 70, 210, 164, 0)
        rect(px, w, 110, 70, 210, 73, 2)
        rect(px, w, 130, 84, 190, 110, 4)
        # Heat waves rising above it.
        for i, x0 in enumerate((124, 156, 188)):
            for y in range(20, 62):
                phase = (y + step * 4 + i * 9) % 24
                dx = int(round(5 * math.sin(2 * math.pi * phase / 24)))
                rect(px, w, x0 + dx, y, x0 + dx + 4, y + 1, 4 if (y // 7 + step) % 2 else 2)
        # The thermometer beside it, filling up and starting again.
        rect(px, w, 290, 40, 306, 170, 2)
        disc(px, w, 298, 178, 14, 2)
        level = 160 - int(110 * step / 11)
        rect(px, w, 294, level, 302, 172, 4)
        disc(px, w, 298, 178, 10, 4)
        frames.append(px)
    return w, h, frames


def add_sample():
    w, h = 360, 240
    frames = []
    for step in range(12):
        px = [1] * (w * h)
        # The card sitting in the slot, its well open at the top.
        rect(px, w, 60, 150, 300, 200, 3)
        rect(px, w, 110, 160, 250, 168, 5)
        rect(px, w, 130, 80, 230, 164, 0)
        rect(px, w, 130, 80, 230, 83, 2)
        rect(px, w, 168, 92, 192, 100, 3)
        # The pipette coming down over the well and going back up.
        t = step if step < 6 else 11 - step
        tip = 40 + t * 6
        rect(px, w, 172, tip - 36, 188, tip - 8, 3)
        rect(px, w, 176, tip - 8, 184, tip, 5)
        rect(px, w, 168, tip - 44, 192, tip - 36, 5)
        # A drop falling from the tip into the well once the tip is down.
        if 4 <= step <= 7:
            disc(px, w, 180, tip + 6 + (step - 4) * 6, 4, 4)
        # The well filling.
        if step >= 6:
            rect(px, w, 170, 94, 190, 99, 4)
        frames.append(px)
    return w, h, frames


if __name__ == "__main__":
    folder = sys.argv[1]
    w, h, f = ring()
    write_gif(os.path.join(folder, "Boot", "loading.gif"), w, h, f, 10, transparent=0)
    w, h, f = insert_card()
    write_gif(os.path.join(folder, "Detect", "detect_insertCard.gif"), w, h, f, 15)
    w, h, f = heating()
    write_gif(os.path.join(folder, "Detect", "detect_heating.gif"), w, h, f, 15)
    w, h, f = add_sample()
    write_gif(os.path.join(folder, "Detect", "detect_addSample.gif"), w, h, f, 15)
