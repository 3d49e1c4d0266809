"""Compares the LZW coder, in both directions, with libtiff and qpdf."""

import rig
from codec_jobs import BITS, COMPRESSION, LENGTH, WIDTH, CodecTest, mixed_bytes, ours, qpdf, tiffcp


class LzwTest(CodecTest):
    DATA = mixed_bytes(240000)

    def test_lzw(self):
        image = {WIDTH: 1000, LENGTH: len(self.DATA) // 1000, BITS: 8}
        decoded, encoded = ours([("decode-lzw", tiffcp(self.DATA, image, "lzw")), ("encode-lzw", self.DATA)])
        self.assert_same(decoded, self.DATA)
        self.assert_same(tiffcp(encoded, image | {COMPRESSION: 5}, "none"), self.DATA)
        self.assert_same(qpdf(encoded, "/Filter /LZWDecode"), self.DATA)


if __name__ == "__main__":
    rig.main()
