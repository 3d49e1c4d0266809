"""Writes NAME.jb2, segments without a file header, and NAME.pbm, the page that they hold, for each coding mode."""

import random
from itertools import accumulate
from pathlib import Path

from coders import OOB, standard_table
from pictures import REPLACE, XNOR, XOR, blank, cut, draw, noise, pbm, size
from stream_builder import CUSTOM, Page

WIDTH, HEIGHT = 77, 48
MOVED_REFINEMENT = dict(template=0, at=((-3, 0), (9, 2)))
SMALL_REFINEMENT = dict(template=1)

SCENE = draw(draw(blank(WIDTH, HEIGHT), noise(30, 20, 1), 3, 0), noise(25, 1, 2, 0.7) * 9, 52, 30)
SYMBOLS = [noise(width, height, width, 0.6) for width, height in [(3, 4), (9, 4), (5, 7), (8, 7), (35, 9)]]
INSTANCES = [(0, 0, 0), (1, 9, 0), (1, 30, 1), (2, 20, 10), (3, 23, 11), (4, 50, 20), (0, 70, 44), (3, 72, 44)]


def in_order(instances, corner, transposed):
    """Sorted across the strips, as the standard Huffman tables need them."""
    def across(instance):
        width, height = size(SYMBOLS[instance[0]])
        return instance[1] + width * (corner >= 2) if transposed else instance[2] + height * (corner % 2 == 0)
    return sorted(instances, key=across)


def generic_regions(new_page):
    moved_pixels = [[(-2, 0), (-20, 0), (40, -7), (-9, -2)], [(-7, 0)], [(-8, 0)], [(9, -3)]]
    for template, moved in enumerate(moved_pixels):
        new_page(f"template{template}").generic(SCENE, template, typical=True)
        new_page(f"template{template}-moved").generic(SCENE, template, moved)
    new_page("mmr").mmr(SCENE)

    page = new_page("operators", black=1)
    for operator in range(5):
        page.generic(noise(40, 15, operator), x=operator * 11, y=operator * 9, external=operator)

    page = new_page("open-ended", height_known=False)
    page.generic(SCENE[:16], at=[(-1, -84), (0, -1), (2, -2), (-2, -2)], open_ended=True)
    page.end_stripe(15)
    page.mmr(SCENE[16:32], y=16, open_ended=True)
    page.end_stripe(31)
    page.generic(SCENE[32:], y=32)
    page.end_stripe(47)


def refinement_regions(new_page):
    rough = draw(cut(SCENE, 0, 0, WIDTH, HEIGHT), noise(40, 12, 3, 0.1), 0, 5, XOR)
    for template in range(2):
        page = new_page(f"refine-typical{template}")
        page.generic(rough)
        page.refinement(SCENE, template=template, typical=True, x=0, y=0, external=REPLACE)
    for name, options in dict(moved=MOVED_REFINEMENT, small=SMALL_REFINEMENT).items():
        page = new_page(f"refine-{name}")
        page.refinement(SCENE, rough, referred=[page.generic(rough, immediate=False)], **options)
    page = new_page("refine-page")
    page.generic(noise(WIDTH, HEIGHT, 4))
    page.refinement(noise(21, 13, 5), x=10, y=6, external=REPLACE)


