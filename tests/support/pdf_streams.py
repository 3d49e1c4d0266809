"""Minimal PDF files that hold streams, and Ghostscript's fax filters."""

import rig


def pdf_stream(data, entries):
    return f"<< /Length {len(data)} {entries} >>\nstream\n".encode() + data + b"\nendstream"


def pdf_file(objects):
    """The objects are numbered from 1, and the first is the root."""
    size = len(objects) + 1
    file, table = b"%PDF-1.4\n", b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number, body in enumerate(objects, 1):
        table += b"%010d 00000 n \n" % len(file)
        file += b"%d 0 obj\n%b\nendobj\n" % (number, body)
    return file + table + b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, len(file))


def ghostscript(data, parameters, direction):
    source, target = "(%stdin) (r) file", "(%stdout) (w) file"
    if direction == "Decode":
        source += f" << {parameters} >> /CCITTFaxDecode filter"
    else:
        target += f" << {parameters} >> /CCITTFaxEncode filter"
    copy = "{ i 4096 string readstring exch o exch writestring not { exit } if } loop o closefile"
    program = f"/i {source} def /o {target} def {copy}"
    return rig.tool("gs", "-q", "-dNODISPLAY", "-dBATCH", "-c", program, input=data).stdout
