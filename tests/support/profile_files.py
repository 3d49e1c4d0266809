"""Writes profile files by hand, for the tests of the profile store and of the command line."""


def profile_file(*objects):
    """A file whose objects are numbered from 2; the first of them is the profile."""
    data = b"%PDF-1.4\n"
    table = b"0000000000 65535 f \n"
    for number, body in enumerate(["<< /PDFQuillet#204.0#20Profile 2 0 R >>", *objects], 1):
        table += b"%010d 00000 n \n" % len(data)
        data += f"{number} 0 obj\n{body}\nendobj\n".encode()
    size = len(objects) + 2
    return data + b"xref\n0 %d\n%strailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        size, table, size, len(data))
