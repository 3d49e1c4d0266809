"""Builds the segments of a page in the modes that the codec only decodes, and draws the page that they describe."""

from itertools import groupby
from struct import pack

from coders import NOMINAL_AT, OOB, Huffman, Mq, length_table, standard_table
from pictures import OR, blank, cut, draw, group4, packed, side_by_side, size

UNKNOWN = 0xFFFFFFFF
CUSTOM = 0

# For each selector: its field, first bit, first standard table, and the value that asks for a custom table.
DICTIONARY_SELECTORS = [("DH", 2, 4, 3), ("DW", 4, 2, 3), ("BMSIZE", 6, 1, 1), ("AI", 7, 1, 1)]
TEXT_SELECTORS = [("FS", 0, 6, 3), ("DS", 2, 8, 3), ("DT", 4, 11, 3), ("RDW", 6, 14, 3), ("RDH", 8, 14, 3),
                  ("RDX", 10, 14, 3), ("RDY", 12, 14, 3), ("RSIZE", 14, 1, 1)]
USUAL_TABLES = dict(DH=4, DW=2, BMSIZE=1, AI=1, EX=1, FS=6, DS=8, DT=11, RDW=15, RDH=15, RDX=15, RDY=15, RSIZE=1)


def at_bytes(at):
    return b"".join(pack("bb", *place) for place in at)


def code_instances(coder, instances, symbols, target, refine=None, log_strip=0, corner=1, transposed=False,
                   operator=OR, spacing=0):
    """An instance is (symbol, x, y), or with `refine` options also (symbol, x, y, refined picture)."""
    placed = []
    for index, x, y, *refined in instances:
        picture = refined[0] if refined else symbols[index]
        draw(target, picture, x, y, operator)
        width, height = size(picture)
        if transposed:
            placed.append((x + (width - 1) * (corner >= 2), y, height, index, refined))
        else:
            placed.append((y + (height - 1) * (corner % 2 == 0), x, width, index, refined))

    strip, first_s = min(placed[0][0], 0) - 4, 0
    coder.value("DT", -strip)
    for next_strip, members in groupby(placed, key=lambda instance: instance[0] >> log_strip):
        coder.value("DT", next_strip - strip)
        strip, end = next_strip, None
        for t, s, extent, index, refined in members:
            if end is None:
                coder.value("FS", s - first_s)
                first_s = s
            else:
                coder.value("DS", s - end - spacing)
            end = s + extent - 1
            if log_strip:
                coder.small("IT", t - (strip << log_strip), log_strip)
            coder.symbol(index, len(symbols))
            if refine is not None:
                coder.small("RI", len(refined), 1)
            if refined:
                dw, dh = (new - old for new, old in zip(size(refined[0]), size(symbols[index])))
                for field, value in dict(RDW=dw, RDH=dh, RDX=1, RDY=-2).items():
                    coder.value(field, value)
                coder.refine(refined[0], symbols[index], (dw >> 1) + 1, (dh >> 1) - 2, **refine)
        coder.value("DS", OOB)


