#!/usr/bin/python3
"""An independent reader of binary worksheet files, written from the byte notation of the
format alone (u8 ... f64, count, string, flags, colour, embedded, ref). It reads the header,
deciphers bodies from generation 31005 on, walks the object archive and prints the document
body's fields one per line as name=value, in the order the file holds them, then end=<bytes
left over>.

With --records the file holds, after its header, a sequence of records stored in place; each
is printed as <n>.<field>=value.

Usage: read_worksheet.py [--records] FILE
"""
import struct
import hashlib
import sys

FUTURE = 0x3FFFFFFF


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


class Stream:
    def __init__(self, data):
        self.d = data
        self.p = 0

    def take(self, n):
        if self.p + n > len(self.d):
            raise ValueError("short read at %d" % self.p)
        v = self.d[self.p:self.p + n]
        self.p += n
        return v

    def unpack(self, fmt):
        return struct.unpack("<" + fmt, self.take(struct.calcsize(fmt)))[0]

    def u8(self): return self.unpack("B")
    def i8(self): return self.unpack("b")
    def u16(self): return self.unpack("H")
    def i16(self): return self.unpack("h")
    def u32(self): return self.unpack("I")
    def i32(self): return self.unpack("i")
    def f64(self): return self.unpack("d")

    def count(self):
        first = self.u8()
        v = first & 0x3F
        for _ in range(first >> 6):
            v = (v << 8) | self.u8()
        return v

    def string(self):
        return self.take(self.count())

    def flags(self, k):
        b = self.u8()
        return [(b >> i) & 1 for i in range(k)]

    def colour(self):
        return "%d,%d,%d" % (self.u8(), self.u8(), self.u8())


class Archive(Stream):
    def __init__(self, data, version, first_index=3):
        super().__init__(data)
        self.version = version
        self.classes = {}
        self.next = first_index  # a document is entered as 2 before anything is written
        self.started = False
        self.out = []

    def emit(self, name, value):
        self.out.append("%s=%s" % (name, value))

    def start(self):
        if not self.started:
            self.started = True
            state = [self.u32() for _ in range(4)]
            if state[0] > 12:
                self.take(state[0] - 12)

    def read_class(self):
        while True:
            c = self.count()
            if c == 0:
                n = self.u32()
                first = None
                for _ in range(n):
                    name = self.string().decode("latin-1")
                    schema = self.u16()
                    self.u32()
                    index = self.u32()
                    self.classes[index] = (name, schema)
                    first = first or (name, schema)
                return first
            if c == FUTURE:
                self.take(self.count())
                continue
            return self.classes[c]

    def ref(self):
        self.start()
        v = self.count()
        if v == 0:
            return None
        if v < self.next:
            return ("earlier", v)
        self.next += 1
        return self.body(self.read_class())

    def embedded(self):
        self.start()
        if self.count() != 1:
            raise ValueError("embedded object without its tag")
        return self.body(self.read_class())

    def body(self, cls):
        name, schema = cls
        return (name, BODIES[name](self, schema))


def old_layout(a):
    return 30600 <= a.version <= 30602


def numerical_format(a, schema):
    start = a.p
    f = {"radix": chr(a.u8()), "imaginary": chr(a.u8()), "dimchar": chr(a.u8())}
    for k in ("threshold", "zerotol", "complextol", "precision", "trailing"):
        f[k] = a.u32()
    layout = "70" if old_layout(a) or (a.version == 30800 and schema == 0) else "80"
    if layout == "70":
        f["matrix"] = a.flags(1)[0]
    else:
        f["matrix"] = a.u32()
        f["expand"], f["units"], f["reduce"] = a.flags(3)
        if a.version != 30800:
            if schema > 1:
                f["notation"] = a.u16()
            if schema > 2:
                f["mixed"] = a.i32()
            if schema > 3:
                f["fraction"] = a.i32()
    f["size"] = a.p - start
    return f


def dim_format(a, schema):
    n = a.u32()
    names = [a.string().decode("latin-1") for _ in range(n)]
    return {"names": names, "display": a.i32()}


def font_style(a, schema):
    values = [a.i32() for _ in range(11)]
    name = a.string() if a.flags(1)[0] else None
    face = a.string()
    return {"points": values[2], "name": name, "face": face.decode("latin-1")}


def font_style_list(a, schema):
    return [a.embedded()[1] for _ in range(a.u32())]


def four(a, schema):
    return [a.i32() for _ in range(4)]


def anyval(a, schema):
    flags = a.u32()
    if flags & 3:
        return [a.f64() if flags & bit else None for bit in (1, 2)]
    if flags & 0x40000:
        v = a.i32()
        return [v, a.string() if a.flags(1)[0] else None]
    return None


def builtins(a, schema):
    if schema not in (1, 2):
        return None
    option1 = a.u32()
    entries = []
    for _ in range(6 if schema == 1 else 5):
        a.i32()
        entries.append(a.embedded()[1])
    return {"option1": option1, "entries": entries}


