"""Holds the reader and the writer against qpdf."""

import json
import re
import zlib

import rig

CONTENT = b"0 0 m 100 100 l S\n" * 50
QPDF_WARNINGS = 3  # the exit status of qpdf when it read a file that it had to mend


def make_file(bodies):
    data = bytearray(b"%PDF-1.5\n")
    rows = [b"0000000000 65535 f \n"]
    for number, body in enumerate(bodies, 1):
        rows.append(b"%010d 00000 n \n" % len(data))
        data += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    end = b"trailer\n<</Size %d/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % (len(rows), len(data))
    return bytes(data) + b"xref\n0 %d\n" % len(rows) + b"".join(rows) + end


def stream(entries, data):
    return b"<<%s/Length %d>>\nstream\n%s\nendstream" % (entries, len(data), data)


def sample():
    items = [b"<</N#20%d [%d -1.25 true null <FEFF4E2D> (a\\(\\r\\000)/x 8589934592]>>" % (i, i) for i in range(250)]
    references = b" ".join(b"%d 0 R" % (5 + i) for i in range(len(items)))
    page = b"<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Resources<<>>/Contents 4 0 R>>"
    catalog = b"<</Type/Catalog/Pages 2 0 R/Items[%s]>>" % references
    pages = b"<</Type/Pages/Count 1/Kids[3 0 R]>>"
    return make_file([catalog, pages, page, stream(b"/Filter/FlateDecode", zlib.compress(CONTENT)), *items])


def listing_itself():
    """Object 2 is an object stream that names itself among its members, as some producers write it."""
    members = [b"<</Junk true>>", b"<</Type/Catalog/Pages 3 0 R>>", b"<</Type/Pages/Count 1/Kids[4 0 R]>>"]
    members.append(b"<</Type/Page/Parent 3 0 R/MediaBox[0 0 200 200]/Resources<<>>>>")
    places = [0]
    for body in members[:-1]:
        places.append(places[-1] + len(body) + 1)
    pairs = b" ".join(b"%d %d" % pair for pair in zip((2, 1, 3, 4), places)) + b"\n"
    data = zlib.compress(pairs + b"\n".join(members))
    entries = b"/Type/ObjStm/N 4/First %d/Filter/FlateDecode" % len(pairs)
    file = b"%%PDF-1.5\n2 0 obj\n%s\nendobj\n" % stream(entries, data)
    rows = [(0, 0, 255), (2, 2, 1), (1, 9, 0), (2, 2, 2), (2, 2, 3), (1, len(file), 0)]
    table = b"".join(bytes([kind]) + field.to_bytes(2, "big") + bytes([index]) for kind, field, index in rows)
    xref = stream(b"/Type/XRef/Size 6/W[1 2 1]/Root 1 0 R", table)
    return file + b"5 0 obj\n%s\nendobj\nstartxref\n%d\n%%%%EOF\n" % (xref, len(file))


def pages(count):
    """A catalog, a page tree of `count` pages and the content that they share."""
    kids = b" ".join(b"%d 0 R" % (3 + i) for i in range(count))
    page = b"<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Resources<<>>/Contents %d 0 R>>" % (3 + count)
    tree = [b"<</Type/Catalog/Pages 2 0 R>>", b"<</Type/Pages/Count %d/Kids[%s]>>" % (count, kids)]
    return [*tree, *[page] * count, stream(b"/Filter/FlateDecode", zlib.compress(CONTENT))]


def with_own_entry_off(shift):
    """The cross-reference stream's row for itself points `shift` bytes before it."""
    data = bytearray(b"%PDF-1.5\n")
    offsets = []
    for number, body in enumerate(pages(2), 1):
        offsets.append(len(data))
        data += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    start = len(data)
    rows = [(0, 0, 255), *[(1, offset, 0) for offset in offsets], (1, start - shift, 0)]
    table = b"".join(bytes([kind]) + field.to_bytes(4, "big") + bytes([index]) for kind, field, index in rows)
    xref = stream(b"/Type/XRef/Size %d/W[1 4 1]/Root 1 0 R" % len(rows), table)
    return bytes(data) + b"%d 0 obj\n%s\nendobj\nstartxref\n%d\n%%%%EOF\n" % (len(rows) - 1, xref, start)


