"""Compares the PNG row filters, in both directions, with qpdf."""

import zlib

import rig
from codec_jobs import CodecTest, mixed_bytes, ours, qpdf


class PngFiltersTest(CodecTest):
    DATA = mixed_bytes(240000)

    def test_png_filters(self):
        row_bytes, samples = 600, self.DATA[54000:66000]
        masks = (0x08, 0x10, 0x20, 0x40, 0x80, 0xF8)
        cases = [(colors, bits, mask) for colors, bits in ((1, 1), (3, 8), (4, 16)) for mask in masks]
        filtered = ours([("filter", samples, row_bytes, colors * bits, mask) for colors, bits, mask in cases])
        restored = ours([("unfilter", rows, row_bytes, case[0] * case[1]) for case, rows in zip(cases, filtered)])
        for case, rows, again in zip(cases, filtered, restored):
            colors, bits, _ = case
            layout = f"/Colors {colors} /BitsPerComponent {bits} /Columns {row_bytes * 8 // (colors * bits)}"
            entries = f"/Filter /FlateDecode /DecodeParms << /Predictor 15 {layout} >>"
            self.assert_same(qpdf(zlib.compress(rows), entries), samples, case)
            self.assert_same(again, samples, case)


if __name__ == "__main__":
    rig.main()
