"""The pages of the help map's topics (topics/PAGE): what F1 on a menu item, a palette button or in
a dialog, and the What's This mode, open. Each page says what its commands or buttons do (their
menu path, key and tip, as the program's own tables give them) and links the section of the
manual that describes them; topics/index.html lists them all.

The rows come from help_page_sources (a program of the build that reads the tables):
    topic    NUMBER  PAGE
    command  NUMBER  CONTEXT  MENU  TEXT  KEY  TIP
    button   NUMBER  BAR  LABEL  TIP
"""
import html
import os
import re

FOLDER = "topics"

# Topics that no command or button of the program stands for: what they are about, and where the
# manual tells more (a section named "page.md#anchor" or "page.md", or words of the manual whose
# first section holding them is meant). A topic whose text begins with "-" is about something this
# program does not have; its page says so and leads to the list of what is missing.
ABOUT = [
    (r"^Insert_-_Object\.html$", "Embedded objects in a worksheet.", ["media.md#embedded-objects"]),
    (r"^Edit_-_Links\.html$", "-Links to other programs' files: a worksheet holds embedded copies instead.", []),
    (r"^File_-_(Save_Copy_As|Update|Close_&_Return)\.html$",
     "-Saving or updating a worksheet edited inside another program's document.", []),
    (r"^View_-_Ruler\.html$", "The ruler above a text region being edited: its tab stops and indents.", ["text.md"]),
    (r"^View_-_Toolbars\.html$", "Showing and hiding the toolbars and palettes.", ["window.md#palettes-and-toolbars"]),
    (r"^Tools_-_Online_-_Discussions\.html$", "-A discussion forum on the web.", []),
    (r"^Tools_-_Optimize_-_Show_Optimization\.html$", "Optimizing an equation symbolically before it is calculated.",
     ["window.md#format-math-and-symbolics"]),
    (r"^Help_-_Whats_This\.html$", "Help on any item: a click on it opens its page.", ["window.md#tools-and-help"]),
    (r"^Help_-_(Tessary_Update|Tessary_Web_Site)\.html$", "-Updates and the maker's web site.", []),
    (r"^TsryLinkweaver\.html$", "-The data-flow application that hosts data-flow scripts.", []),
    (r"leafbound_book|Leafbound_Book", "Annotations in an e-book: notes, highlights, saving and the original copy.",
     ["ebooks.md"]),
    (r"^Toolbar_.*Button\.html$|^Toolbar_formatting\.html$|^Toolbar_subscript_superscript\.html$",
     "The Formatting toolbar: the text style, font and size, and the look of the selected text.",
     ["window.md#palettes-and-toolbars"]),
    (r"_toolbar\.html$", "A math palette and its buttons.", ["window.md#palettes-and-toolbars"]),
    (r"^Keyword_|^Modifying_the_Live_Symbolic_Operator", "A symbolic keyword of the Symbolic palette and its modifiers.",
     ["equations.md#symbolic-evaluation"]),
    (r"(Numerical_integration_method|List_of_numerical_integration_methods)\.html$",
     "The method a definite integral is calculated with, chosen in the integral's context menu.", ["operators.md"]),
    (r"^Changing_the_Display_of_an_Operator\.html$",
     "How an operator is shown (a multiplication as a dot, a cross or a space; a definition as := or =), "
     "chosen in the operator's context menu.", ["operators.md"]),
    (r"^(Polyroots_function_algorithm|Solving__algorithms|Ode_solve)\.html$",
     "The method a solving function uses, chosen in its context menu.", ["window.md#format-math-and-symbolics"]),
    (r"^Advanced_options_dialog_box\.html$", "The options of a solve block's solver.",
     ["window.md#format-math-and-symbolics"]),
    (r"^Generating_reports\.html$", "What the solver left on a solve block.", ["window.md#format-math-and-symbolics"]),
    (r"^Dialog_Excel_component", "The spreadsheet component's inputs and outputs.",
     ["components.md#the-spreadsheet-component"]),
    (r"^Dialog_File_ReadWrite", "The file read and write components' properties.",
     ["components.md#file-read-and-write-components"]),
    (r"^Dialog_MATLAB_component", "The inputs and outputs of a script component: the Octave script component "
     "takes the place of a numeric program's.", ["components.md#odbc-reads-and-octave-scripts"]),
    (r"^Dialog_Q-MINT_component", "The inputs, outputs and graph of a statistics component: the statistics "
     "components over R take the place of another program's.", ["components.md#statistics-components-over-r"]),
    (r"^Paste_Special_Dialog_Box\.html$", "The forms the clipboard's data can take where the cursor is.",
     ["window.md#the-clipboard"]),
    (r"^HeaderFooter_dialog_box\.html$", "The header and footer of the pages.", ["window.md#format-math-and-symbolics"]),
    (r"^Insert_Hyperlink_Dialog_Box\.html$", "A link from a region or text to a worksheet, file or web page.",
     ["window.md#finding-moving-around-inserting"]),
    (r"^Insert_Reference_Dialog_Box\.html$", "A worksheet included by reference.",
     ["window.md#finding-moving-around-inserting"]),
    (r"^Page_Setup_Dialog_Options\.html$", "The paper, margins and page layout.", ["window.md#files-printing-mail"]),
    (r"^Matrix_Dialog_Options\.html$", "The rows and columns of a new matrix, or of the one at the cursor.",
     ["window.md#finding-moving-around-inserting"]),
    (r"^Insert_Function_Dialog_Options\.html$", "The built-in functions by category, with their arguments.",
     ["window.md#tools-and-help"]),
    (r"^Insert_unit_dialog_box\.htm$", "The units of the worksheet's unit system, by what they measure.",
     ["units.md#insert--unit"]),
    (r"^Result_Format_Dialog_Box", "How answers are shown: number format, display options, units, tolerances.",
     ["window.md#format-math-and-symbolics"]),
    (r"^Online_Collaboration\.html$", "An area on the web to share worksheets, set by the program's settings.",
     ["ebooks.md"]),
]

