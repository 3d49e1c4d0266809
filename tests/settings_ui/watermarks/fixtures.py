"""Pictures of 2 : 1, dark on the left and light on the right, in each pixel format and on both sides of the size from
which the preview shrinks them."""

from PIL import Image

for name, size in (("small", (100, 50)), ("large", (1000, 500))):
    picture = Image.new("RGB", size, "white")
    picture.paste("black", (0, 0, size[0] // 2, size[1]))
    for mode in ("1", "P", "L", "LA", "RGB", "RGBA"):
        picture.convert(mode).save(f"{name}_{mode}.png")
Image.new("RGB", (3000, 1), "black").save("thread.png")
