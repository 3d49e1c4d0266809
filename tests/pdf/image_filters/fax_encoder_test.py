"""Has Ghostscript read what the CCITTFax filter writes."""

import numpy

import rig
from fax_cases import COLUMNS, PARAMETERS, PIXELS
from pdf_streams import ghostscript

# Our Group 3 end marker has five EOLs. Ghostscript wants one more before it ignores what follows.
SIXTH_EOL = b"\x00\x01"


class FaxEncoder(rig.TestCase):
    def test_ghostscript_reads_the_rows_and_finds_their_end(self):
        names = [f"fax{index}" for index in range(len(PARAMETERS))]
        rig.run("pdf_fax_writer", rig.FIXTURES / "images.pdf", self.folder, *names)
        for name, parameters in zip(names, PARAMETERS):
            with self.subTest(parameters):
                # Without an end marker, the second copy would be taken for more rows.
                data = (self.folder / name).read_bytes()
                rows = ghostscript(data + SIXTH_EOL + data, parameters, "Decode")
                pixels = numpy.unpackbits(numpy.frombuffer(rows, "u1")).reshape(-1, (COLUMNS + 7) // 8 * 8)
                self.assertTrue(numpy.array_equal(pixels[:, :COLUMNS], PIXELS))


rig.main()
