#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Run from the repository root: python3 tools/gen_fuzz_corpus.py
Each corpus holds small valid files of its format, and the damaged inputs
that once made a reader fail (named fault-*), so that every fuzz run tries
them again. JPEG seeds are encoded by cjpeg (libjpeg-turbo-progs).
"""
import os
import shutil
import struct
import subprocess
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "fuzz", "corpus")


def save(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


# --- BMP ---------------------------------------------------------------------

def bmp(width, height, bits, pixel, palette=(), core=False, top_first=False):
    """pixel(x, y) gives a palette index, a 16-bit word or 0xRRGGBB."""
    row_bytes = (bits * width + 31) // 32 * 4
    rows = []
    for y in range(height):
        bits_row = 0
        nbits = 0
        row = bytearray()
        for x in range(width):
            v = pixel(x, y)
            if bits <= 8:
                bits_row = (bits_row << bits) | v
                nbits += bits
                while nbits >= 8:
                    nbits -= 8
                    row.append((bits_row >> nbits) & 255)
            elif bits == 16:
                row += struct.pack("<H", v)
            else:
                row += bytes((v & 255, (v >> 8) & 255, (v >> 16) & 255))
                if bits == 32:
                    row.append(0)
        if nbits:
            row.append((bits_row << (8 - nbits)) & 255)
        rows.append(bytes(row) + b"\0" * (row_bytes - len(row)))
    stored = rows if top_first else rows[::-1]
    if core:
        header = struct.pack("<IHHHH", 12, width, height, 1, bits)
        pal = b"".join(bytes((c & 255, (c >> 8) & 255, c >> 16)) for c in palette)
    else:
        header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_first else height, 1, bits, 0, 0,
                             2835, 2835, len(palette), 0)
        pal = b"".join(bytes((c & 255, (c >> 8) & 255, c >> 16, 0)) for c in palette)
    offset = 14 + len(header) + len(pal)
    data = b"".join(stored)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + header + pal + data


def bmp_corpus():
    palette = (0x102030, 0x405060, 0x8000FF, 0xFFFFFF)
    for bits in (1, 4, 8):
        save("bmp", "palette-%d.bmp" % bits, bmp(5, 3, bits, lambda x, y: (x + y) % 2 if bits == 1 else (x + y) % 4,
                                                  palette))
    save("bmp", "core-8.bmp", bmp(3, 2, 8, lambda x, y: x % 4, palette, core=True))
    save("bmp", "rgb-16.bmp", bmp(3, 2, 16, lambda x, y: 0x7FFF if x else 0x0421))
    save("bmp", "rgb-24.bmp", bmp(3, 2, 24, lambda x, y: 0x8000FF if x == y else 0x203040))
    save("bmp", "rgb-24-top-first.bmp", bmp(2, 2, 24, lambda x, y: 0x112233 * (x + 1), top_first=True))
    save("bmp", "rgb-32.bmp", bmp(2, 2, 32, lambda x, y: 0xA0B0C0))


# --- PNG ---------------------------------------------------------------------

def chunk(kind, body, length=None):
    n = len(body) if length is None else length
    return struct.pack(">I", n) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, colour, depth, raw_rows, extra=b"", interlace=0):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    data = zlib.compress(b"".join(b"\0" + r for r in raw_rows))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def png_corpus():
    save("png", "rgb.png", png(4, 2, 2, 8, [bytes(range(i, i + 12)) for i in (0, 100)]))
    save("png", "rgba-16.png", png(2, 1, 6, 16, [bytes(range(16))]))
    save("png", "grey-1.png", png(9, 2, 0, 1, [b"\xAA\x80", b"\x55\x00"]))
    save("png", "grey-alpha.png", png(2, 1, 4, 8, [b"\x10\xFF\x20\x80"]))
    plte = chunk(b"PLTE", bytes((255, 0, 0, 0, 255, 0, 0, 0, 255)))
    trns = chunk(b"tRNS", bytes((0, 128)))
    save("png", "palette-trns.png", png(3, 1, 3, 8, [b"\0\1\2"], plte + trns))
    text = chunk(b"tEXt", b"Comment\0seed")
    save("png", "rgb-text.png", png(1, 1, 2, 8, [b"\1\2\3"], text))
    # Adam7: the filtered rows of the passes of a 3 x 3 grey picture (passes 2
    # and 3 are empty; 4: 1 x 1, 5: 2 x 1, 6: 1 x 2, 7: 3 x 1).
    passes = [b"\x10", b"\x20", b"\x30\x31", b"\x40", b"\x41", b"\x50\x51\x52"]
    ihdr = struct.pack(">IIBBBBB", 3, 3, 8, 0, 0, 0, 1)
    data = zlib.compress(b"".join(b"\0" + r for r in passes))
    save("png", "interlaced.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", data) +
         chunk(b"IEND", b""))
    # 50 bytes: a text chunk that states 0x7FFFFFF0 bytes.
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
    save("png", "fault-chunk-size.png", head + struct.pack(">I", 0x7FFFFFF0) + b"tEXtk\0vvvvvvv")
    # 20000 x 20000 stated, with the data of a 4 x 4 picture.
    small = zlib.compress(b"".join(b"\0" + bytes(12) for _ in range(4)))
    ihdr = struct.pack(">IIBBBBB", 20000, 20000, 8, 2, 0, 0, 0)
    save("png", "fault-stated-size.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", small) +
         chunk(b"IEND", b""))


# --- JPEG --------------------------------------------------------------------

def cjpeg(width, height, channels, options):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            v = (x * 16 + y * 7) & 255
            pixels += bytes((v, (v * 3) & 255, 255 - v)[:channels])
    kind = b"P6" if channels == 3 else b"P5"
    ppm = kind + b"\n%d %d\n255\n" % (width, height) + bytes(pixels)
    return subprocess.run(["cjpeg"] + options, input=ppm, stdout=subprocess.PIPE, check=True).stdout


def segments(jpeg):
    """(marker, whole segment) for each marker segment up to the first scan."""
    out = []
    at = 2
    while at + 4 <= len(jpeg) and jpeg[at] == 0xFF:
        marker = jpeg[at + 1]
        length = struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        out.append((marker, jpeg[at:at + 2 + length]))
        if marker == 0xDA:
            break
        at += 2 + length
    return out


def jpeg_corpus():
    if shutil.which("cjpeg") is None:
        raise SystemExit("cjpeg not found: install libjpeg-turbo-progs (tools/install-deps.sh)")
    save("jpeg", "rgb.jpg", cjpeg(16, 16, 3, ["-quality", "90"]))
    save("jpeg", "rgb-444.jpg", cjpeg(8, 8, 3, ["-sample", "1x1"]))
    save("jpeg", "grey.jpg", cjpeg(8, 16, 1, []))
    progressive = cjpeg(16, 16, 3, ["-progressive"])
    save("jpeg", "progressive.jpg", progressive)
    save("jpeg", "arithmetic.jpg", cjpeg(16, 8, 3, ["-arithmetic"]))
    save("jpeg", "restarts.jpg", cjpeg(32, 16, 3, ["-restart", "1B"]))
    # The picture ends early: a file that states 20616 x 20560 and holds 13
    # bytes of its scan (start, quantisation table, frame, scan header: 117 bytes).
    baseline = cjpeg(8, 8, 3, ["-sample", "1x1", "-quality", "50"])
    parts = {}
    for marker, segment in segments(baseline):
        parts.setdefault(marker, segment)
    dqt = parts[0xDB][:4 + 65]  # the first table alone
    frame = bytearray(parts[0xC0])
    frame[5:9] = struct.pack(">HH", 20560, 20616)
    for c in range(3):
        frame[10 + 3 * c + 2] = 0  # every component uses table 0
    scan = parts[0xDA]
    data_at = baseline.index(scan) + len(scan)
    fault = b"\xFF\xD8" + struct.pack(">BBH", 0xFF, 0xDB, 67) + dqt[4:] + bytes(frame) + scan + \
        baseline[data_at:data_at + 13]
    assert len(fault) == 117, len(fault)
    save("jpeg", "fault-ends-early.jpg", fault)
    cut = bytearray(progressive[:progressive.index(b"\xFF\xDA") + 40])
    at = cut.index(b"\xFF\xC2")
    cut[at + 5:at + 9] = struct.pack(">HH", 20560, 20616)
    save("jpeg", "fault-ends-early-progressive.jpg", cut)


# --- WAV ---------------------------------------------------------------------

def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wchunk(kind, body, size=None):
    return kind + struct.pack("<I", len(body) if size is None else size) + body


def fmt(channels, rate, bits, extra=b""):
    align = channels * bits // 8
    return wchunk(b"fmt ", struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits) + extra)


def wav_corpus():
    save("wav", "mono-16.wav", riff(fmt(1, 22050, 16), wchunk(b"data", struct.pack("<4h", 0, 1000, -1000, 32767))))
    save("wav", "stereo-8.wav", riff(fmt(2, 11025, 8), wchunk(b"data", bytes(range(0, 256, 16)))))
    save("wav", "chunks-between.wav", riff(wchunk(b"LIST", b"INFOabcd"), fmt(1, 8000, 8, b"\0\0"),
                                           wchunk(b"fact", b"\4\0\0\0"), wchunk(b"data", b"\x80" * 9)))
    save("wav", "data-beyond-file.wav", riff(fmt(1, 22050, 16), wchunk(b"data", b"\1\2\3\4", size=0x7FFFFFFF)))


# --- Level -------------------------------------------------------------------

def level_corpus():
    for name in ("1.dat", "2.dat"):
        path = os.path.join(ROOT, "Media", "data", name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                save("level", "shipped-" + name, f.read())
    # No border walls: a floor across the whole width, the walker's start on it.
    cells = bytearray(1500)
    for x in range(50):
        cells[27 * 50 + x] = 1
    cells[26 * 50 + 10] = 6
    cells[26 * 50 + 40] = 7
    save("level", "fault-no-border-walls.dat", cells)
    save("level", "empty.dat", bytes(1500))


# --- INI ---------------------------------------------------------------------

def ini_corpus():
    save("ini", "plain.ini", b"[window]\r\nwidth=800\r\nheight = 480\r\n[sound]\r\nvolume=-200\r\n")
    save("ini", "comments.ini", b"; a comment\n  [ spaced ]\n\tkey = value with spaces\n[empty]\n[dup]\na=1\na=2\n")
    save("ini", "object-set.ini", b";XOS\r\n[textures]\r\ncount=2\r\n1=a.png\r\n2=b.bmp\r\n[objects]\r\ncount=1\r\n"
                                  b"1=cube.xdo\r\n1ta=1\r\n1tb=2\r\n")
    save("ini", "long-line.ini", b"[s]\nk=" + b"v" * 1500 + b"\nnext=1\n")
    # A section every six bytes: each once cost the storage of 512 pairs.
    save("ini", "fault-many-sections.ini", b"[\na=b\n" * 600)


# --- Text-line cache ---------------------------------------------------------

def line_cache_input(line, text, file_bytes):
    return bytes((line, len(text))) + text + file_bytes


def line_cache_corpus():
    # Line 2 set to "set" in a, 1024 b, x (CR LF line ends): 1032 bytes.
    fault = b"a\r\n" + b"b" * 1024 + b"\r\nx\r\n"
    assert len(fault) == 1032
    save("line_cache", "fault-full-slot.bin", line_cache_input(2, b"set", fault))
    save("line_cache", "three-lines.bin", line_cache_input(5, b"five", b"a\r\nb\nc"))
    save("line_cache", "long-line.bin", line_cache_input(0, b"FIRST", b"first\n" + b"L" * 3000 + b"\nlast\n"))
    save("line_cache", "many-lines.bin", line_cache_input(255, b"end",
                                                          b"".join(b"line %d\n" % i for i in range(300))))
    save("line_cache", "controls.bin", line_cache_input(1, b"a\nb", b"   \n\t\t\r\n\0zero\r\r\n"))
    # Zero bytes where a long line's second slot begins: the slot still goes on.
    zeros = b"L" * 1023 + b"\x01\0\0\xff" + b"L" * 1770
    save("line_cache", "fault-zero-bytes.bin",
         line_cache_input(0, b"FIRST", b"first\n" + zeros + b"\nc" + b"\x14" * 19 + b"\nlast\n"))


# --- Packed buffer and archive -----------------------------------------------

def lzo_literals(data):
    """An LZO1X stream of one literal run (up to 238 bytes) and the end marker."""
    assert 1 <= len(data) <= 238
    return bytes((17 + len(data),)) + data + b"\x11\0\0"


def packed_method1(data):
    return struct.pack("<I", len(data)) + lzo_literals(data)


def lzss(data):
    """The engine's LZSS stream of literals only, and its end marker."""
    out = bytearray()
    for at in range(0, len(data) + 1, 8):
        group = data[at:at + 8]
        flags = 0x80 >> len(group) if len(group) < 8 else 0
        out.append(flags)
        out += group
        if len(group) < 8:
            break
    out += b"\0"
    return bytes(out)


