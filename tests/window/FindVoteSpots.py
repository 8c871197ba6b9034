"""Finds, in a picture of the vote as a window shows it, where a person would aim: the medal still in the tray and the
middle of each cake's card, left to right. Prints "medal X Y" and a "card X Y" line for each card, in the window's
pixels, and "narrator" while Tavia's speech bubble fills the top of the screen, as it does over the vote and the
results; prints nothing for what it cannot see. The picture is a PNG, or an X window dump of the desktop with the
window's rectangle (left, top, width and height) after it.

    FindVoteSpots.py PICTURE.png
    FindVoteSpots.py DESKTOP.xwd LEFT TOP WIDTH HEIGHT"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path} is not a PNG")
    at, chunks, width = 8, [], 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, lambda x, y: (rows[y][3 * x], rows[y][3 * x + 1], rows[y][3 * x + 2])


def read_xwd(path, left, top, width, height):
    """Only the pixels asked for are read, so that a few thousand samples cost little."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, full_width, full_height, _, byte_order, _, _, _, bits_per_pixel, bytes_per_line = fields[:13]
    masks = fields[14:17]
    start = header_size + 12 * fields[19]
    step = bits_per_pixel // 8
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    order = "little" if byte_order == 0 else "big"

    def pixel(x, y):
        at = start + (top + y) * bytes_per_line + (left + x) * step
        value = int.from_bytes(data[at:at + step], order)
        return tuple((value & mask) >> shift for mask, shift in zip(masks, shifts))

    return min(width, full_width - left), min(height, full_height - top), pixel


def runs(flags, shortest):
    """The [first, last] stretches of set entries at least `shortest` long."""
    found, start = [], None
    for i, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            if i - start >= shortest:
                found.append((start, i - 1))
            start = None
    return found


def main():
    if len(sys.argv) == 6:
        width, height, pixel = read_xwd(sys.argv[1], *(int(n) for n in sys.argv[2:6]))
    else:
        width, height, pixel = read_png(sys.argv[1])

    def gold(r, g, b):
        return r > 200 and 150 < g < 225 and b < 90 and r - b > 150

    def cream(r, g, b):
        return r > 240 and g > 225 and b > 200

    # Her bubble is a wide cream panel at the top right of her portrait; a headline's letters there are far thinner.
    samples = [cream(*pixel(x, y)) for y in range(int(height * 0.06), int(height * 0.12), 2)
               for x in range(int(width * 0.36), int(width * 0.9), 2)]
    if sum(samples) > 0.6 * len(samples):
        print("narrator")

    # The tray lies below the cards: the medal is the largest patch of gold there.
    xs, ys = [], []
    for y in range(int(height * 0.62), int(height * 0.88), 2):
        for x in range(0, width, 2):
            if gold(*pixel(x, y)):
                xs.append(x)
                ys.append(y)
    if len(xs) > 20:
        xs.sort()
        ys.sort()
        print(f"medal {xs[len(xs) // 2]} {ys[len(ys) // 2]}")

    # The cards: columns of the middle band that are mostly the cards' cream, and rows likewise within each.
    top, bottom = int(height * 0.25), int(height * 0.68)
    columns = [sum(cream(*pixel(x, y)) for y in range(top, bottom, 3)) > (bottom - top) / 3 * 0.12
               for x in range(width)]
    for first, last in runs(columns, width // 10):
        middle = (first + last) // 2
        band = [sum(cream(*pixel(x, y)) for x in range(first, last + 1, 3)) > (last - first) / 3 * 0.3
                for y in range(top, bottom)]
        stretches = runs(band, 3)
        if not stretches:
            continue
        card_top, card_bottom = top + stretches[0][0], top + stretches[-1][1]
        if card_bottom - card_top < height // 10:
            continue
        print(f"card {middle} {(card_top + card_bottom) // 2}")


main()