def compute_engine(a, schema):
    return {"builtins": a.embedded()[1], "units": a.embedded()[1]}


def box(a, schema):
    return [a.i32() for _ in range(6)]


def locator(a, schema):
    f = {"text": a.string().decode("latin-1"), "keep": a.u32()}
    f["relative"] = a.string().decode("latin-1") if a.flags(1)[0] else None
    return f


def marked_regions(a, schema):
    f = {"box": a.embedded()[1]}
    n = a.u32()
    f["count"] = n
    f["labels"] = [a.ref()[1]["label"] for _ in range(n)]
    return f


def test_region(a, schema):
    box = [a.i32() for _ in range(6)]
    return {"box": box, "label": a.string().decode("latin-1")}


def regions(a):
    n = a.u32()
    a.emit("regions", n)
    for k in range(n):
        r = a.ref()
        if r is None:
            raise ValueError("null region")
        a.emit("region%d" % k, "%s:%s" % (r[0], r[1]["label"] if isinstance(r[1], dict) else ""))


def references_and_formats(a):
    for name in ("graph_format", "graph_format_polar"):
        a.emit(name, a.ref())
    dims = a.ref()
    a.emit("dims", ",".join(dims[1]["names"]) if dims else None)
    a.emit("dims.count", len(dims[1]["names"]) if dims else 0)
    a.emit("palette", a.ref())
    a.emit("equation_colour", a.colour())
    nf = a.embedded()[1]
    for k in sorted(nf):
        a.emit("numfmt." + k, nf[k])
    a.emit("focus", a.embedded()[1])
    a.emit("object_state", a.embedded()[1])
    a.emit("page_model", a.ref())


def colours_and_fonts(a):
    for name in ("region_background", "local_background", "highlight"):
        a.emit(name, a.colour())
    styles = a.embedded()[1]
    a.emit("font_styles", len(styles))
    a.emit("font_style0", "%s:%d" % (styles[0]["face"], styles[0]["points"]))


def document70(a, schema):
    a.emit("layout", 70)
    a.emit("word", a.u32())
    if schema == 3:
        a.emit("last_tag", a.u32())
    if schema == 4:
        a.emit("grid", "%d,%d" % (a.u32(), a.u32()))
        a.emit("last_tag", a.u32())
    a.emit("bound", a.u32())
    a.emit("flags", a.u16())
    a.emit("navigation", a.flags(3 if schema <= 1 else 2))
    a.emit("permissions", a.flags(3))
    references_and_formats(a)
    engine = a.embedded()[1]
    b = engine["builtins"]
    a.emit("engine.option1", b["option1"])
    a.emit("engine.tol", b["entries"][3][0])
    a.emit("engine.units", engine["units"])
    a.emit("text_state", a.embedded())
    if 1 <= schema <= 4:
        colours_and_fonts(a)
    regions(a)


def document80(a, schema):
    if schema <= 4:
        return document70(a, schema)
    a.emit("layout", 80)
    a.emit("word", a.u32())
    a.emit("grid", "%d,%d" % (a.u32(), a.u32()))
    a.emit("last_tag", a.u32())
    a.emit("bound", a.u32())
    a.emit("flags", a.u16())
    a.emit("delete", a.flags(2))
    a.emit("permissions", a.flags(3 if schema < 12 else 4))
    references_and_formats(a)
    if schema > 11:
        a.emit("ce_version", a.u32())
    if schema > 12:
        a.emit("strict", a.flags(1)[0])
    present = a.flags(7)
    a.emit("builtins", present)
    for has, name, kind in zip(present, ("tol", "ctol", "origin", "colwidth", "precision", "option1", "option2"),
                               ("f64", "f64", "i32", "u32", "u32", "u32", "u32")):
        if has:
            a.emit("builtin." + name, getattr(a, kind)())
    a.emit("text_state", a.embedded())
    colours_and_fonts(a)
    regions(a)
    if schema > 5:
        a.emit("mult_style", a.i32())
        a.emit("equals", [a.u8() for _ in range(5)])
    if schema > 6:
        a.emit("ruler", a.u8())
    if schema > 7:
        n = a.i16()
        a.emit("tabs", [(a.i32(), a.u8()) for _ in range(n)])
    if schema > 8:
        a.emit("ruler_units", a.i32())
    if schema > 9:
        a.emit("derive", a.flags(4))
    if schema > 10:
        a.emit("small_literal", a.u8())
    if schema > 13:
        level = a.flags(1)[0] if schema == 14 else a.u8()
        a.emit("protection", level)
        if level:
            a.emit("password", a.string().hex())
    if schema > 15:
        a.emit("option3", a.u8())


def document(a, schema):
    return document70(a, schema) if old_layout(a) else document80(a, schema)


def chr_form(a):
    a.ref()  # the owner
    f = a.flags(7)
    for k in range(7):
        if not f[k]:
            a.i32()
    a.string()  # family
    a.string()  # colour