def packed_buffer_corpus():
    save("packed_buffer", "lzo.bin", packed_method1(b"hello, packed world " * 3))
    save("packed_buffer", "lzss.bin", lzss(b"an LZSS stream of literals"))
    save("packed_buffer", "text.bin", b"abababababababab the same bytes again and again and again")
    save("packed_buffer", "lzo-size-beyond.bin", struct.pack("<I", 0x7FFFFFF0) + lzo_literals(b"x"))


def archive(program, entries, from_end=True):
    """program + entry data + directory + trailer ("vlX" and the directory's offset)."""
    out = bytearray(program)
    directory = bytearray()
    placed = []
    for name, data in entries:
        placed.append((name, len(out), len(packed_method1(data))))
        out += packed_method1(data)
    directory_at = len(out)
    total = directory_at + sum(1 + len(n) + 8 for n, _, _ in placed) + 1 + 7
    for name, at, size in placed:
        offset = at - total if from_end else at
        directory += bytes((len(name),)) + name + struct.pack("<iI", offset, size)
    directory += b"\0"
    out += directory
    offset = directory_at - total if from_end else directory_at
    out += b"vlX" + struct.pack("<i", offset)
    assert len(out) == total
    return bytes(out)


def archive_corpus():
    entries = [(b"a.txt", b"first entry\r\n"), (b"1.dat", bytes(64)), (b"TILES.BMP", b"BM not really")]
    save("archive", "from-end.bin", archive(b"\x7FELF program bytes", entries))
    save("archive", "from-start.bin", archive(b"program", entries, from_end=False))
    broken = bytearray(archive(b"p", [(b"a.txt", b"data")]))
    broken[-4:] = struct.pack("<i", -3)  # the directory offset points into the trailer
    save("archive", "bad-directory.bin", broken)


