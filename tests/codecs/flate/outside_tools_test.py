"""Compares the Flate stream, in both directions, with Python's zlib."""

import zlib

import rig
from codec_jobs import CodecTest, mixed_bytes, ours


class FlateTest(CodecTest):
    DATA = mixed_bytes(240000)

    def test_flate(self):
        inflated, deflated = ours([("inflate", zlib.compress(self.DATA)), ("deflate", self.DATA)])
        self.assert_same(inflated, self.DATA)
        self.assert_same(zlib.decompress(deflated), self.DATA)


if __name__ == "__main__":
    rig.main()