# The manual's section on each top menu, where nothing more special is found.
MENU_SECTIONS = {
    "File": "window.md#files-printing-mail",
    "Edit": "window.md#finding-moving-around-inserting",
    "View": "window.md#finding-moving-around-inserting",
    "Insert": "window.md#finding-moving-around-inserting",
    "Format": "window.md#format-math-and-symbolics",
    "Math": "window.md#format-math-and-symbolics",
    "Symbolics": "window.md#format-math-and-symbolics",
    "Tools": "window.md#tools-and-help",
    "Window": "window.md#keys-of-the-window",
    "Help": "window.md#tools-and-help",
}


def read_sources(path):
    topics, commands, buttons = [], [], []
    for line in open(path, encoding="utf-8"):
        cells = line.rstrip("\n").split("\t")
        if cells[0] == "topic" and len(cells) == 3:
            topics.append((int(cells[1]), cells[2]))
        elif cells[0] == "command" and len(cells) == 7:
            commands.append(dict(id=int(cells[1]), context=int(cells[2]), menu=cells[3], text=cells[4],
                                 key=cells[5], tip=cells[6]))
        elif cells[0] == "button" and len(cells) == 5:
            buttons.append(dict(id=int(cells[1]), bar=cells[2], label=cells[3], tip=cells[4]))
    return topics, commands, buttons