# --- Channels ----------------------------------------------------------------

def channel_input(steps, file_bytes, on_disk):
    """The layout the channels target takes apart: the disk flag, the step
    count, the steps, then the file."""
    return bytes((1 if on_disk else 0, len(steps))) + bytes(steps) + file_bytes


def channels_corpus():
    # 53 bytes whose first four read 0x64FFFFFF, then a text of that count.
    fault = b"\xFF\xFF\xFF\x64" + b"x" * 49
    save("channels", "fault-text-count-disk.bin", channel_input([2, 8], fault, True))
    save("channels", "fault-text-count-memory.bin", channel_input([2, 8], fault, False))
    lines = b"12\r\n-2.5\r\nplain line\nlast"
    save("channels", "lines.bin", channel_input([6, 7, 5, 5, 11, 5], lines, True))
    values = struct.pack("<BhifdB", 200, -2, 7, 0.1, -2.25, 1)
    save("channels", "values.bin", channel_input([0, 1, 2, 3, 4, 0, 11, 10], values, False))


# --- 3D object files ---------------------------------------------------------

def xdo(version, palette, uvs, frames, quantised=None):
    """A binary object file: frames hold (x, y, z, normal, palette) records,
    or, with quantised given as one (origin, scale) per frame, (qx, qy, qz,
    normal, palette) records."""
    out = struct.pack("<Id3i", 0x00C6B317, version, len(frames), len(palette), len(uvs))
    out += b"".join(struct.pack("<I", w) for w in palette)
    out += b"".join(struct.pack("<2f", u, v) for u, v in uvs)
    for f, records in enumerate(frames):
        out += struct.pack("<i", len(records))
        if quantised:
            origin, scale = quantised[f]
            out += struct.pack("<6f", *origin, *scale)
            out += b"".join(struct.pack("<5B", *r) for r in records)
        else:
            out += b"".join(struct.pack("<3f2B", *r) for r in records)
    return out


