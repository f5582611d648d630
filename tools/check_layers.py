#!/usr/bin/env python3
"""Checks the layers: every #include of the sources names a header its folder may use.

    tools/check_layers.py [source root]

A layer calls down, never up: values, then runtime, then graphics2d and devices,
then scene3d, network and pathfinding, the game on top, and the program (its
entry and the registration of its services) above all. platform/ is beneath
everything and knows nothing above it. The system's libraries have their own
places: SDL, FFmpeg, GTK and the POSIX and X11 headers only in platform/,
OpenGL only in graphics2d/ and scene3d/, libpng and libjpeg only in
graphics2d/, LZO only in runtime/. Tests may include what their subsystem
may, the test helpers and the POSIX headers; the benchmarks and the fuzz
targets stand above everything.

Each subsystem's files sit in the concern folders named in SUBFOLDERS (its
core at its top), platform/ one folder per interface; tests/<subsystem>/
mirrors them. A header whose name ends in "_internal.h" belongs to its
subsystem alone: only that subsystem's files and tests may include it. An
include must name a header that exists, so a path from before a move is
caught here. Prints every break and exits 1 when there is one.
"""
import os
import re
import sys

# The folders each layer's code may include from (its own included).
LAYERS = {
    "platform": {"platform"},
    "values": {"values"},
    "runtime": {"runtime", "values", "platform"},
    "graphics2d": {"graphics2d", "runtime", "values", "platform"},
    # Input shows on the screen: line input draws its text, the pointer is
    # mapped through the 2D view, video frames are drawn.
    "devices": {"devices", "graphics2d", "runtime", "values", "platform"},
    "scene3d": {"scene3d", "graphics2d", "runtime", "values", "platform"},
    "network": {"network", "runtime", "values", "platform"},
    "pathfinding": {"pathfinding", "runtime", "values", "platform"},
    # The game uses the commands of the layers below, as any program on the
    # runtime would; never the platform itself.
    "game": {"game", "devices", "graphics2d", "scene3d", "network", "pathfinding", "runtime", "values"},
}
EVERY_LAYER = set(LAYERS) | {"program"}

# Platform headers that belong to some layers only (the rest serve every
# layer that may use platform/): a concern is reached by the subsystem built
# on it. A fake ("..._fake.h") is for tests alone, which may put any in place.
PLATFORM_USERS = {
    "net": {"network"},
    "thread": {"network"},
    "media": {"devices"},
    "audio": {"devices"},
    "display": {"graphics2d"},
    "input": {"devices", "runtime"},
    "window": {"runtime", "graphics2d", "devices", "scene3d"},
    "machine": {"runtime"},
    "dialogs": {"runtime"},
    # Documents and web addresses open through the desktop's opener (network's ShellOpenDocument).
    "programs": {"runtime", "network"},
    "state_reset": {"runtime"},
}

# The concern folders inside each subsystem (docs/architecture.md describes
# them). A source folder not named here is a break: a new concern gets its
# line here and in the architecture page in the same change.
SUBFOLDERS = {
    "platform": {"window", "display", "input", "audio", "media", "files", "system", "net", "thread", "dialogs",
                 "programs", "machine"},
    "values": {"text", "arrays", "cipher", "math"},
    "runtime": {"files", "data", "system", "services"},
    "graphics2d": {"images", "sprites", "fonts", "screens", "commands"},
    "devices": {"input", "sound", "music", "video"},
    "scene3d": {"geometry", "mesh", "parts", "effects", "files", "commands"},
    "network": {"sockets", "session", "http"},
    "pathfinding": set(),
    "game": set(),
    "program": set(),
}
LAYERS["program"] = EVERY_LAYER
LAYERS["bench"] = EVERY_LAYER | {"bench"}
# The fuzz targets stand above everything, as the benchmarks do.
LAYERS["fuzz"] = EVERY_LAYER | {"fuzz"}
ABOVE_ALL = ("program", "bench", "fuzz")

# The system's libraries: a pattern of their header names and the folders
# whose code may include them.
LIBRARIES = [
    ("SDL", re.compile(r"^SDL[^/]*\.h$|^SDL2/"), {"platform"}),
    ("FFmpeg", re.compile(r"^lib(avformat|avcodec|avutil|swscale|swresample|avdevice|avfilter)/"), {"platform"}),
    ("GTK", re.compile(r"^(gtk|gdk|glib|gio|gobject|pango|cairo)[-/.]"), {"platform"}),
    ("X11", re.compile(r"^X11/"), {"platform"}),
    ("OpenGL", re.compile(r"^GL/"), {"graphics2d", "scene3d"}),
    ("libpng", re.compile(r"^png(conf)?\.h$"), {"graphics2d"}),
    ("libjpeg", re.compile(r"^j(peglib|error|config|morecfg)\.h$"), {"graphics2d"}),
    ("LZO", re.compile(r"^lzo/"), {"runtime"}),
    ("zlib", re.compile(r"^zlib\.h$"), set()),
]
TEST_LIBRARIES = re.compile(r"^(gtest|gmock|benchmark)/")

