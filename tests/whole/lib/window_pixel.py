#!/usr/bin/env python3
"""window_pixel.py WINDOW X Y [X Y ...]: prints "r g b" for each pixel of the
X window (its id, decimal or hex) as the X server shows it now, one line
each. Reads the pixels through libX11's XGetImage, so nothing beyond the
X libraries the program itself uses is needed."""
import ctypes
import ctypes.util
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def channel(value, mask):
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    return ((value & mask) >> shift) * 255 // (mask >> shift)


def main(args):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    window = int(args[0], 0)
    z_pixmap, all_planes = 2, 0xFFFFFFFF
    for i in range(1, len(args) - 1, 2):
        x, y = int(args[i]), int(args[i + 1])
        image = x11.XGetImage(display, window, x, y, 1, 1, all_planes, z_pixmap)
        if not image:
            sys.exit("no image of %s at %d,%d" % (args[0], x, y))
        value = x11.XGetPixel(image, 0, 0)
        im = image.contents
        print(channel(value, im.red_mask), channel(value, im.green_mask), channel(value, im.blue_mask))
        x11.XDestroyImage(image)


if __name__ == "__main__":
    main(sys.argv[1:])