TRIANGLE_TEXT = b"XDOA 1.1 0 1 255 0 0 3 0 0 1 0 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1"


def xdo_binary_corpus():
    palette = [0xFFFFFFFE, 0x0000FF, 0x00FF00]
    uvs = [(0, 0), (0.25, -0.5), (1, 0), (0, -1)]
    strip = [(0, 0, 0, 0, 0), (0, 0, 0, 5, 1), (1, 0, 0, 5, 2), (0, 1.5, -2, 0, 1)]
    moved = [(x + 1, y, z, n, p) for x, y, z, n, p in strip]
    good = xdo(2.0, palette, uvs, [strip, moved])
    save("xdo_binary", "two-frames-disk.xdo", good)
    save("xdo_binary", "two-frames-memory.xdo", xdo(2.0, palette, uvs, [strip, [r[:4] + (2,) for r in moved]]))
    old = [(0, 255, 128, 5, 0), (1, 2, 3, 161, 1), (9, 9, 9, 0, 2), (200, 0, 7, 80, 1)]
    for version in (1.02, 1.5):
        save("xdo_binary", "quantised-%s.xdo" % version,
             xdo(version, palette, uvs, [old, old], quantised=[((0, 0, 0), (1, 1, 1)), ((128, 128, 128), (0.5, 0.5, 0.5))]))
    save("xdo_binary", "text-form.txt", TRIANGLE_TEXT)
    # Each refusal's input.
    save("xdo_binary", "fault-version.xdo", xdo(2.01, palette, uvs, [strip]))
    save("xdo_binary", "fault-negative-frames.xdo", good[:12] + struct.pack("<i", -1) + good[16:])
    save("xdo_binary", "fault-frames-past-end.xdo", good[:12] + struct.pack("<i", 1 << 30) + good[16:])
    save("xdo_binary", "fault-palette-over-256.xdo", good[:16] + struct.pack("<i", 257) + good[20:])
    save("xdo_binary", "fault-normal-index.xdo", xdo(2.0, palette, uvs, [[strip[0], (0, 0, 0, 162, 1)] + strip[2:]]))
    save("xdo_binary", "fault-palette-index.xdo", xdo(2.0, palette, uvs, [[strip[0], (0, 0, 0, 5, 3)] + strip[2:]]))
    save("xdo_binary", "fault-more-vertices-than-pairs.xdo", xdo(2.0, palette, uvs[:3], [strip]))
    save("xdo_binary", "fault-frame-counts-differ.xdo", xdo(2.0, palette, uvs, [strip, strip[:3]]))
    save("xdo_binary", "fault-truncated.xdo", good[:-5])