# Headers of the C and C++ standard libraries: usable everywhere. Any other
# header in angle brackets counts as a system (POSIX) header.
STANDARD = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts condition_variable
coroutine deque exception execution expected filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource
mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
shared_mutex source_location span sstream stack stdexcept stop_token streambuf string string_view syncstream
system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef cstdint cstdio
cstdlib cstring ctime cuchar cwchar cwctype
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h stdarg.h stddef.h
stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h stdbool.h iso646.h
""".split())

SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(relative):
    """The layer whose rules a file keeps, and whether it is a test."""
    parts = relative.split("/")
    if parts[0] == "tests":
        if len(parts) > 2 and parts[1] in LAYERS:
            return parts[1], True
        # Test helpers and the whole-program runs' own programs stand above everything.
        return "program", True
    return parts[0], False


def check_folder(relative):
    """A source file's folder must be its subsystem's top or one of its concern folders."""
    parts = relative.split("/")
    if parts[0] == "tests":
        parts = parts[1:]
        if not parts or parts[0] not in SUBFOLDERS:
            return []
    if parts[0] not in SUBFOLDERS or len(parts) <= 2:
        return []
    if parts[1] not in SUBFOLDERS[parts[0]] or len(parts) > 3:
        return [f"{relative}: {'/'.join(parts[:-1])}/ is not a concern folder of {parts[0]}/ (SUBFOLDERS)"]
    return []


def check_file(root, relative):
    layer, is_test = folder_of(relative)
    allowed = LAYERS[layer]
    breaks = check_folder(relative)
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            where = f"{relative}:{number}"
            if kind == '"':
                target = name.split("/")[0]
                if target == "tests":
                    if not is_test and layer != "bench":
                        breaks.append(f"{where}: {name}: test code outside tests/ and bench/")
                    continue
                if "/" not in name:
                    continue  # a header beside the file
                if target not in EVERY_LAYER and target not in allowed:
                    breaks.append(f"{where}: {name}: not a header of any layer")
                    continue
                if target in SUBFOLDERS and not os.path.isfile(os.path.join(root, name)):
                    breaks.append(f"{where}: {name}: no such header (moved? see docs/architecture.md)")
                    continue
                if os.path.splitext(name)[0].endswith("_internal") and target != layer:
                    breaks.append(f"{where}: {name}: internal to {target}/")
                    continue
                if target == "platform" and layer not in ("platform",) + ABOVE_ALL:
                    # The interface is the folder (platform/net/net.h), or a file at the top.
                    inner = name.split("/")[1:]
                    header = inner[0] if len(inner) > 1 else os.path.splitext(inner[0])[0]
                    if os.path.splitext(inner[-1])[0].endswith("_fake"):
                        if not is_test:
                            breaks.append(f"{where}: {name}: a fake outside tests/")
                        continue
                    users = PLATFORM_USERS.get(header)
                    if users is not None and layer not in users:
                        breaks.append(f"{where}: {name}: platform/{header} only for {', '.join(sorted(users))}")
                        continue
                if target not in allowed:
                    breaks.append(f"{where}: {name}: {layer}/ may not use {target}/")
                continue
            if name in STANDARD:
                continue
            if TEST_LIBRARIES.match(name):
                if not is_test and layer != "bench":
                    breaks.append(f"{where}: <{name}>: test library outside tests/ and bench/")
                continue
            for library, pattern, places in LIBRARIES:
                if pattern.match(name):
                    if layer in places or layer in ABOVE_ALL:
                        break
                    if is_test and library == "zlib" and layer == "graphics2d":
                        break  # tests build PNG fixtures with it
                    if is_test and library == "OpenGL" and "graphics2d" in allowed:
                        break  # tests read drawn pixels back
                    breaks.append(f"{where}: <{name}>: {library} only in {', '.join(sorted(places)) or 'no code of ours'}")
                    break
            else:
                # A POSIX or other system header: the platform's alone, and the tests'.
                if layer not in ("platform",) + ABOVE_ALL and not is_test:
                    breaks.append(f"{where}: <{name}>: system headers only in platform/")
    return breaks


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    breaks = []
    checked = 0
    for top in sorted(set(LAYERS) | {"tests"}):
        base = os.path.join(root, top)
        for folder, _, files in os.walk(base):
            for name in sorted(files):
                if not SOURCE.search(name):
                    continue
                relative = os.path.relpath(os.path.join(folder, name), root)
                breaks.extend(check_file(root, relative))
                checked += 1
    for b in breaks:
        print(b)
    if breaks:
        print(f"layers: {len(breaks)} include(s) break the layers ({checked} files checked)")
        return 1
    print(f"layers: {checked} files keep the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