def with_looping_update(count):
    """An update of the catalog and the Info whose "Prev" names its own section instead of the pages' one."""
    file = bytearray(make_file(pages(count)))
    info = len(pages(count)) + 1
    places = []
    for number, body in ((1, b"<</Type/Catalog/Pages 2 0 R/PageMode/UseNone>>"), (info, b"<</Title(Updated)>>")):
        places.append(len(file))
        file += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    start = len(file)
    file += b"xref\n0 2\n0000000000 65535 f \n%010d 00000 n \n%d 1\n%010d 00000 n \n" % (places[0], info, places[1])
    links = b"/Size %d/Root 1 0 R/Info %d 0 R/Prev %d" % (info + 1, info, start)
    return bytes(file) + b"trailer\n<<%s>>\nstartxref\n%d\n%%%%EOF\n" % (links, start)


def with_stream_start(separator):
    """The page's content begins after "stream" and `separator`; its data begins with a delimiter, as marked content
    does, so that "stream" stays a keyword of its own without any."""
    data = b"/P <</MCID 0>> BDC 0 0 m 100 100 l S EMC\n"
    content = b"<</Length %d>>stream%s%s\nendstream" % (len(data), separator, data)
    return make_file([*pages(1)[:-1], content])


def graph(path):
    """What qpdf finds below the catalog, in a form that does not depend on the numbering."""
    dump = rig.tool("qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=inline", path, check=False)
    assert dump.returncode in (0, QPDF_WARNINGS), dump.stderr
    objects = json.loads(dump.stdout)["qpdf"][1]
    seen = {}

    def visit(value):
        if isinstance(value, dict):
            return {key: visit(item) for key, item in sorted(value.items()) if key != "/Length"}
        if isinstance(value, list):
            return [visit(item) for item in value]
        if not isinstance(value, str) or f"obj:{value}" not in objects:
            return value
        if value in seen:
            return seen[value]
        seen[value] = f"object {len(seen)}"
        return visit(objects[f"obj:{value}"])

    return visit(objects["trailer"]["value"]["/Root"])


