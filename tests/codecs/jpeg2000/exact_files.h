// The fixtures whose pixels both JPEG 2000 decoders must give back exactly.
#pragma once

inline constexpr const char* kExactFiles[] = {
    "grey1.jp2",    "grey4.j2k",   "grey8.jp2",   "grey12.jp2",     "grey16.j2k",       "signed8.j2k",
    "signed16.j2k", "rgb1.j2k",    "rgb4.j2k",    "rgb8.jp2",       "two.j2k",          "rgba.jp2",
    "argb.jp2",     "offsets.j2k", "banks.j2k",   "subsampled.j2k", "subsampled16.j2k", "tile_parts.j2k",
    "ycc444.jp2",   "ycc420.jp2",  "palette.jp2", "profile.jp2",    "lossy.jp2",
};