def xdo_text_corpus():
    save("xdo_text", "triangle-disk.txt", TRIANGLE_TEXT + b"1")
    save("xdo_text", "triangle-memory.txt", TRIANGLE_TEXT + b"\n")
    save("xdo_text", "no-normals.txt", b"XDOA 1.0 0 1 255 0 0 3 0 0 1 0 2 0 1 3 0 0 0 1 0 0 0 1 0\n")
    save("xdo_text", "square-two-frames.txt",
         b"XDOA 1.1\n# texture pairs\n2 0.25 0.75  1 0\n"
         b"1 # one polygon\n256 1 -3.9 4.7  0 1 1 0 2 1 3 0\n"
         b"2\n4 0 0 0 0 0 1  1 0 0 0 0 1  1 1 0 0 0 1  0 1 0 0 0 1\n"
         b"4 0 0 5 0 0 1  1 0 5 0 0 1  1 1 5 0 0 1  0 1 5e0 0 0 1#end\n")
    save("xdo_text", "long-comment.txt", b"#" + b"x" * 600 + b"\nXDOA 1.1 0 0 0\n")
    # Each refusal's input.
    save("xdo_text", "fault-token-too-long.txt", b"XDOA 1.1 " + b"1" * 1100 + b" 0 0\n")
    save("xdo_text", "fault-separators-too-long.txt", b"XDOA 1.1" + b" " * 1100 + b"0 0 0\n")
    save("xdo_text", "fault-negative-count.txt", b"XDOA 1.1 0 0 1 -1\n")
    save("xdo_text", "fault-count-past-end.txt", b"XDOA 1.1 1000000 0 0\n")
    save("xdo_text", "fault-vertex-index.txt", TRIANGLE_TEXT.replace(b"0 2 0 1 3", b"0 3 0 1 3"))
    save("xdo_text", "fault-uv-index.txt", b"XDOA 1.1 1 0 0 1 0 0 0 3 0 0 1 1 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1")
    save("xdo_text", "fault-truncated.txt", TRIANGLE_TEXT[:-2])
    save("xdo_text", "fault-version.txt", b"XDOA 1.2 0 0 0\n")
    save("xdo_text", "fault-near-corners.txt", near_corners_text(16000))



def object_set_corpus():
    # The last byte's low bit picks disk (1) or memory (0).
    save("object_set", "parts-disk.set", b";XOS\n[textures]\ncount=2\n1=a.bmp\n2=b.png\n"
                                         b"[objects]\ncount=3\n1=input.set\n1ta=2\n2=missing.xdo\n2TB=1\n3=\n1")
    save("object_set", "keys-memory.set", b";XOS\r\n[Objects]\r\nCOUNT=2\r\n02=a\r\n1=b\r\n1=c\r\n2ta=4\r\n"
                                          b"+2tb=1\r\n[objects]\r\n2=d\r\n")
    save("object_set", "fault-count-beyond-lines.set",
         b";XOS\n[objects]\ncount=1000000\n[textures]\ncount=1000000\n" + (b";" + b"x" * 200 + b"\n") * 20)
    save("object_set", "fault-many-keys.set", b";XOS\n[objects]\ncount=900\n" + b"1ta=1\n" * 700)


