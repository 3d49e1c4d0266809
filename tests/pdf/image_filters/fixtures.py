"""images.pdf, whose root names a stream for each case, and NAME.expected with what outside tools make of each."""

import sys
import zlib
from pathlib import Path

import rig
from fax_cases import COLUMNS, PARAMETERS, PIXELS, ROWS, packed
from jpeg_tools import cjpeg, djpeg, opj_compress, picture
from pdf_streams import ghostscript, pdf_file, pdf_stream

sys.path.append(str(rig.ROOT / "tests/codecs/jbig2"))
from pictures import noise
from stream_builder import Page

streams = {}


def add(name, data, filters, parameters="null", expected=None):
    """Answers a reference to the stream."""
    streams[name] = pdf_stream(data, f"/Filter {filters} /DecodeParms {parameters}")
    if expected is not None:
        Path(f"{name}.expected").write_bytes(expected)
    return f"{len(streams) + 1} 0 R"


def add_fax():
    for index, parameters in enumerate(PARAMETERS):
        add(f"fax{index}", ghostscript(packed(), parameters, "Encode"), "/CCF", f"<< {parameters} >>", packed())

    group4 = f"/Columns {COLUMNS} /K -1"
    data = ghostscript(packed(), group4, "Encode")
    add("faxTrailing", data * 2, "/CCF", f"<< {group4} >>", packed())
    add("faxCounted", data, "/CCF", f"<< {group4} /EndOfBlock false /Rows 7 >>", packed(PIXELS[:7]))
    add("faxOtherRows", data, "/CCF", f"<< {group4} /Rows {ROWS} /EndOfLine 1 >>", packed())
    add("faxDefaults", b"", "/CCITTFaxDecode")
    add("faxNoColumns", data, "/CCF", "<< /Columns 0 >>")
    add("faxNamedColumns", data, "/CCF", "<< /Columns /Wide >>")


def add_jbig2():
    page = Page(43, 20)
    page.text([page.dictionary([noise(9, 4, 1), noise(5, 7, 2)])], [(0, 1, 1), (1, 20, 5), (0, 34, 15)])
    dictionary = bytearray(page.segments.pop(1))
    dictionary[6] = 0  # belongs to no page
    Path("globals.jb2").write_bytes(dictionary)
    Path("page.jb2").write_bytes(page.data())
    rig.tool("jbig2dec", "--embedded", "-o", "page.pbm", "globals.jb2", "page.jb2")
    expected = bytes(255 - byte for byte in Path("page.pbm").read_bytes().split(b"\n", 2)[2])

    parameters = f"<< /JBIG2Globals {add('globals', zlib.compress(dictionary), '/FlateDecode')} >>"
    add("jbig2", page.data(), "/JBIG2Decode", parameters, expected)
    add("jbig2Whole", dictionary + page.data(), "/JBIG2Decode", expected=expected)
    add("jbig2NoPage", b"", "/JBIG2Decode", parameters)
    add("jbig2Cycle", page.data(), "/JBIG2Decode", f"<< /JBIG2Globals {len(streams) + 2} 0 R >>")


def add_jpx():
    pixels = picture(67, 60)
    opj_compress("image.jp2", pixels)
    data = Path("image.jp2").read_bytes()
    add("jpx", data, "/JPXDecode", expected=pixels.astype("u1").tobytes())
    add("jpxBroken", data[:90], "/JPXDecode")


def add_dct():
    grey, colour = picture(131, 70, 1), picture(131, 70)
    long_comment = b"\xff\xfe\x50\x00" + b"\xff\xd9" * 0x27FF
    for name, pixels, options in [("dctGrey", grey, ""), ("dctRgb", colour, "-rgb -sample 2x1"),
                                  ("dctProgressive", colour, "-rgb -progressive")]:
        data = cjpeg(pixels, *options.split())
        expected = djpeg(data, "-nosmooth")
        add(name, data[:2] + long_comment + data[2:], "/DCT", "<< /ColorTransform 5 >>" if "rgb" in options else "null",
            expected)
    add("dctStacked", data.hex().encode() + b">", "[/AHx /DCTDecode]", "null", expected)
    add("dctYcc", cjpeg(colour), "/DCT")
    add("dctYccPlain", cjpeg(colour), "/DCT", "<< /ColorTransform -3 >>")
    add("dctArithmetic", cjpeg(colour, "-arithmetic"), "/DCT")


add_fax()
add_jbig2()
add_jpx()
add_dct()
root = " ".join(f"/{name} {number} 0 R" for number, name in enumerate(streams, 2))
Path("images.pdf").write_bytes(pdf_file([f"<< {root} >>".encode(), *streams.values()]))
