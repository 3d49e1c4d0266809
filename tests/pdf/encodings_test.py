"""Holds the table of single-byte text encodings against the glyph lists of python3-reportlab."""

import sys

import rig


class EncodingTableTest(rig.TestCase):
    def test_the_table_is_what_its_script_makes_of_reportlab(self):
        printed = rig.tool(sys.executable, rig.ROOT / "scripts" / "generate-pdf-encodings").stdout
        self.assertEqual(printed.decode(), (rig.ROOT / "pdf" / "objects" / "encoding_table.inc").read_text())


rig.main()
