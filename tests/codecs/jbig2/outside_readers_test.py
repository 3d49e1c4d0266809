"""Holds the encoder's output, and the streams that the decoder is tested with, against pdfimages and jbig2dec."""

import rig
from fixtures import HEIGHT, SCENE, WIDTH
from pictures import AND, XOR, blank, draw, noise, packed, pbm, read_with_poppler, size

# Streams that neither reader decodes. They have regions of unknown length, inherited contexts, very large custom
# tables, refinement within Huffman coding, or typical prediction with the small refinement template.
BEYOND_BOTH_READERS = ("open-ended", "inherited", "custom-tables", "huffman-refined", "refine-typical1")


def read_with_jbig2dec(path):
    return rig.tool("jbig2dec", "-qe", "-t", "pbm", "-o", "-", path).stdout


class OutsideReaders(rig.TestCase):
    def test_both_read_what_the_encoder_writes(self):
        pages = {
            "top-row-ink": SCENE,
            "mostly-black": draw(draw(blank(WIDTH, HEIGHT, 1), blank(11, 5), 3, 0, AND), blank(2, 9), 33, 9, AND),
            "negative": draw(blank(WIDTH, HEIGHT, 1), SCENE, operator=XOR),
            "one-symbol": draw(blank(64, 20), blank(5, 3, 1), 10, 7),
            "speckled": noise(301, 200, 1, 0.2),
            "white": blank(9, 2),
            "black": blank(9, 2, 1),
        }
        for name, page in pages.items():
            stray_bits = [row + [1] * (-len(row) % 8) for row in page]
            (self.folder / name).write_bytes(b"P4\n%d %d\n" % size(page) + packed(stray_bits))
        rig.run("jbig2_writer", *(self.folder / name for name in pages))
        for name, page in pages.items():
            for mode in range(3):
                with self.subTest(name, mode=mode):
                    path = self.folder / f"{name}.{mode}"
                    self.assertEqual(read_with_jbig2dec(path), pbm(page))
                    # pdfimages leaves out the last byte of an AND that ends on a byte boundary.
                    if (name, mode) != ("negative", 2):
                        self.assertEqual(read_with_poppler(path.read_bytes(), *size(page)), pbm(page))

    def test_an_outside_reader_agrees_with_each_test_stream(self):
        streams = [path for path in rig.FIXTURES.glob("*.jb2") if not path.name.startswith(BEYOND_BOTH_READERS)]
        self.assertTrue(streams)
        for path in streams:
            with self.subTest(path.stem):
                expected = path.with_suffix(".pbm").read_bytes()
                if read_with_poppler(path.read_bytes(), WIDTH, HEIGHT) != expected:
                    self.assertEqual(read_with_jbig2dec(path), expected)


if __name__ == "__main__":
    rig.main()
