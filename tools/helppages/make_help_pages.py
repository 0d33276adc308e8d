#!/usr/bin/env python3
"""Makes the program's help pages: one HTML page per manual page (docs/manual/*.md), one per
built-in function of the catalogue tables (*_EN.xml), one per operator of the manual's operator
table (operators.md: operators/PAGE), one per message of the message table (messages/KEY.html,
with messages.html listing them), one per topic of the help map (topics/PAGE, from the rows of
help_page_sources), and the contents page index.html.

    make_help_pages.py OUTDIR MANUAL_DIR MESSAGE_TABLE [MORE_MESSAGES.def...] [TOPICS.tsv] CATALOGUE.xml...

Tables after the first that end in .def are messages too (the engine's messages written as
words, which keep their own text in the window); a .tsv file holds the help map's topics.
"""
import html
import os
import re
import sys
import xml.etree.ElementTree as ET

from help_topics import Anchors, write_topics

STYLE = ("body{font-family:sans-serif;max-width:46em;margin:1em auto;line-height:1.4}"
         "pre{background:#f4f4f4;padding:.5em}code{background:#f4f4f4}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px 6px}")


def page_name(name):
    """The file name of a function's page: letters and digits kept, every other byte as _xx."""
    return "".join(c if c.isascii() and c.isalnum() else "".join("_%02x" % b for b in c.encode())
                   for c in name) + ".html"


def page(title, body, up="index.html"):
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title><style>%s</style>"
            "</head><body>\n<p><a href=\"%s\">Help contents</a></p>\n%s\n</body></html>\n"
            % (html.escape(title), STYLE, up, body))


def inline(text):
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for p in parts:
        if len(p) >= 2 and p.startswith("`") and p.endswith("`"):
            out.append("<code>%s</code>" % html.escape(p[1:-1]))
            continue
        p = html.escape(p, quote=False)
        p = re.sub(r"\*\*(.+?)\*\*", r"<b>\1</b>", p)
        p = re.sub(r"(?<![\w*])\*(\S.*?)\*(?![\w*])", r"<i>\1</i>", p)

        def link(m):
            target = m.group(2)
            if not re.match(r"[a-z]+:", target):
                target = re.sub(r"\.md(#|$)", r".html\1", target)
                if "../" in target:  # outside the manual: not installed
                    return m.group(1)
            return '<a href="%s">%s</a>' % (html.escape(target), m.group(1))

        p = re.sub(r"!\[([^\]]*)\]\([^)\s]+\)", "", p)  # pictures are not installed with the pages
        out.append(re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)", link, p))
    return "".join(out)


def markdown_to_html(text):
    """The Markdown the manual uses: headings, paragraphs, lists, tables, code blocks."""
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    lines = text.split("\n")
    out, i = [], 0
    anchors = Anchors()
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            out.append("<pre>%s</pre>" % html.escape("\n".join(lines[i + 1:j])))
            i = j + 1
        elif line.startswith("    ") and line.strip():
            block = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                block.append(lines[i][4:])
                i += 1
            out.append("<pre>%s</pre>" % html.escape("\n".join(block).rstrip("\n")))
        elif re.match(r"#{1,6} ", line):
            level = len(line) - len(line.lstrip("#"))
            heading = line[level:].strip()
            out.append('<h%d id="%s">%s</h%d>' % (level, anchors(heading), inline(heading), level))
            i += 1
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                row = lines[i].strip().strip("|")
                cells = [c.strip().replace("\\|", "|") for c in re.split(r"(?<!\\)\|", row)]
                if not all(re.fullmatch(r":?-+:?", c) for c in cells):
                    tag = "th" if not rows else "td"
                    rows.append("<tr>%s</tr>" % "".join("<%s>%s</%s>" % (tag, inline(c), tag) for c in cells))
                i += 1
            out.append("<table>%s</table>" % "".join(rows))
        elif re.match(r"\s*([-*]|\d+\.) ", line):
            ordered = bool(re.match(r"\s*\d+\.", line))
            items = []
            while i < len(lines) and lines[i].strip():
                if re.match(r"\s*([-*]|\d+\.) ", lines[i]):
                    items.append(re.sub(r"^\s*([-*]|\d+\.) ", "", lines[i]))
                else:
                    items[-1] += " " + lines[i].strip()
                i += 1
            tag = "ol" if ordered else "ul"
            out.append("<%s>%s</%s>" % (tag, "".join("<li>%s</li>" % inline(t) for t in items), tag))
        elif not line.strip():
            i += 1
        else:
            para = []
            while i < len(lines) and lines[i].strip() and not re.match(r"(#{1,6} |\||```|\s*([-*]|\d+\.) )", lines[i]):
                para.append(lines[i].strip())
                i += 1
            out.append("<p>%s</p>" % inline(" ".join(para)))
    return "\n".join(out)


