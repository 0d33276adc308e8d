#!/usr/bin/python3
"""A small VRML 1.0 reader, independent of the writer: checks the header, the node and field
syntax of the nodes a plot world uses and the vertex numbers of the index lists, and prints a
summary, one item a line: node counts, point and normal counts, the index lists, the lights,
rotations and cameras."""
import re
import sys

FIELDS = {
    "Separator": {},
    "ShapeHints": {"vertexOrdering": "enum", "shapeType": "enum", "faceType": "enum", "creaseAngle": 1},
    "DirectionalLight": {"on": "bool", "intensity": 1, "color": 3, "direction": 3},
    "PerspectiveCamera": {"position": 3, "orientation": 4, "focalDistance": 1, "heightAngle": 1},
    "Rotation": {"rotation": 4},
    "Material": {"ambientColor": "m3", "diffuseColor": "m3", "specularColor": "m3", "emissiveColor": "m3",
                 "shininess": "m1", "transparency": "m1"},
    "Coordinate3": {"point": "m3"},
    "Normal": {"vector": "m3"},
    "NormalBinding": {"value": "enum"},
    "MaterialBinding": {"value": "enum"},
    "IndexedLineSet": {"coordIndex": "mi"},
    "IndexedFaceSet": {"coordIndex": "mi"},
}
GROUPS = {"Separator"}


class Bad(Exception):
    pass


def tokens(text):
    text = re.sub(r"#[^\n]*", " ", text)
    return re.findall(r"[{}\[\]]|[^\s,{}\[\]]+", text)


class Reader:
    def __init__(self, toks):
        self.t = toks
        self.k = 0
        self.summary = {"nodes": {}, "points": [], "normals": [], "lines": [], "faces": [], "lights": [],
                        "rotations": [], "cameras": []}

    def next(self):
        if self.k >= len(self.t):
            raise Bad("unexpected end")
        self.k += 1
        return self.t[self.k - 1]

    def peek(self):
        return self.t[self.k] if self.k < len(self.t) else None

    def number(self, integer=False):
        s = self.next()
        try:
            return int(s) if integer else float(s)
        except ValueError:
            raise Bad("not a number: %r" % s)

    def values(self, kind):
        if kind == "enum":
            s = self.next()
            if not re.fullmatch(r"[A-Z_]+", s):
                raise Bad("bad enum %r" % s)
            return s
        if kind == "bool":
            s = self.next()
            if s not in ("TRUE", "FALSE"):
                raise Bad("bad bool %r" % s)
            return s == "TRUE"
        if isinstance(kind, int):
            return [self.number() for _ in range(kind)]
        width = 1 if kind in ("m1", "mi") else 3
        integer = kind == "mi"
        out = []
        if self.peek() == "[":
            self.next()
            while self.peek() != "]":
                out.append([self.number(integer) for _ in range(width)])
            self.next()
        else:
            out.append([self.number(integer) for _ in range(width)])
        return out

    def node(self):
        name = self.next()
        if name not in FIELDS:
            raise Bad("unknown node %r" % name)
        if self.next() != "{":
            raise Bad("%s without {" % name)
        self.summary["nodes"][name] = self.summary["nodes"].get(name, 0) + 1
        fields = {}
        while self.peek() != "}":
            word = self.peek()
            if word in FIELDS:
                if name not in GROUPS:
                    raise Bad("%s inside %s" % (word, name))
                self.node()
                continue
            self.next()
            if word not in FIELDS[name]:
                raise Bad("unknown field %s.%s" % (name, word))
            fields[word] = self.values(FIELDS[name][word])
        self.next()
        if name == "Coordinate3":
            self.summary["points"].extend(fields.get("point", []))
        elif name == "Normal":
            self.summary["normals"].extend(fields.get("vector", []))
        elif name in ("IndexedLineSet", "IndexedFaceSet"):
            runs, run = [], []
            for (i,) in fields.get("coordIndex", []):
                if i == -1:
                    runs.append(run)
                    run = []
                else:
                    if i < 0 or i >= len(self.summary["points"]):
                        raise Bad("vertex number %d out of range" % i)
                    run.append(i)
            if run:
                runs.append(run)
            self.summary["lines" if name == "IndexedLineSet" else "faces"].extend(runs)
        elif name == "DirectionalLight":
            self.summary["lights"].append(fields)
        elif name == "Rotation":
            self.summary["rotations"].append(fields["rotation"])
        elif name == "PerspectiveCamera":
            self.summary["cameras"].append(fields)


def main():
    text = open(sys.argv[1], encoding="ascii").read()
    if not text.startswith("#VRML V1.0 ascii\n"):
        raise Bad("missing header")
    r = Reader(tokens(text))
    r.node()
    if r.peek() is not None:
        raise Bad("text after the top node: %r" % r.peek())
    s = r.summary
    for name, count in sorted(s["nodes"].items()):
        print("node", name, count)
    print("points", len(s["points"]))
    print("normals", len(s["normals"]))
    for run in s["lines"]:
        print("line", *run)
    for run in s["faces"]:
        print("face", *run)
    for light in s["lights"]:
        print("light", int(light.get("on", True)), *("%g" % v for v in light.get("direction", [])))
    for rot in s["rotations"]:
        print("rotation", *("%g" % v for v in rot))
    for cam in s["cameras"]:
        print("camera", "%g" % cam.get("focalDistance", [0])[0], "%g" % cam.get("heightAngle", [0])[0])


if __name__ == "__main__":
    try:
        main()
    except Bad as e:
        print("error: %s" % e)
        sys.exit(1)
