/* Takes the place of libjpeg's Huffman decoder in the build, to add one function that needs its private state. */
#include "jdhuff.c"

/* Lets the next MCU start at a byte boundary with the DC predictions at 0: a restart without a marker. */
GLOBAL(void)
jpeg_resync_entropy_decoder(j_decompress_ptr cinfo)
{
    if (cinfo->entropy->decode_mcu != decode_mcu)
        return;

    /* The whole bytes in the bit buffer were read ahead, and belong to what follows. */
    huff_entropy_ptr entropy = (huff_entropy_ptr)cinfo->entropy;
    entropy->bitstate.bits_left -= entropy->bitstate.bits_left % 8;
    memset(&entropy->saved, 0, sizeof entropy->saved);
}