def first_heading(text, fallback):
    m = re.search(r"^# (.+)$", text, flags=re.M)
    return m.group(1).strip() if m else fallback


def read_functions(files):
    """Name -> fields, over the catalogue tables in order (a later row replaces an earlier)."""
    functions = {}
    for path in files:
        for row in ET.parse(path).getroot():
            if row.tag != "FUNCTION":
                continue
            fields = {}
            for field in row:
                fields.setdefault(field.tag, []).append((field.text or "").strip())
            name = fields.get("NAME", [""])[0]
            if name and "HIDDEN" not in fields:
                functions[name] = fields
    return functions


def function_title(name, fields):
    """What a row is listed as: its dialog name when it has one (an operator's row, typed with
    keys, says so there), else the name and its arguments."""
    one = lambda key: fields.get(key, [""])[0]
    return one("DLGNAME") or "%s(%s)" % (name, one("PARAMS"))


def function_page(name, fields):
    one = lambda key: fields.get(key, [""])[0]
    body = ["<h1>%s</h1>" % html.escape(function_title(name, fields))]
    body.append("<p>%s</p>" % html.escape(one("DESCRIPTION")))
    # A row whose help is another page (an operator's) links it.
    if one("HELP_TOPIC"):
        body.append('<p>See <a href="../%s">its own page</a>.</p>' % html.escape(one("HELP_TOPIC")))
    cats = fields.get("CATEGORY", [])
    if cats:
        body.append("<p>Category: %s</p>" % html.escape(", ".join(cats)))
    if one("EXAMPLE"):
        body.append("<h2>Example</h2><p>The request</p><pre>%s</pre><p>answers</p><pre>%s</pre>"
                    % (html.escape(one("EXAMPLE")), html.escape(one("ANSWER"))))
    body.append('<p><a href="index.html">All functions</a></p>')
    return page(function_title(name, fields), "\n".join(body), "../index.html")


def read_operators(text):
    """The operator table's rows (name, keys, page, what it does): rows whose page cell is a file name."""
    rows = []
    for line in text.split("\n"):
        cells = [c.strip().replace("\\|", "|") for c in re.split(r"(?<!\\)\|", line.strip().strip("|"))]
        if len(cells) == 4 and re.fullmatch(r"`[\w()-]+\.html?`", cells[2]):
            rows.append((cells[0], cells[1], cells[2].strip("`"), cells[3]))
    return rows


def operator_page(name, keys, what):
    body = ["<h1>%s</h1>" % html.escape(name), "<p>%s</p>" % inline(what[:1].upper() + what[1:] + ".")]
    if keys:
        body.append("<p>Typed with: %s</p>" % inline(keys))
    # The manual's links are relative to the manual's folder, one above this page.
    body = [re.sub(r'href="(?![a-z]+:)', 'href="../', b) for b in body]
    body.append('<p><a href="../operators.html">All operators</a></p>')
    return page(name, "\n".join(body), "../index.html")


