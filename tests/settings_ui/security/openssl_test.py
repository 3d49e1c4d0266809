"""Holds a self-signed digital ID against OpenSSL."""

import os
import re
from datetime import datetime

import rig


class SelfSignedId(rig.TestCase):
    def x509(self, *options):
        return rig.tool("openssl", "x509", "-in", self.folder / "id.pem", "-noout", *options).stdout.decode()

    def test_certificate(self):
        rig.run("settings_ui_security_tests", "--no-skip", "--test-case=write an ID*",
                env={**os.environ, "QUILLET_OUTPUT": str(self.folder)})
        pem = self.folder / "id.pem"
        rig.tool("openssl", "x509", "-inform", "der", "-in", self.folder / "id.der", "-out", pem)
        rig.tool("openssl", "verify", "-check_ss_sig", "-auth_level", "0", "-CAfile", pem, pem)

        subject = self.x509("-subject", "-nameopt", "utf8,show_type,sep_comma_plus").strip().removeprefix("subject=")
        self.assertCountEqual(subject.split("+"), [
            "CN=BMPSTRING:Zoë Ł", "OU=BMPSTRING:R&D", "O=PRINTABLESTRING:Firm (1), Ltd.",
            "emailAddress=IA5STRING:zoe_l@example.org", "C=PRINTABLESTRING:DE"])
        self.assertRegex(self.x509("-serial"), "^serial=[0-7][0-9A-F]{15}$")

        text = self.x509("-text")
        for expected in ["Version: 3", "sha1WithRSAEncryption", "(2048 bit)", " Digital Signature, Data Encipherment\n"]:
            self.assertIn(expected, text)

        start, end = (datetime.strptime(date, "%b %d %H:%M:%S %Y") for date in re.findall("=(.*) GMT", self.x509("-dates")))
        self.assertEqual((end.year, end.month, end.time()), (start.year + 5, start.month, start.time()))
        self.assertIn((self.folder / "id.sha1").read_bytes().hex(":").upper(), self.x509("-fingerprint", "-sha1"))


rig.main()
