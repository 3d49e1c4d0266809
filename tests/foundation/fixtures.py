"""A certificate with its openssl fingerprint, and Python's digests of messages around the block boundaries."""

import hashlib
from pathlib import Path

from rig import tool

tool("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem", "-outform", "der",
     "-out", "certificate.der", "-subj", "/CN=Ada Example/O=Example Ltd")
printed = tool("openssl", "x509", "-inform", "der", "-in", "certificate.der", "-noout", "-fingerprint", "-sha1").stdout
Path("certificate.sha1").write_bytes(bytes.fromhex(printed.decode().split("=")[1].replace(":", "")))

message = bytes(range(200))
Path("prefixes.md5").write_bytes(b"".join(hashlib.md5(message[:length]).digest() for length in range(len(message))))