def near_corners_text(corners):
    """One polygon of 64 KB whose corners alternate between two points 1.5e-5
    apart: not one corner, yet in neighbouring cells of the shadow edges'
    search grid, so a search that compares them pairwise is quadratic."""
    body = b"".join(b" 1 0" if k % 2 else b" 0 0" for k in range(corners))
    return b"XDOA 1.0 0 1 0 0 0 %d" % corners + body + b" 1 2 0 0 0 1.5e-5 0 0\n"


# --- HTTP response -----------------------------------------------------------

def http_input(maximum, seed, response):
    """The layout the HTTP target takes apart: the text's maximum, the seed of
    the read sizes (top bit: the connection ends with a reset), the response."""
    return bytes((maximum, seed)) + response


def http_response_corpus():
    save("http_response", "crlf.bin", http_input(40, 1, b"HTTP/1.1 200 OK\r\nServer: x\r\n\r\nbody\r\n\r\nmore"))
    save("http_response", "lf.bin", http_input(3, 2, b"HTTP/1.1 200 OK\nA: b\n\nbody"))
    save("http_response", "chunked.bin", http_input(200, 3, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                             b"4\r\nWiki\r\n0\r\n\r\n"))
    save("http_response", "zero-byte.bin", http_input(20, 4, b"HTTP/1.1 200 OK\r\n\r\na\0b\r\n\r\nc\0"))
    save("http_response", "no-empty-line.bin", http_input(10, 5, b"HTTP/1.1 404 Not Found\r\nA: b\r\n"))
    save("http_response", "reset.bin", http_input(50, 0x86, b"HTTP/1.1 200 OK\r\n\r\nthe first half"))
    save("http_response", "long.bin", http_input(255, 7, b"HTTP/1.1 200 OK\r\n\r\n" + bytes(range(256)) * 8))


# --- Session peer --------------------------------------------------------------

def packet(kind, to, sender, payload=b"", length=None):
    """A session packet: u8 kind, u16 length, u16 to, u16 from, the payload."""
    return struct.pack("<BHHH", kind, len(payload) if length is None else length, to, sender) + payload


def announcement(name, query=0):
    return struct.pack("<iHBB", -1, 0xFFFE, query, 0) + name.ljust(128, b"\0")[:127] + b"\0"


def session_peer_corpus():
    # The host's own player is 101; a peer's first player gets the next id,
    # 102 in a fresh session.
    join = packet(1, 0, 0, announcement(b"peer"))
    save("session_peer", "join-and-talk.bin", b"\x05" + join + packet(3, 101, 102, b"hello")
         + packet(3, 65535, 102, b"to all") + packet(4, 0, 102))
    save("session_peer", "questions.bin", b"\x11" + join + packet(1, 0, 0, announcement(b"q", 1))
         + packet(101, 0, 103) + packet(102, 0, 103, struct.pack("<H", 0))
         + packet(103, 0, 103, struct.pack("<H", 101)) + packet(104, 0, 103))
    save("session_peer", "in-anothers-name.bin", b"\x22" + join + packet(3, 101, 101, b"spoof")
         + packet(2, 101, 0) + packet(104, 0, 101))
    save("session_peer", "oversize-length.bin", b"\x33" + join + packet(3, 101, 102, b"x" * 8, length=1025))
    save("session_peer", "half-a-packet.bin", b"\x44" + join + packet(3, 101, 102, b"whole")
         + packet(3, 101, 102, b"cut short")[:9])
    save("session_peer", "long-message.bin", b"\x55" + join + packet(3, 101, 102, bytes(range(256)) * 4)
         + packet(3, 101, 102, b"zero\0inside"))


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    bmp_corpus()
    png_corpus()
    jpeg_corpus()
    wav_corpus()
    level_corpus()
    ini_corpus()
    line_cache_corpus()
    packed_buffer_corpus()
    archive_corpus()
    channels_corpus()
    xdo_binary_corpus()
    xdo_text_corpus()
    object_set_corpus()
    http_response_corpus()
    session_peer_corpus()


if __name__ == "__main__":
    main()