def message_page(key, text):
    body = ["<h1>%s</h1>" % html.escape(text),
            "<p>Message key: <code>%s</code> (what <code>tsrycalc --error-keys</code> prints).</p>" % html.escape(key),
            "<p>In a worksheet the message shows at the equation that failed, on the part the calculation "
            "blames. Math &gt; Trace Error steps back through the equations behind it; F1 in that equation "
            "opens this page.</p>",
            '<p><a href="../messages.html">All messages</a></p>']
    return page(text, "\n".join(body), "../index.html")


def read_messages(path):
    rows = re.findall(r'^X\("((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\)', open(path, encoding="utf-8").read(), re.M)
    unescape = lambda t: re.sub(r"\\(.)", r"\1", t)
    return [(k, unescape(t)) for k, t in rows if t.endswith(".") and " " in t]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out, manual = argv[1], argv[2]
    message_tables = [argv[3]] + [a for a in argv[4:] if a.endswith(".def")]
    help_topics = [a for a in argv[4:] if a.endswith(".tsv")]
    tables = [a for a in argv[4:] if not a.endswith((".def", ".tsv"))]
    topics, manual_pages, operator_pages = [], [], {}
    # The pages in the order the manual's own contents (README.md) lists them, then the rest.
    readme = os.path.join(manual, "README.md")
    listed = re.findall(r"\]\(([\w-]+\.md)\)", open(readme, encoding="utf-8").read()) if os.path.isfile(readme) else []
    pages = sorted(os.listdir(manual), key=lambda md: (listed.index(md) if md in listed else len(listed), md))
    for md in pages:
        if not md.endswith(".md") or md == "README.md":
            continue
        text = open(os.path.join(manual, md), encoding="utf-8").read()
        name = md[:-3] + ".html"
        title = first_heading(text, md[:-3])
        body = markdown_to_html(text)
        manual_pages.append((name, text))
        if md == "operators.md":
            for op, keys, target, what in read_operators(text):
                write(os.path.join(out, "operators", target), operator_page(op, keys, what))
                operator_pages[target.lower()] = target
            body = re.sub(r"<td><code>([\w()-]+\.html?)</code></td>", r'<td><a href="operators/\1">help</a></td>', body)
        write(os.path.join(out, name), page(title, body))
        topics.append((name, title))

    functions = read_functions(tables)
    rows = []
    for name in sorted(functions, key=lambda n: function_title(n, functions[n]).lower()):
        fields = functions[name]
        write(os.path.join(out, "functions", page_name(name)), function_page(name, fields))
        rows.append('<li><a href="%s">%s</a>: %s</li>' % (
            page_name(name), html.escape(function_title(name, fields)),
            html.escape(fields.get("DESCRIPTION", [""])[0])))
    write(os.path.join(out, "functions", "index.html"),
          page("Built-in functions", "<h1>Built-in functions</h1>\n<ul>%s</ul>" % "\n".join(rows), "../index.html"))

    items = []
    for k, t in sorted(m for table in message_tables for m in read_messages(table)):
        write(os.path.join(out, "messages", page_name(k)), message_page(k, t))
        items.append('<li><a href="messages/%s"><b>%s</b></a>: %s</li>' % (page_name(k), html.escape(k), html.escape(t)))
    write(os.path.join(out, "messages.html"),
          page("Messages", "<h1>Messages</h1>\n<p>What the program's messages say; the key in bold is "
               "what <code>tsrycalc --error-keys</code> prints.</p>\n<ul>%s</ul>" % "\n".join(items)))

    for sources in help_topics:
        write_topics(out, sources, manual_pages, operator_pages, page, write)

    contents = ["<h1>Tessary help</h1>", "<ul>"]
    contents += ['<li><a href="%s">%s</a></li>' % (n, html.escape(t)) for n, t in topics]
    contents += ['<li><a href="functions/index.html">Built-in functions</a></li>',
                 '<li><a href="messages.html">Messages</a></li>']
    if help_topics:
        contents.append('<li><a href="topics/index.html">Commands, buttons and dialogs</a></li>')
    contents.append("</ul>")
    write(os.path.join(out, "index.html"), page("Tessary help", "\n".join(contents)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
