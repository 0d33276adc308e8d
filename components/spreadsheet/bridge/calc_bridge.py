#!/usr/bin/python3
# The spreadsheet bridge: starts a headless spreadsheet program with a private profile, connects
# to it through UNO and serves one request a line on standard input, one reply a line on
# standard output.
#
# Fields are separated by tabs; inside a field "\\", "\t", "\n" and "\r" stand for a backslash,
# a tab, a line feed and a carriage return. Replies: "ok" and its fields, or "err", a kind and a
# text. Cells travel as "n<number>", "s<text>" or "e" (empty).
#
# Usage: calc_bridge.py <profile folder> <pipe name> [program]

import os
import shutil
import subprocess
import sys
import time

OUT = sys.stdout


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def unescape(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def reply(*fields):
    OUT.write("\t".join(escape(str(f)) for f in fields) + "\n")
    OUT.flush()


class BridgeError(Exception):
    def __init__(self, kind, text):
        Exception.__init__(self, text)
        self.kind = kind


try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except Exception as e:  # the UNO module is missing or broken
    reply("err", "nouno", "The UNO module cannot be loaded: %s" % e)
    sys.exit(2)


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def to_url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


# Filters by file extension for saving; other extensions keep the program's own format.
SAVE_FILTERS = {
    ".xls": "MS Excel 97",
    ".xlsx": "Calc MS Excel 2007 XML",
    ".ods": "calc8",
    ".fods": "OpenDocument Spreadsheet Flat XML",
    ".csv": "Text - txt - csv (StarCalc)",
}


class Bridge:
    def __init__(self, profile, pipe, program):
        self.profile = profile
        self.pipe = pipe
        self.program = program
        self.process = None
        self.desktop = None
        self.documents = {}
        self.next_id = 1

    def start(self, timeout):
        found = shutil.which(self.program)
        if found is None:
            raise BridgeError("noprogram", "The spreadsheet program \"%s\" was not found." %
                              self.program)
        args = [found, "--headless", "--invisible", "--norestore", "--nologo",
                "--nodefault", "--nolockcheck",
                "-env:UserInstallation=" + to_url(self.profile),
                "--accept=pipe,name=%s;urp;" % self.pipe]
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + timeout
        while True:
            try:
                ctx = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except NoConnectException:
                if self.process.poll() is not None:
                    raise BridgeError("noprogram", "The spreadsheet program ended at its start.")
                if time.monotonic() > deadline:
                    raise BridgeError("noprogram", "The spreadsheet program did not answer.")
                time.sleep(0.1)
        self.desktop = ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", ctx)

    def add(self, doc):
        if doc is None:
            raise BridgeError("fail", "The workbook cannot be opened.")
        ident = str(self.next_id)
        self.next_id += 1
        self.documents[ident] = doc
        return ident

    def doc(self, ident):
        try:
            return self.documents[ident]
        except KeyError:
            raise BridgeError("fail", "No such workbook.")

    def sheet(self, ident, index):
        sheets = self.doc(ident).getSheets()
        i = int(index)
        if i < 0 or i >= sheets.getCount():
            raise BridgeError("fail", "No such sheet.")
        return sheets.getByIndex(i)

    def block(self, ident, index, c0, r0, c1, r1):
        c0, r0, c1, r1 = int(c0), int(r0), int(c1), int(r1)
        if c0 < 0 or r0 < 0 or c1 < c0 or r1 < r0:
            raise BridgeError("fail", "The block is outside the sheet.")
        return self.sheet(ident, index).getCellRangeByPosition(c0, r0, c1, r1)

    # Requests.

    def do_new(self):
        return [self.add(self.desktop.loadComponentFromURL(
            "private:factory/scalc", "_blank", 0, (prop("Hidden", True),)))]

    def do_open(self, path):
        if not os.path.isfile(path):
            raise BridgeError("fail", "The workbook \"%s\" does not exist." % path)
        return [self.add(self.desktop.loadComponentFromURL(
            to_url(path), "_blank", 0, (prop("Hidden", True), prop("ReadOnly", False))))]

    def do_sheets(self, ident):
        sheets = self.doc(ident).getSheets()
        return [sheets.getByIndex(i).getName() for i in range(sheets.getCount())]

    def do_range(self, ident, index, text):
        try:
            cells = self.sheet(ident, index).getCellRangeByName(text.upper())
        except BridgeError:
            raise
        except Exception:
            raise BridgeError("range", "The range \"%s\" is not valid." % text)
        a = cells.getRangeAddress()
        return [a.StartColumn, a.StartRow, a.EndColumn, a.EndRow]

    def do_get(self, ident, index, c0, r0, c1, r1):
        data = self.block(ident, index, c0, r0, c1, r1).getDataArray()
        rows = len(data)
        columns = len(data[0]) if rows else 0
        out = [rows, columns]
        for row in data:
            for v in row:
                if isinstance(v, str):
                    out.append("s" + v if v != "" else "e")
                else:
                    out.append("n" + repr(float(v)))
        return out

    def do_set(self, ident, index, c0, r0, rows, columns, *cells):
        rows, columns = int(rows), int(columns)
        if rows < 1 or columns < 1 or len(cells) != rows * columns:
            raise BridgeError("fail", "The cells do not fill the block.")
        c0, r0 = int(c0), int(r0)
        block = self.block(ident, index, c0, r0, c0 + columns - 1, r0 + rows - 1)
        data = []
        empty = []
        for r in range(rows):
            line = []
            for c in range(columns):
                cell = cells[r * columns + c]
                if cell.startswith("n"):
                    line.append(float(cell[1:]))
                elif cell.startswith("s"):
                    line.append(cell[1:])
                else:
                    line.append("")
                    empty.append((c, r))
            data.append(tuple(line))
        block.setDataArray(tuple(data))
        for c, r in empty:
            block.getCellByPosition(c, r).setString("")
        return []

    def do_clear(self, ident, index, c0, r0, c1, r1):
        # values, dates, texts and formulas
        self.block(ident, index, c0, r0, c1, r1).clearContents(1 | 2 | 4 | 16)
        return []

    def do_calc(self, ident, index):
        self.sheet(ident, index)
        self.doc(ident).calculateAll()
        return []

    def do_save(self, ident, path):
        ext = os.path.splitext(path)[1].lower()
        args = (prop("FilterName", SAVE_FILTERS[ext]),) if ext in SAVE_FILTERS else ()
        self.doc(ident).storeToURL(to_url(path), args)
        return []

    def do_close(self, ident):
        doc = self.documents.pop(ident, None)
        if doc is not None:
            doc.close(True)
        return []

    def quit(self):
        for doc in list(self.documents.values()):
            try:
                doc.close(True)
            except Exception:
                pass
        self.documents.clear()
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
        if self.process is not None:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def main():
    if len(sys.argv) < 3:
        reply("err", "usage", "usage: calc_bridge.py <profile folder> <pipe name> [program]")
        return 2
    program = sys.argv[3] if len(sys.argv) > 3 else "soffice"
    bridge = Bridge(sys.argv[1], sys.argv[2], program)
    try:
        bridge.start(120)
    except BridgeError as e:
        reply("err", e.kind, str(e))
        bridge.quit()
        return 1
    except Exception as e:
        reply("err", "noprogram", "The spreadsheet program cannot be reached: %s" % e)
        bridge.quit()
        return 1
    reply("ok", "ready")
    for line in sys.stdin:
        fields = [unescape(f) for f in line.rstrip("\n").split("\t")]
        verb = fields[0]
        if verb == "quit":
            break
        handler = getattr(bridge, "do_" + verb, None) if verb.isalpha() else None
        if handler is None:
            reply("err", "fail", "Unknown request \"%s\"." % verb)
            continue
        try:
            reply("ok", *handler(*fields[1:]))
        except BridgeError as e:
            reply("err", e.kind, str(e))
        except TypeError as e:
            reply("err", "fail", "Wrong arguments: %s" % e)
        except Exception as e:
            text = getattr(e, "Message", "") or str(e) or type(e).__name__
            reply("err", "fail", text)
    bridge.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
