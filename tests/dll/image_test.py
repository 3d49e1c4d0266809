"""The built DLL as objdump sees it: its flags, its exports and what it asks of the system."""

import re

import rig

WINDOWS_2000_LIBRARIES = {
    "advapi32", "comctl32", "comdlg32", "crypt32", "cryptui", "gdi32", "kernel32", "msimg32", "msvcrt", "ole32",
    "oleaut32", "psapi", "rpcrt4", "shell32", "shlwapi", "user32", "version", "wininet", "winspool",
}

# Functions of those libraries that came later, and that the headers or the runtime would let slip in.
LATER_FUNCTIONS = re.compile(
    r".*(SRWLock|ConditionVariable|Vectored|ActCtx|Threadpool|WindowSubclass|Wow64|TaskDialog|KnownFolder).*|.*_s"
    r"|K32.*|InitOnce.*|Fls.*|Reg(GetValue|DeleteTree|DeleteKeyEx|SetKeyValue|CopyTree)[AW]?|GetModuleHandleEx[AW]"
    r"|GetTickCount64|GetProcessId|GetThreadId|GetNativeSystemInfo|GetProcessHandleCount|DefSubclassProc|PrintWindow"
    r"|InitializeCriticalSectionEx|CancelIoEx|QueryFullProcessImageName[AW]|GetProductInfo|SetDllDirectory[AW]"
    r"|CompareStringOrdinal|GetFileInformationByHandleEx|Crypt(Un)?[Pp]rotectMemory|Crypt(BinaryToString|StringToBinary)[AW]"
    r"|CreateWellKnownSid|SHParseDisplayName|(En|De)codePointer|_aligned_.*|_(str|wcs)tou?i64|(str|wcs)nlen|_v?scwprintf"
)


class ImageTest(rig.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = rig.tool("x86_64-w64-mingw32-objdump", "-p", rig.BUILD / "quillet_ui.dll").stdout.decode()

    def test_is_marked_for_nx_and_aslr(self):
        self.assertIn("NX_COMPAT", self.headers)
        self.assertIn("DYNAMIC_BASE", self.headers)

    def test_exports_exactly_the_listed_names(self):
        listed = (rig.ROOT / "dll" / "exports.def").read_text().split("EXPORTS")[1]
        exported = re.findall(r"^\t\[ *\d+\] (\S+)$", self.headers, re.MULTILINE)
        self.assertEqual(sorted(exported), sorted(re.findall(r"^\s*(\w+)", listed, re.MULTILINE)))

    def test_imports_nothing_newer_than_windows_2000(self):
        libraries = {name.lower() for name in re.findall(r"DLL Name: (\w+)", self.headers)}
        self.assertLessEqual(libraries, WINDOWS_2000_LIBRARIES)
        functions = re.findall(r"^\t[0-9a-f]+\t +\d+  (\S+)$", self.headers, re.MULTILINE)
        self.assertIn("HeapAlloc", functions)
        if rig.ARCH == "win32":
            self.assertEqual([name for name in functions if LATER_FUNCTIONS.fullmatch(name)], [])


rig.main()
