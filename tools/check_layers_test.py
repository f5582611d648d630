#!/usr/bin/env python3
"""The layer check refuses what it must: each case plants one include in a small tree of its own and
expects check_layers.py to name it, or to pass the tree when the include is allowed."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# Headers the planted files include; they exist in every tree.
HEADERS = [
    "platform/net/net.h",
    "platform/audio/audio.h",
    "scene3d/parts/part_buffers_internal.h",
    "scene3d/scene.h",
    "network/http/http_request_internal.h",
]


def run(planted):
    """planted: {path: include}; returns (exit code, output) of the check over the tree."""
    with tempfile.TemporaryDirectory() as root:
        for header in HEADERS:
            os.makedirs(os.path.join(root, os.path.dirname(header)), exist_ok=True)
            open(os.path.join(root, header), "w").close()
        for path, include in planted.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(f'#include "{include}"\n')
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class Refused(unittest.TestCase):
    CASES = [
        # (file, include, what the break says)
        ("game/walker_extra.cpp", "scene3d/parts/part_buffers_internal.h", "internal to scene3d/"),
        ("tests/game/walker_extra_test.cpp", "network/http/http_request_internal.h", "internal to network/"),
        ("bench/extra_bench.cpp", "scene3d/parts/part_buffers_internal.h", "internal to scene3d/"),
        ("devices/music/extra.cpp", "platform/net/net.h", "platform/net only for network"),
        ("runtime/files/extra.cpp", "scene3d/scene.h", "runtime/ may not use scene3d/"),
        ("game/extra.cpp", "scene3d/commands/scene_draw_commands.h", "no such header"),
        ("scene3d/drawing/extra.cpp", "scene3d/scene.h", "not a concern folder of scene3d/"),
        ("tests/network/transport/extra_test.cpp", "platform/net/net.h", "not a concern folder of network/"),
    ]

    def test_each_planted_include_is_named(self):
        for path, include, says in self.CASES:
            with self.subTest(path=path, include=include):
                code, out = run({path: include})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:1: {include}" if "folder" not in says else path, out)
                self.assertIn(says, out)


class Allowed(unittest.TestCase):
    def test_own_internal_headers_and_interfaces_pass(self):
        code, out = run({
            "scene3d/parts/part_draw.cpp": "scene3d/parts/part_buffers_internal.h",
            "scene3d/effects/shadow.cpp": "scene3d/parts/part_buffers_internal.h",
            "tests/scene3d/parts/part_test.cpp": "scene3d/parts/part_buffers_internal.h",
            "network/sockets/socket.cpp": "platform/net/net.h",
            "devices/sound/sound.cpp": "platform/audio/audio.h",
            "tests/network/session/session_test.cpp": "platform/net/net.h",
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
