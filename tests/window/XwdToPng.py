"""Turns the X window dump on standard input (24 or 32 bits a pixel) into a PNG on standard output; with four numbers,
only that rectangle of it: left, top, width and height."""
import struct
import sys
import zlib

data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header_size, _, _, _, width, height, _, byte_order, _, _, _, bits_per_pixel, bytes_per_line = fields[:13]
red_mask, green_mask, blue_mask = fields[14:17]
colour_count = fields[19]
pixels = data[header_size + 12 * colour_count:]
step = bits_per_pixel // 8
order = "<" if byte_order == 0 else ">"


def channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift


left, top, width_wanted, height_wanted = (int(n) for n in sys.argv[1:5]) if len(sys.argv) == 5 else (0, 0, width, height)
rows = bytearray()
for y in range(top, min(top + height_wanted, height)):
    rows.append(0)
    line = pixels[y * bytes_per_line:(y + 1) * bytes_per_line]
    for x in range(left, min(left + width_wanted, width)):
        chunk = line[x * step:(x + 1) * step]
        value = int.from_bytes(chunk, "little" if order == "<" else "big")
        rows += bytes((channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)))


def block(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", min(width_wanted, width - left), min(height_wanted, height - top), 8, 2, 0, 0, 0)) +
                        block(b"IDAT", zlib.compress(bytes(rows), 6)) + block(b"IEND", b""))
