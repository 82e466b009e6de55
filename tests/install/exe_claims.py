#!/usr/bin/env python3
"""What the built Windows programs claim and what they need, read from the files alone.

  exe_claims.py OBJDUMP OBJCOPY PROGRAM.exe MANIFEST [PROGRAM.exe MANIFEST ...]

Each program must import only DLLs that every Windows it claims has (no MinGW runtime
DLL: the runtime is linked in), no function newer than the oldest Windows its manifest
claims, be marked for NX and ASLR with the relocations ASLR needs, and carry MANIFEST
(the file the build configured) as its manifest. Says what it found; exits 1 on a fault.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Windows versions as (major, minor); the manifest's supportedOS ids.
VISTA, SEVEN, EIGHT, EIGHT_ONE, TEN = (6, 0), (6, 1), (6, 2), (6, 3), (10, 0)
NAMES = {VISTA: "Vista", SEVEN: "7", EIGHT: "8", EIGHT_ONE: "8.1", TEN: "10"}
SUPPORTED_OS = {
    "e2011457-1546-43c5-a5fe-008deee3d3f0": VISTA,
    "35138b9a-5d96-4fbd-8e2d-a2440225f93a": SEVEN,
    "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38": EIGHT,
    "1f676c76-80e1-4239-95bb-83d0f6d0da78": EIGHT_ONE,
    "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a": TEN,
}

# DLLs of the system, with the first Windows that has them. Anything else (libstdc++-6,
# libgcc_s_seh-1, libwinpthread-1, a C runtime that is not the system's) is not there.
SYSTEM_DLLS = {
    **{name: VISTA for name in (
        "advapi32", "comctl32", "comdlg32", "gdi32", "imm32", "kernel32", "msvcrt", "ole32",
        "oleaut32", "shell32", "shlwapi", "user32", "uxtheme", "version", "windowscodecs",
        "winmm", "ws2_32", "bcrypt", "dwmapi", "secur32", "crypt32", "userenv")},
    "shcore": EIGHT_ONE,
}

# Functions of those DLLs that came later than the DLL, as far as these programs could
# meet them (the per-monitor DPI calls are looked up at run time for that reason).
LATER_FUNCTIONS = {
    **{name: EIGHT for name in (
        "GetSystemTimePreciseAsFileTime", "CreateFile2", "CopyFile2", "GetCurrentThreadStackLimits",
        "GetProcessMitigationPolicy", "SetProcessMitigationPolicy", "WaitOnAddress", "WakeByAddressAll",
        "WakeByAddressSingle", "GetOverlappedResultEx", "SetThreadInformation", "GetThreadInformation",
        "PrefetchVirtualMemory", "GetFirmwareType", "EnableMouseInPointer", "GetPointerInfo",
        "GetPointerType", "GetPointerFrameInfo")},
    **{name: EIGHT_ONE for name in ("GetDpiForMonitor", "SetProcessDpiAwareness", "GetProcessDpiAwareness")},
    **{name: TEN for name in (
        "GetDpiForWindow", "GetDpiForSystem", "AdjustWindowRectExForDpi", "GetSystemMetricsForDpi",
        "SystemParametersInfoForDpi", "SetThreadDpiAwarenessContext", "GetThreadDpiAwarenessContext",
        "SetProcessDpiAwarenessContext", "EnableNonClientDpiScaling", "GetWindowDpiAwarenessContext",
        "AreDpiAwarenessContextsEqual", "GetAwarenessFromDpiAwarenessContext",
        "SetDialogDpiChangeBehavior", "SetDialogControlDpiChangeBehavior", "SetThreadDescription",
        "GetThreadDescription", "VirtualAlloc2", "MapViewOfFile3")},
}

DYNAMIC_BASE, NX_COMPAT = 0x0040, 0x0100


def since(version):
    return "Windows " + NAMES.get(version, ".".join(map(str, version)))


def imports(objdump, exe):
    """{dll (lower case, no .dll): [function names]} from objdump's import tables."""
    out = subprocess.run([objdump, "-p", str(exe)], check=True, capture_output=True, text=True).stdout
    tables, dll = {}, None
    for line in out.splitlines():
        m = re.match(r"\s*DLL Name: (\S+)", line)
        if m:
            dll = m.group(1).lower().removesuffix(".dll")
            tables.setdefault(dll, [])
            continue
        m = re.match(r"\s+[0-9a-f]+\s+[0-9a-f]+\s+<?(\w+)>?\s*$", line)
        if dll is not None and m:
            tables[dll].append(m.group(1))
        elif line.strip() == "" and dll is not None and tables[dll]:
            dll = None
    characteristics = int(re.search(r"DllCharacteristics\s+([0-9a-f]+)", out).group(1), 16)
    relocations = re.search(r"Entry 5 ([0-9a-f]+) ([0-9a-f]+) Base Relocation", out)
    return tables, characteristics, relocations is not None and int(relocations.group(2), 16) > 0


def embedded_manifest(objcopy, exe):
    with tempfile.TemporaryDirectory() as tmp:
        rsrc = Path(tmp) / "rsrc"
        subprocess.run([objcopy, "-O", "binary", "--only-section=.rsrc", str(exe), str(rsrc)], check=True)
        data = rsrc.read_bytes()
    m = re.search(rb"<\?xml.*?</assembly>", data, re.S)
    return m.group(0).decode("utf-8") if m else None


def examine(objdump, objcopy, exe, manifest_file):
    faults = []
    manifest = embedded_manifest(objcopy, exe)
    wanted = Path(manifest_file).read_text(encoding="utf-8").strip()
    if manifest is None:
        faults.append("no manifest")
        claimed = []
    else:
        if " ".join(manifest.split()) != " ".join(wanted.split()):
            faults.append(f"its manifest is not {manifest_file}")
        claimed = [SUPPORTED_OS[g.lower()] for g in re.findall(r'supportedOS Id="\{([0-9a-fA-F-]+)\}"', manifest)]
    if not claimed:
        faults.append("its manifest claims no Windows version")
    oldest = min(claimed, default=TEN)
    tables, characteristics, relocations = imports(objdump, exe)
    for dll, functions in sorted(tables.items()):
        if dll not in SYSTEM_DLLS:
            faults.append(f"imports {dll}.dll, which is no system DLL (the static runtime lost?)")
        elif SYSTEM_DLLS[dll] > oldest:
            faults.append(f"imports {dll}.dll, only in {since(SYSTEM_DLLS[dll])}, but claims {since(oldest)}")
        for f in functions:
            if LATER_FUNCTIONS.get(f, VISTA) > oldest:
                faults.append(f"imports {dll}!{f}, only in {since(LATER_FUNCTIONS[f])}, but claims {since(oldest)}")
    if not characteristics & NX_COMPAT:
        faults.append("not marked NX compatible")
    if not characteristics & DYNAMIC_BASE:
        faults.append("not marked for ASLR (dynamic base)")
    if not relocations:
        faults.append("has no relocations, so ASLR cannot move it")
    print(f"{exe.name}: claims {', '.join(since(v) for v in sorted(set(claimed)))}; imports "
          f"{', '.join(sorted(tables))}; DllCharacteristics {characteristics:#06x}")
    for fault in faults:
        print(f"{exe.name}: {fault}")
    return not faults


def main(argv):
    if len(argv) < 5 or len(argv) % 2 == 0:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    objdump, objcopy, pairs = argv[1], argv[2], argv[3:]
    ok = True
    for exe, manifest in zip(pairs[0::2], pairs[1::2]):
        ok = examine(objdump, objcopy, Path(exe), manifest) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
