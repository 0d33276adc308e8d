#!/usr/bin/python3
"""Reads a web page as a browser's parser does (html5lib) and reports, one item per line:

  error <code> <name>       parse errors
  tag <name>                every element name, once each, in order of first appearance
  region <kind> <style>     each element with tsd:region, with its style (or tsd:style)
  base64 <hex>              each tsd:base64encoded attribute decoded by Python's base64
  alt <path>                each tsd:alt attribute
  image <src> <w> <h>       each img whose file exists, with the size Pillow reads
  attr <name>=<value>       every attribute whose name begins with "tsd:" or is "href", "name"
  text <text>               the page's text, whitespace collapsed
"""
import base64
import os
import sys

import html5lib


def main() -> None:
    path = sys.argv[1]
    folder = os.path.dirname(os.path.abspath(path))
    parser = html5lib.HTMLParser(strict=False, namespaceHTMLElements=False)
    with open(path, "rb") as f:
        tree = parser.parse(f.read(), transport_encoding="windows-1252")
    for _, code, data in parser.errors:
        print("error", code, (data or {}).get("name", ""))
    seen = []
    texts = []
    for el in tree.iter():
        if not isinstance(el.tag, str):
            continue
        if el.tag not in seen:
            seen.append(el.tag)
        if el.text:
            texts.append(el.text)
        if el.tail:
            texts.append(el.tail)
        kind = el.get("tsd:region")
        if kind is not None:
            print("region", kind, el.get("style") or el.get("tsd:style") or el.get("STYLE") or "-")
        data = el.get("tsd:base64encoded")
        if data is not None:
            print("base64", base64.b64decode("".join(data.split()), validate=True).hex())
        for name, value in el.attrib.items():
            if name.startswith("tsd:") and name != "tsd:base64encoded" or name in ("href", "name"):
                print("attr", name + "=" + value.replace("\n", "\\n"))
        if el.tag == "img":
            src = el.get("src", "")
            image = os.path.join(folder, src)
            if os.path.isfile(image):
                from PIL import Image
                with Image.open(image) as im:
                    im.load()
                    print("image", src, im.size[0], im.size[1])
            else:
                print("image", src, "missing")
    for tag in seen:
        print("tag", tag)
    print("text", " ".join(" ".join(texts).split()))


if __name__ == "__main__":
    main()
