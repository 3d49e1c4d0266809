"""The built DLL's pages in the stand-in host, which loads and unloads it once for each mode."""

import rig
from PIL import Image


class Screenshots(rig.TestCase):
    def test_every_page_is_shown_and_applied(self):
        rig.run("host", "settings", "--screenshots", self.folder)
        for name in ("advanced_1", "advanced_3", "simple_2", "about"):
            self.assertTrue((self.folder / f"{name}.png").exists(), name)
        pages = [Image.open(path).convert("RGB").tobytes() for path in self.folder.glob("advanced_*.png")]
        self.assertEqual(len(set(pages)), len(pages))


rig.main()
