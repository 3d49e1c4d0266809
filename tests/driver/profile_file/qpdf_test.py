"""Holds profile files against qpdf, and against files that were written by hand."""

import json

import rig
from profile_files import profile_file

BY_HAND = profile_file(
    "<< /Name <FEFF0416> /Comment () /Unknown 1 /Paper 3 0 R /General << /Specification (1.4) >> /CustomForms 4 0 R"
    " /Save << /File 7 /Path /Name >> /Security << /UserPassword (open) >> /Saver << /EnvOrder (M) >> >>",
    "<< /Fit 0 /LeftPos -1.0 /TopPos (0x10) /Nup [1 2] /PageScale 99999999999999.5 >>",
    "<< /Items [<< /Name (Label) >> << /Width 5 >>] >>",
)


class ProfileFileTest(rig.TestCase):
    def saved_again(self, data):
        """What qpdf sees in the file that the library makes of `data`; None when the library refuses it."""
        source, target = self.folder / "in.ppr", self.folder / "out.ppr"
        source.write_bytes(data)
        status = rig.run("profile_tool", source, target, check=False).returncode
        self.assertIn(status, (0, 1))
        if status:
            return None
        objects = json.loads(rig.tool("qpdf", "--json", "--json-key=qpdf", target).stdout)["qpdf"][1]

        def plain(value):
            if isinstance(value, dict):
                return {key[1:]: plain(entry) for key, entry in value.items()}
            if isinstance(value, list):
                return [plain(entry) for entry in value]
            if isinstance(value, str):
                return value[2:] if value[1] == ":" else plain(objects["obj:" + value]["value"])
            return value

        catalog = plain(objects["trailer"]["value"]["/Root"])
        self.assertEqual(list(catalog), ["PDFQuillet 4.0 Profile"])
        return catalog["PDFQuillet 4.0 Profile"]

    def test_every_key_is_written_and_survives_a_rewrite(self):
        profile = self.saved_again(BY_HAND)
        self.assertEqual((profile["Name"], profile["Comment"]), ("Ж", ""))
        paper = [profile["Paper"][key] for key in ("Fit", "Center", "LeftPos", "TopPos", "Nup", "PageScale")]
        self.assertEqual(paper, ["No", "Yes", -1, 16, 0, 1000])
        self.assertEqual(profile["General"]["Specification"], "1.4")
        self.assertEqual((profile["Save"]["File"], profile["Save"]["Path"]), ("%[DocName]", ""))
        self.assertEqual(profile["Security"]["UserPassword"], "open")
        forms = [(form["Name"], form["Width"]) for form in profile["CustomForms"]["Items"]]
        self.assertEqual(forms, [("Label", 2100), ("", 5)])
        self.assertEqual(profile["SMPTList"], {})
        self.assertNotIn("Saver", profile)

        rewritten = rig.tool("qpdf", "--object-streams=disable", self.folder / "out.ppr", "-").stdout
        self.assertEqual(self.saved_again(rewritten), profile)

    def test_bad_files_are_refused(self):
        self.saved_again(BY_HAND)
        encrypted = rig.tool("qpdf", "--encrypt", "", "owner", "256", "--", self.folder / "out.ppr", "-").stdout
        shared = "<< /Items [" + "%d 0 R " * 5000 + "] >>"
        cases = {
            "no profile": BY_HAND.replace(b"Quillet", b"Quollet"),
            "no dictionary": profile_file("7"),
            "wrong offset": BY_HAND.replace(b"3 0 obj", b"9 0 obj"),
            "path as name": profile_file(r"<< /Name (Current\\Paper) >>"),
            "encrypted": encrypted,
            "millions of items": profile_file(
                "<< /BookmarkTemplates 3 0 R >>", shared % ((3,) * 5000)),
        }
        for name, data in cases.items():
            with self.subTest(name):
                self.assertIsNone(self.saved_again(data))


if __name__ == "__main__":
    rig.main()