def par_values(a, n):
    f = a.flags(n)
    for k in range(n):
        if not f[k]:
            a.i32()
    for _ in range(a.i32()):  # tab stops
        a.i32()


def style_description(a):
    c = a.flags(7)
    p = a.flags(4)
    a.u32()
    a.u32()
    name = a.string()
    a.string()
    a.take(3)
    for k in range(11):
        if not (c + p)[k]:
            a.count()
    a.string()
    return name


def par_prop_default(a, schema):
    par_values(a, 6)
    if schema == 1:
        a.ref()
    elif schema >= 2:
        has, by_reference = a.flags(2)
        if has and by_reference:
            a.ref()
        elif has:
            style_description(a)
    return None


def text_style(a, schema):
    chr_form(a)
    if old_layout(a):
        par_values(a, 3)
    elif schema != 0:
        a.embedded()
    else:
        par_values(a, 5)
    name = a.string().decode("latin-1")
    a.ref()  # the base style
    a.flags(1)
    return name


def text_state(a, schema):
    a.ref()  # the Normal style
    names = []
    for _ in range(a.u32()):
        style = a.ref()
        names.append(style[1] if isinstance(style, tuple) and style[0] == "TextStyle" else None)
    return names


def header_footer(a, schema):
    a.i32()
    a.u32()
    a.ref()  # the document
    has = a.flags(3)
    return [a.string().decode("latin-1") if has[k] else None for k in range(3)]


def header_footer_record(a, schema):
    a.flags(1)
    a.i32()
    texts = [a.string().decode("latin-1") for _ in range(3)]
    if schema >= 1:
        pictures = a.flags(3)
        for k in range(3):
            if pictures[k]:
                raise ValueError("header and footer pictures are not read here")
    if schema >= 2:
        a.flags(1)
    return texts


def page_model(a, schema):
    a.flags(2)
    a.take(16)  # four margins
    parts = [a.embedded(), a.embedded()]
    if schema != 0:  # the oldest form has its paper values in a block in front of the record
        a.u16()
        a.u16()
    if schema >= 2:
        a.u32()
        a.flags(4)
        parts += [a.embedded() for _ in range(4)]
    return len(parts)


BODIES = {
    "docDocument": document,
    "NumericalFormat": numerical_format,
    "dim_format": dim_format,
    "font_style": font_style,
    "font_style_list": font_style_list,
    "shpRect": four,
    "tsDocumentObjectState": four,
    "SerialAnyval": anyval,
    "BuiltIns": builtins,
    "units_class": lambda a, s: a.i32(),
    "ComputeEngine": compute_engine,
    "TextState": text_state,
    "tsPageModel": page_model,
    "tsHeaderFooter": header_footer,
    "CHeaderFooter": header_footer_record,
    "TextStyle": text_style,
    "Serial_ParPropDefault": par_prop_default,
    "TestRegion": test_region,
    "shpBox": box,
    "SerialLocator": locator,
    "MarkedRegions": marked_regions,
    "breakpointState": lambda a, s: {"state": a.u16()},
}


def records(a):
    k = 0
    while a.p < len(a.d):
        name, body = a.embedded()
        if isinstance(body, dict):
            for key in sorted(body):
                a.emit("%d.%s" % (k, key), body[key])
        elif isinstance(body, list) and all(isinstance(v, int) for v in body):
            a.emit("%d.value" % k, body)
        elif isinstance(body, list):
            a.emit("%d.count" % k, len(body))
        else:
            a.emit("%d.value" % k, body)
        a.emit("%d.class" % k, name)
        k += 1


def checksum(a):
    """The checksum record after the body: "TsryChk", a version byte, the count of the body's
    bytes before it (little-endian 32 bits; the header is not summed) and their SHA-256."""
    rest = a.d[a.p:]
    if len(rest) != 44 or rest[:8] != b"TsryChk\x01":
        return
    summed = a.d[:a.p]
    count = int.from_bytes(rest[8:12], "little")
    ok = count == len(summed) and hashlib.sha256(summed).digest() == rest[12:]
    a.emit("checksum", "ok" if ok else "bad")
    a.p += 44


def main():
    args = sys.argv[1:]
    only_records = args[0] == "--records"
    data = open(args[-1], "rb").read()
    tag, digits = data[:6], data[6:11]
    if tag != b".TSRY ":
        print("error=not a worksheet header")
        return 1
    version = int(digits)
    body = data[15:]
    if version >= 31005:
        body = rc4(data[-8:], body[:-8])
    a = Archive(body, version, 2 if only_records else 3)
    a.emit("version", version)
    if only_records:
        records(a)
        checksum(a)
        a.emit("end", len(a.d) - a.p)
        print("\n".join(a.out))
        return 0
    a.start()
    if a.count() != 1:
        print("error=the document is not stored in place")
        return 1
    a.body(a.read_class())
    checksum(a)
    a.emit("end", len(a.d) - a.p)
    print("\n".join(a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