def text_regions(new_page):
    for corner in range(4):
        for transposed in (False, True):
            page = new_page(f"corner{corner}-{int(transposed)}")
            page.text([page.dictionary(SYMBOLS, template=corner)], in_order(INSTANCES, corner, transposed),
                      corner=corner, transposed=transposed, log_strip=corner, spacing=15 if transposed else -16)

    page = new_page("text-clipped")
    page.text([page.dictionary(SYMBOLS)], [(4, -3, -2), (4, -34, 10), (4, -5000, 20), (4, 70, 45)])

    page = new_page("text-operators")
    page.generic(SCENE)
    page.text([page.dictionary([symbol]) for symbol in SYMBOLS], INSTANCES, black=1, operator=XOR, external=XNOR)

    page = new_page("inherited-contexts")
    first = page.dictionary(SYMBOLS[:3])
    page.text([page.dictionary(SYMBOLS[1:], [first], hidden=(1, 4), inherit=True)], INSTANCES)

    refined = INSTANCES[:3] + [(2, 20, 10, noise(2, 4, 6)), (4, 30, 20, noise(38, 12, 7)), (1, 5, 40)]
    derived = [(9, 5, [(1, -3, 1, noise(9, 5, 8))]), (20, 9, [(5, 0, 0), (2, 8, 1, noise(6, 7, 9)), (0, 15, 4)])]
    for coding, huffman in dict(mq=None, huffman={}).items():
        for name, refine in dict(moved=MOVED_REFINEMENT, small=SMALL_REFINEMENT).items():
            page = new_page(f"{coding}-refined-text-{name}")
            page.text([page.dictionary(SYMBOLS)], refined, huffman, refine=refine)
            page = new_page(f"{coding}-refined-symbols-{name}")
            second = page.dictionary(derived, [page.dictionary(SYMBOLS)], huffman=huffman, refine=refine)
            page.text([second], [(5, 1, 1), (6, 20, 10)])
            page = new_page(f"inherited-{coding}-{name}")
            second = page.dictionary(derived, [page.dictionary(SYMBOLS)], huffman=huffman, refine=refine)
            third = page.dictionary([(21, 9, [(6, 11, 0, noise(21, 9, 10))])], [second], range(5), huffman,
                                    refine=refine, inherit=True)
            page.text([third], [(0, 1, 1), (1, 20, 10), (2, 40, 30)])

    custom = dict.fromkeys("DH DW BMSIZE FS DS DT RDW RDH RDX RDY RSIZE".split(), CUSTOM)
    page = new_page("custom-tables")
    page.text([page.dictionary(SYMBOLS, huffman=custom)], refined, custom, refine=SMALL_REFINEMENT)

    for name, tables in dict(a={}, b=dict(DH=5, DW=3, FS=7, DS=9, DT=12), c=dict(DS=10, DT=13)).items():
        page = new_page(f"huffman-{name}")
        page.text([page.dictionary(SYMBOLS, huffman=tables, raw=name == "b")], INSTANCES, tables, log_strip=1)

    page = new_page("run-codes")
    page.text([page.dictionary(SYMBOLS[:1] * 19 + SYMBOLS[1:])], [(0, 0, 0), (16, 9, 0), (19, 20, 5), (22, 30, 20)], {},
              lengths=[19, (34, 1), (33, 0), 3, (32, 3)])


def table_lines(new_page):
    """Uses every line of Tables B.2 to B.13, mostly off the page: what follows is only right if all of them were."""
    def steps(table):
        return [value for *_, value in standard_table(table) if value is not OOB]

    for fs, ds, dt in [(6, 8, 11), (7, 9, 12), (6, 10, 13)]:
        far = [(0, x, 0) for step in steps(fs) for x in (step, 0)]
        rows = list(accumulate(steps(dt) + [1] * len(far), initial=-600))
        instances = [(0, x, y) for (_, x, _), y in zip(far, rows)]
        instances += [(0, x, -9) for step in steps(ds) for x in (0, step + 2)]
        page = new_page(f"lines-of-text-tables{ds}")
        page.text([page.dictionary(SYMBOLS)], instances + INSTANCES, dict(FS=fs, DS=ds, DT=dt))

    for dh, dw in [(4, 2), (5, 3)]:
        heights = accumulate(steps(dh), initial=520 if dh == 5 else 1)
        tall = [noise(2, height, height) for height in heights]
        wide = [noise(width, len(tall[-1]) + 1, 1, 0.01) for width in accumulate(steps(dw), initial=520)]
        page = new_page(f"lines-of-dictionary-tables{dh}")
        page.text([page.dictionary(tall + wide, huffman=dict(DH=dh, DW=dw))],
                  [(index, 4 * index, 0) for index in range(len(tall + wide))])


def halftone_regions(new_page):
    generator = random.Random(1)
    for name, count, options in [("plain", 5, {}), ("one-pattern", 1, {}), ("mmr", 7, dict(mmr=True)),
                                 ("skip", 6, dict(template=2, skip=True, operator=XOR)),
                                 ("nine-planes", 300, dict(template=1, black=1, operator=REPLACE, external=XOR))]:
        page = new_page(f"halftone-{name}")
        page.generic(SCENE)
        greys = [[generator.randrange(count) for _ in range(22)] for _ in range(14)]
        origin = (-1700, 700) if name in ("plain", "skip") else (300, 700)
        page.halftone([noise(4, 3, seed) for seed in range(count)], greys, origin, (1000, 200), **options)


def main(folder):
    pages = {}

    def new_page(name, **options):
        return pages.setdefault(name, Page(WIDTH, HEIGHT, **options))

    for build in (generic_regions, refinement_regions, text_regions, table_lines, halftone_regions):
        build(new_page)
    for name, page in pages.items():
        (folder / f"{name}.jb2").write_bytes(page.data())
        (folder / f"{name}.pbm").write_bytes(pbm(page.picture))


if __name__ == "__main__":
    main(Path.cwd())
