"""Fails when a library includes a later one, or when portable code reaches the operating system other than through
foundation/.

The codecs, the PDF library and the imaging library (apart from its GDI drawing and metafiles) must build natively, so
neither they nor any header of the tree that they include may name a Windows header, a POSIX one, or
foundation/windows/. Following the includes through the tree catches a foundation/ header that lets the Windows
headers through.

Usage: check_layers.py ROOT LIBRARY...   (the libraries in their order)
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
SOURCES = (".h", ".cpp", ".c", ".inc")
PORTABLE = ("codecs/", "pdf/", "imaging/")
SYSTEM_DRAWING = ("imaging/gdi/", "imaging/formats/metafile/")
SYSTEM_WRAPPERS = ("foundation/windows/",)

# The headers of the Windows SDK and of POSIX that are included without a folder, and the POSIX folders.
SYSTEM_HEADER = re.compile(
    r"""(?ix)^(
        win\w* | windef | minwindef | basetsd | ntstatus | sdkddkver | intsafe | strsafe | tchar | wtypes\w* |
        \w+api | \w+apiset | ole\w* | objbase | objidl\w* | oaidl | ocidl | unknwn | propidl | propkey\w* |
        rpc\w* | midles | commctrl | commdlg | cderr | dlgs | prsht | richedit | shellapi | shl\w* | shobjidl\w* |
        knownfolders | uxtheme | vssym32 | vsstyle | dwmapi | gdiplus\w* | mmsystem | mmreg | msacm | imm |
        wincrypt | bcrypt | ncrypt | dpapi | sspi | security | ntsecapi | sddl | aclapi | accctrl | lm\w* |
        dbghelp | imagehlp | psapi | tlhelp32 | dbt | setupapi | cfgmgr32 | devguid | ws2\w* | mswsock |
        iphlpapi | wininet | winhttp | urlmon | mapi\w* | mshtml | exdisp | htmlhelp | io | direct | conio |
        process | share | dos | excpt | crtdbg | ddk/\w+ | unistd | fcntl | dlfcn | pthread | semaphore | sched |
        poll | termios | pwd | grp | syslog | spawn | dirent | sys/\w+ | netinet/\w+ | arpa/\w+ | net/\w+
    )\.h$"""
)


def library_of(name):
    return name.split("/")[0]


def is_portable(name):
    return name.startswith(PORTABLE) and not name.startswith(SYSTEM_DRAWING)


def is_system(header):
    return bool(SYSTEM_HEADER.match(header)) or header.startswith(SYSTEM_WRAPPERS)


class Tree:
    def __init__(self, root):
        self.root = root
        self.includes = {}
        self.reaches = {}

    def includes_of(self, name):
        if name not in self.includes:
            path = self.root / name
            text = path.read_text(encoding="utf-8") if path.is_file() else ""
            self.includes[name] = INCLUDE.findall(text)
        return self.includes[name]

    def system_chain(self, name):
        """The includes that lead from `name` to the system, or None. Third-party headers lie outside the tree."""
        if name not in self.reaches:
            self.reaches[name] = None  # for a header that includes itself on the way
            for header in self.includes_of(name):
                if is_system(header):
                    self.reaches[name] = [header]
                    break
                if (self.root / header).is_file():
                    chain = self.system_chain(header)
                    if chain:
                        self.reaches[name] = [header, *chain]
                        break
        return self.reaches[name]


def faults_of(tree, name, forbidden):
    for header in tree.includes_of(name):
        if header.startswith("..") or library_of(header) in forbidden:
            yield f"{name}: includes {header}, which is not in an earlier library"
    if is_portable(name):
        chain = tree.system_chain(name)
        if chain:
            yield f"{name}: reaches {' -> '.join(chain)}; reach the system through foundation/system/"


def main(root, *libraries):
    tree = Tree(Path(root))
    faults = []
    for index, library in enumerate(libraries):
        forbidden = {*libraries[index + 1 :], "dll", "stand_ins", "tools", "tests"}
        for source in sorted((tree.root / library).rglob("*")):
            if source.suffix in SOURCES:
                faults += faults_of(tree, source.relative_to(tree.root).as_posix(), forbidden)
    return "\n".join(faults) or None


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
