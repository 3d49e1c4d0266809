"""Files of the formats that have no writer."""

from pathlib import Path

import rig

Path("gray.jbg").write_bytes(rig.tool("sh", "-c", "pgmramp -diagonal -maxval 3 40 30 | pbmtojbg -b -d 1 -s 4").stdout)
rig.tool("convert", "rose:", "-resize", "16x16!", "-colors", 12, "rose.png")
rig.tool("icotool", "-c", "-o", "rose.ico", "-b", 4, "rose.png")
