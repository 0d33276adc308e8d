#!/usr/bin/env python3
"""Fails when a module of the module folder exports what it must keep to itself.

Two rules over the dynamic symbols each lib*.so defines (nm -D --defined-only):
- nothing of the static kernel libraries linked into several modules (PRIVATE) is exported;
- a symbol with one definition per module (code, data, indirect functions) is exported by one
  module only, unless every module is meant to export it (SHARED: the COM and pack entry points).
  Two modules exporting the same function let the loader bind the calls of one to the other's copy.
Usage: scripts/check-exported-symbols.py <module folder>
"""
import re
import subprocess
import sys
from pathlib import Path

# Mangled names of the namespaces of the kernels.
PRIVATE = re.compile(r"^_Z.*?(16matrixlib_detail|12eigen_detail)")
SHARED = {
    "DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer",
    "theXfn", "numFuncs", "theNuXfn", "numNuFuncs", "_init", "_fini",
    "_end", "_edata", "__bss_start",  # set by the linker in every module
    # Records that several packs' tables export under one name, each the same constant (a
    # pack's table reaches its own copy; a copy bound to another module's reads the same).
    "ORIGINLIST", "TOLLIST", "CWDLIST", "identifier_TOL", "string_TOL", "string_IDimsLikePower",
    "string_typed_uv_to_unit", "string_typed_uvcall",
    # The user-function allocation calls: the protocol library serves them, and the interface
    # library that record-protocol user libraries link forwards them under the same names.
    "TessaryAllocate", "TessaryFree",
    # The dimensionless-unit text that xfn's and the plot pack's tables both export.
    "string_IDimless1",
    # Each engine module names its own op codes (engines 9 and 10); each calls its own copy.
    "OpCodeName",
}
# What a sanitizer's run time puts into each module it instruments.
SANITIZER = re.compile(r"^__(ubsan|asan|sanitizer|sancov|lsan)")
# Modules built only for the tests (small stand-ins that repeat the entry points on purpose).
TEST_MODULES = re.compile(r"^lib(packbroker_testpack_\w+|ts_module_testmod|tscomtest)\.so$")
STRONG = set("TDBRi")


def exports(module: Path):
    out = subprocess.run(["nm", "-D", "--defined-only", str(module)],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3:
            yield parts[1], parts[2]


def main() -> int:
    folder = Path(sys.argv[1])
    modules = sorted(m for m in folder.glob("lib*.so") if not TEST_MODULES.match(m.name))
    if not modules:
        print(f"no modules in {folder}")
        return 1
    faults, owners = [], {}
    for module in modules:
        for kind, name in exports(module):
            if PRIVATE.search(name):
                faults.append(f"{module.name} exports the private kernel {name}")
            if kind in STRONG and name not in SHARED and not SANITIZER.match(name):
                owners.setdefault(name, []).append(module.name)
    for name, mods in sorted(owners.items()):
        if len(mods) > 1:
            faults.append(f"{name} is exported by {', '.join(mods)}")
    for fault in faults:
        print(fault)
    print(f"{len(modules)} modules checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
