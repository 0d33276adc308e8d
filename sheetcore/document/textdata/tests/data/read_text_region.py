#!/usr/bin/python3
"""Reads one archived text region (a header, then the region by pointer) from the stored layout
alone and prints a summary, one fact a line:
  text <hex of the characters>
  grid <h> <v>            layout <six values>
  chr <length> <nine values>      (flagged values as their defaults)
  par <length> <left right spec specBy just bullet> <tab count> <style name or ->
  link <length> <number>          embed <position> <class> <text of an embedded text region>
  style <name> <family> <size bold ital undr strk scrp uprt left right just>
  page <page width> <push down>
Usage: read_text_region.py FILE
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.d = data
        self.p = 0
        self.next_index = 2
        self.objects = {}
        self.classes = {}
        self.state_read = False
        self.version = 0

    def take(self, n):
        if self.p + n > len(self.d):
            raise EOFError("short")
        b = self.d[self.p:self.p + n]
        self.p += n
        return b

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def count(self):
        first = self.u8()
        n = first >> 6
        v = first & 0x3F
        for b in self.take(n):
            v = (v << 8) | b
        return v

    def string(self):
        n = self.count()
        return self.take(n).split(b"\0")[0].decode("latin-1")

    def bits(self, n):
        b = self.u8()
        return [(b >> k) & 1 for k in range(n)]

    def header(self):
        tag = self.take(6)
        assert tag == b".TSRY ", tag
        self.version = int(self.take(5))
        if self.version >= 30600:
            self.take(4)

    def state(self):
        if not self.state_read:
            self.take(16)
            self.state_read = True

    def class_ref(self):
        c = self.count()
        if c == 0:
            n = self.u32()
            first = None
            for k in range(n):
                name = self.string()
                schema = self.u16()
                self.u32()
                index = self.u32()
                self.classes[index] = (name, schema)
                if k == 0:
                    first = (name, schema)
            return first
        return self.classes[c]

    def ref(self):
        self.state()
        v = self.count()
        if v == 0:
            return None
        if v < self.next_index:
            return self.objects[v]
        assert v == self.next_index, (v, self.next_index)
        self.next_index += 1
        obj = {}
        self.objects[v] = obj
        name, schema = self.class_ref()
        obj.update(self.body(name, schema))
        return obj

    def embedded(self):
        self.state()
        assert self.count() == 1
        name, schema = self.class_ref()
        return self.body(name, schema)

    def old_layout(self):
        return 30600 <= self.version <= 30602

    # ---- bodies
    def body(self, name, schema):
        obj = {"class": name, "schema": schema}
        getattr(self, "read_" + name)(obj, schema)
        return obj

    def read_shpBox(self, o, schema):
        o["box"] = [self.i32() for _ in range(6)]

    def region_common(self, obj):
        # The part every region kind writes first, in the schema of the file's docRegion record.
        s = next((sch for (name, sch) in self.classes.values() if name == "docRegion"), 0)
        self.embedded()  # the box
        self.u32()
        obj["tag"] = self.u32()
        self.u32()  # flags
        if s == 0:
            count = self.u32()
            colour = 0
        else:
            count = self.u16()
            colour = self.bits(1 if s == 1 else 2)[0]
        if colour:
            self.take(3)
        assert count == 0, "attributes are not read here"

    def read_TextRegion(self, o, schema):
        self.region_common(o)
        o["grid"] = (8, 8)
        if (self.old_layout() and schema == 1) or (not self.old_layout() and schema != 0):
            o["grid"] = (self.u32(), self.u32())
        o["layout"] = [self.i32() for _ in range(6)]
        o["chars"] = self.embedded()
        o["chr"] = self.embedded()
        o["par"] = self.embedded()
        o["embed"] = self.embedded()
        o["links"] = self.embedded()
        o["style"] = self.region_style()
        o["page"] = (0, 0)
        if not self.old_layout() and schema >= 2:
            o["page"] = (self.u16() & 0xFF, self.u16() & 0xFF)

    def region_style(self):
        c = self.bits(7)
        p = self.bits(3)
        s = {"fmly": self.u32(), "colr": self.u32(), "name": self.string(), "family": self.string(),
             "rgb": tuple(self.take(3))}
        defaults = [0, -1, -1, -1, -1, -1, 0, 0, 0, 0]
        flags = c + p
        s["values"] = [defaults[k] if flags[k] else self.count() for k in range(10)]
        return s

    def read_CharacterMap(self, o, schema):
        o["text"] = self.take(self.count())

    def map_part(self, o):
        single = self.bits(1)[0]
        self.i32()
        if not single:
            self.i32()
        self.i32()
        if not single:
            self.i32()
        head = self.ref()
        if not single:
            self.ref()
            self.ref()
        runs = []
        e = head
        seen = set()
        while e is not None and id(e) not in seen:
            seen.add(id(e))
            runs.append(e)
            if single:
                break
            e = e["next"]
        o["runs"] = runs

    def read_RangeElem(self, o, schema):
        o["length"] = self.i32()
        o["data"] = self.ref()
        o["prev"] = self.ref()
        o["next"] = self.ref()

    def read_ChrPropMap(self, o, schema):
        if self.bits(1)[0]:
            o["default_length"] = self.i32()
        else:
            self.map_part(o)

    def read_ParPropMap(self, o, schema):
        self.map_part(o)
        if schema == 0 and self.bits(1)[0]:
            self.direct_par({})

    def read_LinkMap(self, o, schema):
        self.map_part(o)

    read_EmbedMap = read_LinkMap
    read_WrapMap = read_LinkMap

    def chr_form(self, o):
        o["owner"] = self.ref()
        f = self.bits(7)
        defaults = [0, -1, -1, -1, -1, -1, 0]
        vals = [defaults[k] if f[k] else self.i32() for k in range(7)]
        o["size"], o["bold"], o["ital"], o["undr"], o["strk"], o["scrp"], o["uprt"] = vals
        o["family"] = self.string()
        o["colour"] = self.string()

    def read_ChrPropData(self, o, schema):
        self.chr_form(o)
        o["further"] = self.i32()

    def old_par(self, o):
        f = self.bits(3)
        left, offset, just = [0 if f[k] else self.i32() for k in range(3)]
        for _ in range(self.i32()):
            self.i32()
        o.update(just=just, right=0, bullet=0, tabs=0, style=None)
        if offset == 0:
            o.update(spec=0, specBy=0, left=left)
        elif offset > 0:
            o.update(spec=1, specBy=offset, left=left)
        else:
            o.update(spec=2, specBy=-offset, left=left + offset)

    def direct_par(self, o):
        f = self.bits(5)
        v = [0 if f[k] else self.i32() for k in range(5)]
        o.update(zip(["left", "right", "spec", "specBy", "just"], v))
        o["tabs"] = self.i32()
        for _ in range(o["tabs"]):
            self.i32()
        o.update(bullet=-1, style=None)

    def read_Serial_ParPropDefault(self, o, schema):
        f = self.bits(6)
        v = [0 if f[k] else self.i32() for k in range(6)]
        o.update(zip(["left", "right", "spec", "specBy", "just", "bullet"], v))
        o["tabs"] = self.i32()
        for _ in range(o["tabs"]):
            self.i32()
        o["style"] = None
        if schema == 1:
            s = self.ref()
            o["style"] = s["name"] if s else None
        elif schema >= 2:
            has, by_ref = self.bits(2)
            if has and by_ref:
                o["style"] = self.ref()["name"]
            elif has:
                o["style"] = self.description()

    def description(self):
        c = self.bits(7)
        p = self.bits(4)
        self.u32()
        self.u32()
        name = self.string()
        self.string()
        self.take(3)
        for k in range(11):
            if not (c + p)[k]:
                self.count()
        self.string()
        return name

    def read_ParPropData(self, o, schema):
        if self.old_layout():
            self.old_par(o)
        elif schema != 0:
            o.update(self.embedded())
        else:
            self.direct_par(o)

    def read_LinkData(self, o, schema):
        o["number"] = self.i32()

    def read_EmbedData(self, o, schema):
        o["position"], o["attached"], _, _, _, _ = [self.i32() for _ in range(6)]
        o["object"] = self.embedded()

    def read_EmbedObj(self, o, schema):
        o["ptr"] = self.ref()

    def read_EmbedObjPtr(self, o, schema):
        o["count"] = self.i32()
        o["region"] = self.ref()

    def read_WrapData(self, o, schema):
        o["v"] = [self.i32() for _ in range(9 if self.old_layout() else 10)]

    def read_EmbeddedTestRegion(self, o, schema):
        # The tests' stand-in for an embedded equation: the region part, then one i32.
        self.region_common(o)
        o["value"] = self.i32()

    def read_TextStyle(self, o, schema):
        self.chr_form(o)
        if self.old_layout():
            self.old_par({})
        elif schema != 0:
            self.embedded()
        else:
            self.direct_par({})
        o["name"] = self.string()
        o["base"] = self.ref()
        o["system"] = self.bits(1)[0]


def summary(region):
    out = ["text " + region["chars"]["text"].hex()]
    out.append("grid %d %d" % region["grid"])
    out.append("layout " + " ".join(map(str, region["layout"])))
    chr_map = region["chr"]
    if "default_length" in chr_map:
        out.append("chr %d 0 0 0 -1 -1 -1 -1 -1 0" % chr_map["default_length"])
    else:
        for e in chr_map["runs"]:
            d = e["data"]
            out.append("chr %d 0 %d 0 %d %d %d %d %d %d" % (e["length"], d["size"], d["bold"], d["ital"], d["undr"],
                                                           d["strk"], d["scrp"], d["uprt"]))
    for e in region["par"]["runs"]:
        d = e["data"]
        out.append("par %d %d %d %d %d %d %d %d %s" % (e["length"], d["left"], d["right"], d["spec"], d["specBy"],
                                                      d["just"], d["bullet"], d["tabs"], d["style"] or "-"))
    for e in region["links"]["runs"]:
        out.append("link %d %d" % (e["length"], e["data"]["number"]))
    for e in region["embed"]["runs"]:
        if e["length"] > 0:
            inner = e["data"]["object"]["ptr"]["region"]
            text = inner["chars"]["text"].hex() if inner and "chars" in inner else "-"
            out.append("embed %d %s %s" % (e["data"]["position"], inner["class"] if inner else "-", text))
    s = region["style"]
    out.append("style %s %s %s" % (s["name"], s["family"] or "-", " ".join(map(str, s["values"]))))
    out.append("page %d %d" % region["page"])
    return "\n".join(out)


def main():
    r = Reader(open(sys.argv[1], "rb").read())
    r.header()
    region = r.ref()
    assert region["class"] == "TextRegion", region["class"]
    assert r.p == len(r.d), "bytes left over: %d" % (len(r.d) - r.p)
    print(summary(region))


if __name__ == "__main__":
    main()