class PdfToolTest(rig.TestCase):
    def write(self, name, data):
        (self.folder / name).write_bytes(data)
        return self.folder / name

    def convert(self, name, *options):
        rig.tool("qpdf", *options, self.write("sample.pdf", sample()), self.folder / name)
        return self.folder / name

    def check(self, *paths):
        lines = rig.run("pdftool", "check", *paths, check=False).stdout.splitlines()
        return [tuple(line.split("\t")[1:3]) for line in lines]

    def rewrite(self, path, *options):
        output = path.with_name(f"{path.stem}{''.join(options)}-out.pdf")
        rig.run("pdftool", "rewrite", *options, path, output)
        rig.tool("qpdf", "--check", output)
        self.assertEqual(graph(output), graph(self.write("sample.pdf", sample())))
        return output

    def test_files_of_qpdf_are_read_and_written_back(self):
        packed = self.convert("packed.pdf", "--object-streams=generate")
        files = [packed, self.convert("qdf.pdf", "--qdf"), self.convert("web.pdf", "--linearize")]
        files.append(self.convert("both.pdf", "--linearize", "--object-streams=generate"))
        files += [self.rewrite(path) for path in files] + [self.rewrite(packed, "--table")]
        self.assertEqual(self.check(*files), [("00000000", "00000000")] * len(files))

    def test_stream_data_is_that_of_qpdf(self):
        """Object streams, the cross-reference stream, the hint stream of a linearized file and the page's content."""
        for path in (self.convert("packed.pdf", "--object-streams=generate"), self.convert("web.pdf", "--linearize")):
            dump = rig.tool("qpdf", "--json=2", "--json-key=qpdf", path)
            objects = json.loads(dump.stdout)["qpdf"][1]
            numbers = [key.split()[0][4:] for key, value in objects.items() if "stream" in value]
            self.assertGreaterEqual(len(numbers), 2)
            for number in numbers:
                with self.subTest(path=path.name, number=number):
                    rig.run("pdftool", "stream", path, number, self.folder / "data")
                    expected = rig.tool("qpdf", f"--show-object={number}", "--filtered-stream-data", path).stdout
                    self.assertEqual((self.folder / "data").read_bytes(), expected)

    def test_damaged_files_give_the_same_objects(self):
        packed = self.convert("packed.pdf", "--object-streams=generate").read_bytes()
        shifted = re.sub(rb"(\d{10}) 00000 n", lambda row: b"%010d 00000 n" % (int(row[1]) - 5), sample())
        files = [
            self.write("headless.pdf", packed.replace(b"startxref", b"")),
            self.write("shifted.pdf", shifted),
            self.write("length.pdf", re.sub(rb"/Length \d\d", b"/Length 10", sample())),
        ]
        for path in files:
            self.rewrite(path)
        self.assertEqual(
            self.check(self.write("empty.pdf", b""), *files),
            [("82140002", "00000000"), ("00000000", "80000001"), ("00000000", "80000040"), ("00000000", "00000020")],
        )

    def test_an_object_stream_that_lists_itself_keeps_its_members(self):
        """Read through its table, and found again by the repair."""
        path = self.write("itself.pdf", listing_itself())
        rig.tool("qpdf", "--check", path)
        headless = self.write("itself-headless.pdf", listing_itself().replace(b"startxref", b""))
        self.assertEqual(self.check(path, headless), [("00000000", "00000000"), ("00000000", "80000001")])
        for source in (path, headless):
            for options in ((), ("--table",)):
                output = self.folder / "itself-out.pdf"
                rig.run("pdftool", "rewrite", *options, source, output)
                rig.tool("qpdf", "--check", output)
                self.assertEqual(graph(output), graph(path))

    def assert_rewritten_as_qpdf_reads(self, path):
        """Every page and stream that qpdf finds in the file is in both forms of our rewrite."""
        for options in ((), ("--table",)):
            output = path.with_name(f"{path.stem}{''.join(options)}-out.pdf")
            rig.run("pdftool", "rewrite", *options, path, output)
            rig.tool("qpdf", "--check", output)
            self.assertEqual(graph(output), graph(path))

    def test_a_cross_reference_stream_whose_own_entry_is_off_is_sound(self):
        path = self.write("own-entry.pdf", with_own_entry_off(120))
        rig.tool("qpdf", "--check", path)
        self.assertEqual(self.check(path), [("00000000", "00000000")])
        self.assert_rewritten_as_qpdf_reads(path)

    def test_a_loop_of_sections_is_rebuilt(self):
        path = self.write("loop.pdf", with_looping_update(30))
        checked = rig.tool("qpdf", "--check", path, check=False)
        self.assertEqual(checked.returncode, QPDF_WARNINGS)
        self.assertIn(b"loop detected", checked.stderr)
        self.assertEqual(self.check(path), [("00000000", "80000002")])
        self.assert_rewritten_as_qpdf_reads(path)
        self.assertEqual(rig.tool("qpdf", "--show-npages", self.folder / "loop-out.pdf").stdout.strip(), b"30")

    def test_stream_data_begins_where_qpdf_begins_it(self):
        separators = {"CRLF": b"\r\n", "LF": b"\n", "CR": b"\r", "spaces, CRLF": b"  \r\n", "spaces": b" \t\f"}
        for what, separator in {**separators, "nothing": b""}.items():
            with self.subTest(what):
                path = self.write("start.pdf", with_stream_start(separator))
                self.assertEqual(self.check(path), [("00000000", "00000000")])
                self.assert_rewritten_as_qpdf_reads(path)

    def test_a_document_whose_catalog_is_lost_is_not_saved(self):
        lost = self.write("lost.pdf", make_file([b"<</Type/Catalog/Pages 2 0 R", b"<</Type/Pages/Count 0/Kids[]>>"]))
        output = self.folder / "lost-out.pdf"
        process = rig.run("pdftool", "rewrite", "--table", lost, output, check=False)
        self.assertNotEqual(process.returncode, 0)
        self.assertIn("821427AB Invalid object structure", process.stderr)
        self.assertFalse(output.exists())

    def test_encrypted_files_are_not_saved(self):
        locked = self.convert("locked.pdf", "--encrypt", "", "owner", "256", "--")
        process = rig.run("pdftool", "rewrite", locked, self.folder / "out.pdf", check=False)
        self.assertIn("821427AD Document is encrypted", process.stderr)

    def test_a_small_file_cannot_ask_for_much(self):
        rows = zlib.compress(zlib.compress(bytes(30_000_000)))
        xref = stream(b"/Type/XRef/W[0 1 0]/Size 30000000/Root 1 0 R/Filter[/Fl/Fl]", rows)
        table_bomb = self.write("rows.pdf", b"%%PDF-1.5\n1 0 obj\n%s\nendobj\nstartxref\n9" % xref)
        nested = self.write("nested.pdf", b"%PDF-1.5\n" + b"1 0 obj(" * 50_000)
        self.assertEqual(self.check(table_bomb, nested), [("821427AB", "80000012"), ("821427B1", "00000001")])


rig.main()