def slug(heading):
    """The anchor of a heading, as the manual's own links write it."""
    text = re.sub(r"`|\*|\[([^\]]*)\]\([^)]*\)", r"\1", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


class Anchors:
    """The anchors of one page's headings: a heading's slug, numbered from its second use."""

    def __init__(self):
        self.seen = {}

    def __call__(self, heading):
        anchor = slug(heading)
        if anchor in self.seen:
            self.seen[anchor] += 1
            return "%s-%d" % (anchor, self.seen[anchor])
        self.seen[anchor] = 0
        return anchor


def sections(manual_pages):
    """(page.html, anchor, heading, text) of every section of the manual, in the pages' order; the
    page's title section has no anchor."""
    out = []
    for name, text in manual_pages:
        text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
        text = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
        parts = re.split(r"^(#{1,6} .*)$", text, flags=re.M)
        if parts[0].strip():
            out.append((name, "", name, parts[0]))
        anchors = Anchors()
        for i in range(1, len(parts), 2):
            heading = parts[i].lstrip("#").strip()
            anchor = anchors(heading)
            top = not parts[i].startswith("##")
            out.append((name, "" if top else anchor, heading, heading + "\n" + parts[i + 1]))
    return out


def normal(text):
    return re.sub(r"\s+", " ", text.replace("...", "").replace("\\|", "|")).lower()


def paragraphs(text):
    """A section's paragraphs and list items."""
    return [p for p in re.split(r"\n\s*\n|\n(?=\s*[-*] )", text) if p.strip()]


def find_section(all_sections, phrases):
    """The first section that the first phrase found leads to: "page.md#anchor" and "page.md" name
    one; ("word", "Menu >") is a whole word, in its case, in a paragraph of the program window's
    page that names the menu; other words are looked for in the program window's page first, then
    in the others."""
    for phrase in phrases:
        if isinstance(phrase, tuple):
            word, near = phrase
            pattern = re.compile(r"(?<!\w)%s(?!\w)" % re.escape(word))
            for page, anchor, heading, text in all_sections:
                if page == "window.html" and any(near in part and pattern.search(part)
                                                 for part in paragraphs(text.replace("...", ""))):
                    return page, anchor, heading
            continue
        named = re.fullmatch(r"([\w-]+)\.md(?:#([\w-]+))?", phrase)
        if named:
            page, anchor = named.group(1) + ".html", named.group(2) or ""
            for p, a, heading, _ in all_sections:
                if p == page and a == anchor:
                    return page, anchor, heading
            raise SystemExit("no section %s of the manual" % phrase)
        wanted = normal(phrase)
        if not wanted.strip():
            continue
        for first in (True, False):
            for page, anchor, heading, text in all_sections:
                if (page == "window.html") == first and wanted in normal(text):
                    return page, anchor, heading
    return None


def command_phrases(command):
    path = command["menu"].split(" > ") if command["menu"] else []
    item = command["text"].rstrip(".").rstrip("?").strip()
    phrases = []
    if path:
        phrases.append(" > ".join(path + [item]))
        if len(path) > 1:
            phrases.append(" > ".join(path[1:] + [item]))
        phrases.append(path[0] + " > " + item)
    if path:
        phrases.append((item, path[0] + " >"))
        if len(path) > 1:
            phrases.append(" > ".join(path))
        phrases.append(MENU_SECTIONS.get(path[0], "window.md"))
    return phrases


def title_of_page(page):
    name = re.sub(r"\.html?$", "", page)
    return name.replace("_-_", " > ").replace("__", " ").replace("_", " ")


def command_name(command):
    item = command["text"].rstrip(".").strip()
    return " > ".join(([command["menu"]] if command["menu"] else []) + [item])


def about_of(page):
    for pattern, what, phrases in ABOUT:
        if re.search(pattern, page):
            return what, phrases
    return None, []


def topic_page(page, ids, commands, buttons, all_sections, operator_pages, make_page):
    mine = [c for c in commands if c["context"] in ids]
    pressed = [b for b in buttons if b["id"] in ids]
    what, phrases = about_of(page)
    # What the program has (a command or button stands for it) is never said to be missing.
    missing = what is not None and what.startswith("-") and not (mine or pressed)
    title = command_name(mine[0]) if mine else title_of_page(page)
    body = ["<h1>%s</h1>" % html.escape(title)]
    if missing:
        body.append("<p>%s This version of Tessary has none.</p>" % html.escape(what[1:]))
    elif what is not None and not (mine or pressed):
        body.append("<p>%s</p>" % html.escape(what))
    if mine:
        rows = []
        for c in mine:
            key = " (%s)" % html.escape(c["key"]) if c["key"] else ""
            tip = ": %s." % html.escape(c["tip"]) if c["tip"] else ""
            rows.append("<li><b>%s</b>%s%s</li>" % (html.escape(command_name(c)), key, tip))
        body.append("<ul>%s</ul>" % "".join(rows))
    if pressed:
        rows = []
        for b in pressed:
            rows.append("<li>The button <b>%s</b> of the %s palette: %s.</li>"
                        % (html.escape(b["label"]), html.escape(b["bar"]), html.escape(b["tip"])))
        body.append("<ul>%s</ul>" % "".join(rows))
    links = []
    operator = operator_pages.get(page.lower())
    if operator:
        links.append('<a href="../operators/%s">%s</a>' % (html.escape(operator), "The operator's page"))
    if missing:
        search = ["limitations.md"]
    elif phrases and not what.startswith("-"):
        search = list(phrases)
    elif operator:
        search = ["operators.md"]
    else:
        search = []
        for c in mine:
            search += command_phrases(c)
        # A palette button that is no operator of the manual's table leads to the palettes.
        search += ["window.md#palettes-and-toolbars"]
    found = find_section(all_sections, search)
    if found:
        name, anchor, heading = found
        href = "../%s%s" % (name, "#" + anchor if anchor else "")
        links.append('<a href="%s">%s</a>' % (html.escape(href), html.escape(heading)))
    body.append("<p>More: %s.</p>" % ", ".join(links))
    body.append('<p><a href="index.html">All commands, buttons and dialogs</a></p>')
    return title, make_page(title, "\n".join(body), "../index.html")


def write_topics(out, sources, manual_pages, operator_pages, make_page, write):
    """Writes every topic page and topics/index.html; the (page, title) rows written."""
    topics, commands, buttons = read_sources(sources)
    all_sections = sections(manual_pages)
    order, ids_of = [], {}
    for number, page in topics:
        if not page:
            continue
        if page not in ids_of:
            order.append(page)
            ids_of[page] = set()
        ids_of[page].add(number)
    written = []
    for page in sorted(order, key=lambda p: min(ids_of[p])):
        title, text = topic_page(page, ids_of[page], commands, buttons, all_sections, operator_pages, make_page)
        write(os.path.join(out, FOLDER, page), text)
        written.append((page, title))
    items = ['<li><a href="%s">%s</a></li>' % (html.escape(p), html.escape(t))
             for p, t in sorted(written, key=lambda r: r[1].lower())]
    write(os.path.join(out, FOLDER, "index.html"),
          make_page("Commands, buttons and dialogs",
                    "<h1>Commands, buttons and dialogs</h1>\n<p>The pages that F1 on a menu item or in a "
                    "dialog, and Help &gt; What's This, open.</p>\n<ul>%s</ul>" % "\n".join(items), "../index.html"))
    return written