class Page:
    def __init__(self, width, height, black=0, height_known=True):
        self.picture = blank(width, height, black)
        self.segments = []
        self.exports = {}
        self.contexts = {}
        may_override_operator = 0x40
        self.add(48, pack(">IIIIBH", width, height if height_known else UNKNOWN, 0, 0,
                          may_override_operator | black << 2, 0 if height_known else 0x8000 | height))

    def data(self):
        return b"".join(self.segments)

    def add(self, kind, data, referred=(), length=None):
        count = len(referred)
        counted = bytes([count << 5]) if count < 5 else pack(">I", 7 << 29 | count) + bytes(count // 8 + 1)
        header = pack(">IB", len(self.segments), kind) + counted + bytes(referred) + pack(">BI", 1, length or len(data))
        self.segments.append(header + data)
        return len(self.segments) - 1

    def region(self, kind, picture, data, referred=(), x=0, y=0, external=OR, immediate=True, open_ended=False):
        width, height = size(picture)
        if immediate:
            draw(self.picture, picture, x, y, external)
        data = pack(">IIIIB", width, height + 5 * open_ended, x, y, external) + data + pack(">I", height) * open_ended
        return self.add(kind + 2 * immediate, data, referred, UNKNOWN * open_ended)

    def end_stripe(self, row):
        self.add(50, pack(">I", row))

    def generic(self, picture, template=0, at=None, typical=False, **place):
        coder = Mq()
        coder.generic(picture, template, at, typical)
        header = bytes([template << 1 | typical << 3]) + at_bytes(at or NOMINAL_AT[template])
        return self.region(36, picture, header + coder.finish(), **place)

    def mmr(self, picture, open_ended=False, **place):
        return self.region(36, picture, b"\1" + group4(picture) + b"\0\0" * open_ended, open_ended=open_ended, **place)

    def refinement(self, picture, reference=None, template=0, at=((-1, -1), (-1, -1)), typical=False, **place):
        coder = Mq()
        reference = reference or cut(self.picture, place["x"], place["y"], *size(picture))
        coder.refine(picture, reference, 0, 0, template, at, typical)
        header = bytes([template | typical << 1]) + (b"" if template else at_bytes(at))
        return self.region(40, picture, header + coder.finish(), **place)

    def custom_table(self, with_oob):
        """More than 128 lines, with codes of up to 20 bits; each table starts at another value."""
        low = -40 - len(self.segments)
        lines = [("", 20 if i % 3 else 8, i % 2, low + i * 3 // 2) for i in range(140)]
        lines += [("LowerRange", 3, 32, low - 1), ("UpperRange", 3, 32, low + 210)] + [("", 2, 0, OOB)] * with_oob
        coder = Huffman()
        for position, (_, prefix, width, _) in enumerate(lines):
            coder.small("", prefix, 8)
            coder.small("", width * (position < 140), 8 * (position < 140))
        return self.add(53, pack(">Bii", with_oob | 0x7E, low, low + 210) + coder.finish()), lines

    def choose_tables(self, selectors, choices, referred):
        tables = {field: standard_table(choices.get(field) or usual) for field, usual in USUAL_TABLES.items()}
        flags = 0
        for field, shift, first, custom in selectors:
            choice = choices.get(field, USUAL_TABLES[field])
            flags |= (custom if choice == CUSTOM else choice - first) << shift
            if choice == CUSTOM:
                segment, tables[field] = self.custom_table(field in ("DW", "DS"))
                referred.append(segment)
        return tables, flags

    def symbols_of(self, dictionaries):
        return [symbol for dictionary in dictionaries for symbol in self.exports[dictionary]]

    def dictionary(self, new, inputs=(), hidden=(), huffman=None, raw=False, refine=None, inherit=False, template=0):
        """With `refine` options, a new symbol is (width, height, instances), and a sole instance is refined."""
        referred, symbols = list(inputs), self.symbols_of(inputs)
        known = len(symbols)
        symbols += [None] * len(new)
        contexts = {key: state for key, state in self.contexts[inputs[-1]].items() if key[0] in ("GB", "GR")} \
            if inherit else {}
        flags, header, coder = template << 10, at_bytes(NOMINAL_AT[template]), Mq(contexts)
        if huffman is not None:
            tables, flags = self.choose_tables(DICTIONARY_SELECTORS, huffman, referred)
            flags, header, coder = flags | 1, b"", Huffman(tables, contexts)
        if refine is not None:
            flags |= 2 | refine["template"] << 12
            header += b"" if refine["template"] else at_bytes(refine["at"])
        if refine is not None or huffman is None:
            flags |= inherit << 8 | 1 << 9

        def extent(symbol):
            return size(symbol) if refine is None else symbol[:2]

        last_height = 0
        for height, members in groupby(new, key=lambda symbol: extent(symbol)[1]):
            coder.value("DH", height - last_height)
            last_height, last_width, first = height, 0, known
            for symbol in members:
                coder.value("DW", extent(symbol)[0] - last_width)
                last_width = extent(symbol)[0]
                if refine is not None:
                    symbol = self.code_derived_symbol(coder, symbol, symbols, refine)
                elif huffman is None:
                    coder.generic(symbol, template)
                symbols[known] = symbol
                known += 1
            coder.value("DW", OOB)
            if huffman is not None and refine is None:
                data = (packed if raw else group4)(side_by_side(symbols[first:known]))
                coder.value("BMSIZE", 0 if raw else len(data))
                coder.raw(data)

        if 0 not in hidden:
            coder.value("EX", 0)
        for _, run in groupby(range(known), key=lambda index: index in hidden):
            coder.value("EX", len(list(run)))
        exported = [symbol for index, symbol in enumerate(symbols) if index not in hidden]
        segment = self.add(0, pack(">H", flags) + header + pack(">II", len(exported), len(new)) + coder.finish(),
                           referred)
        self.exports[segment], self.contexts[segment] = exported, contexts
        return segment

    @staticmethod
    def code_derived_symbol(coder, symbol, symbols, refine):
        width, height, instances = symbol
        coder.value("AI", len(instances))
        if len(instances) > 1:
            picture = blank(width, height)
            code_instances(coder, instances, symbols, picture, refine)
            return picture
        index, x, y, picture = instances[0]
        coder.symbol(index, len(symbols))
        coder.value("RDX", x)
        coder.value("RDY", y)
        coder.refine(picture, symbols[index], x, y, **refine)
        return picture

    def text(self, dictionaries, instances, huffman=None, lengths=(), refine=None, black=0, external=OR, **layout):
        """`lengths` codes the symbols' code lengths: a length, or a pair of a run code and its extra bits."""
        referred, symbols = list(dictionaries), self.symbols_of(dictionaries)
        flags = (layout.get("log_strip", 0) << 2 | layout.get("corner", 1) << 4 | layout.get("transposed", 0) << 6
                 | layout.get("operator", OR) << 7 | black << 9 | (layout.get("spacing", 0) & 31) << 10)
        header, coder = b"", Mq()
        if huffman is not None:
            tables, selected = self.choose_tables(TEXT_SELECTORS, huffman, referred)
            flags, header, coder = flags | 1, pack(">H", selected), Huffman(tables)
            self.code_symbol_lengths(coder, lengths or [len(symbols).bit_length()] * len(symbols))
        if refine is not None:
            flags |= 2 | refine["template"] << 15
            header += b"" if refine["template"] else at_bytes(refine["at"])
        picture = blank(*size(self.picture), black)
        code_instances(coder, instances, symbols, picture, refine, **layout)
        data = pack(">H", flags) + header + pack(">I", len(instances)) + coder.finish()
        self.region(4, picture, data, referred, external=external)

    @staticmethod
    def code_symbol_lengths(coder, items):
        coder.tables["RUN"] = length_table([6] * 35)
        coder.bits += "0110" * 35
        lengths = []
        for item in items:
            code, extra = item if isinstance(item, tuple) else (item, 0)
            width, least = {32: (2, 3), 33: (3, 3), 34: (7, 11)}.get(code, (0, 1))
            coder.value("RUN", code)
            coder.small("RUN", extra, width)
            lengths += [code if code < 32 else lengths[-1] if code == 32 else 0] * (least + extra)
        coder.raw()
        coder.tables["ID"] = length_table(lengths)

    def halftone(self, patterns, greys, origin, step, template=0, mmr=False, skip=False, operator=OR, black=0, **place):
        width, height = size(patterns[0])
        coder = Mq()
        coder.generic(side_by_side(patterns), template, [(-width, 0)] + NOMINAL_AT[template][1:])
        data = group4(side_by_side(patterns)) if mmr else coder.finish()
        dictionary = self.add(16, pack(">BBBI", mmr | template << 1, width, height, len(patterns) - 1) + data)

        picture, skipped = blank(*size(self.picture), black), blank(*size(greys))
        for m, row in enumerate(greys):
            for n, grey in enumerate(row):
                x, y = (origin[0] + m * step[1] + n * step[0]) >> 8, (origin[1] + m * step[0] - n * step[1]) >> 8
                skipped[m][n] = skip and not (-width < x < len(picture[0]) and -height < y < len(picture))
                draw(picture, patterns[grey], x, y, operator)

        coder, data = Mq(), b""
        for bit in reversed(range((len(patterns) - 1).bit_length())):
            plane = [[(grey ^ grey >> 1) >> bit & (not out) for grey, out in zip(*rows)]
                     for rows in zip(greys, skipped)]
            coder.generic(plane, template, skip=skipped)
            data += group4(plane)
        header = pack(">BIIiiHH", mmr | template << 1 | skip << 3 | operator << 4 | black << 7, *size(greys), *origin,
                      *step)
        self.region(20, picture, header + (data if mmr else coder.finish()), [dictionary], **place)
