"""The Producer text as the running program builds it, with Wine set to two versions of Windows."""

import rig

PROGRAM = "settings_ui_document_tests"
VERSION_KEY = rf"HKCU\Software\Wine\AppDefaults\{PROGRAM}.exe"
TEST_CASE = "the Producer text names the program and the running Windows"


class Producer(rig.TestCase):
    def test_each_windows_is_named(self):
        for version in ("winxp", "win7"):
            with self.subTest(version):
                rig.run("reg", "add", VERSION_KEY, "/v", "Version", "/d", version, "/f")
                try:
                    process = rig.run(PROGRAM, f"--test-case={TEST_CASE}")
                    self.assertRegex(process.stdout, r"test cases: +1 \| +1 passed")
                finally:
                    rig.run("reg", "delete", VERSION_KEY, "/f")


rig.main()
