"""PFX files with the password "secret", and pictures for the signature."""

from PIL import Image

from rig import tool

NEW_KEY = ["-newkey", "rsa:2048", "-nodes"]
tool("openssl", "req", "-x509", *NEW_KEY, "-keyout", "ca.key", "-out", "ca.pem", "-subj", "/CN=Test Authority")
tool("openssl", "req", "-x509", *NEW_KEY, "-keyout", "ann.key", "-out", "ann.pem", "-CA", "ca.pem", "-CAkey", "ca.key",
     "-subj", "/C=DE/O=Firm/CN=Ann Lee/emailAddress=ann@example.org")

EXPORT = ["openssl", "pkcs12", "-export", "-in", "ann.pem", "-inkey", "ann.key", "-passout", "pass:secret",
          "-keypbe", "PBE-SHA1-3DES", "-certpbe", "PBE-SHA1-3DES", "-macalg", "sha1"]
tool(*EXPORT, "-out", "alone.pfx")
tool(*EXPORT, "-out", "chain.pfx", "-certfile", "ca.pem")

Image.new("RGB", (900, 600), "red").convert("P").save("large.png")
Image.new("RGB", (4000, 1), "red").save("thin.png")
