#!/usr/bin/python3
"""The manual's Markdown (docs/*.md) as HTML pages, and the check of the
links of Markdown files. Links and #anchors are read as GitHub reads them
(CommonMark, its tables, its headings' anchors), so that the pages link the
same on GitHub, in the source tree and as installed.

  manualhtml.py DOCS OUT       DOCS/NAME.md as OUT/NAME.html, with the
                               pictures they show beside them; OUT is made
                               anew, the same bytes from the same pages
  manualhtml.py --check FILE...   every relative link and #anchor of the
                               FILEs (Markdown) leads somewhere: the file
                               exists, and the anchor is a heading of it
"""

import html
import pathlib
import re
import shutil
import sys
import urllib.parse

from markdown_it import MarkdownIt

STYLE = """body { max-width: 52em; margin: 1em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.45; }
pre { background: #f4f4f4; padding: 0.5em; overflow-x: auto; }
code { font-family: monospace; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.4em; text-align: left; vertical-align: top; }
img { max-width: 100%; }"""


def parser():
    return MarkdownIt("commonmark").enable("table")


def slug(text):
    """A heading's anchor as GitHub makes it: lower case, without what is
    neither a letter, a digit, a space, a hyphen nor an underscore, its
    spaces hyphens."""
    return re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")


def headings(tokens):
    """Each heading's inline token with its anchor, a repeated one with -1, -2 ... as GitHub numbers them."""
    seen = {}
    for i, token in enumerate(tokens):
        if token.type == "heading_open":
            inline = tokens[i + 1]
            text = "".join(c.content for c in inline.children if c.type in ("text", "code_inline"))
            anchor = slug(text)
            n = seen.get(anchor, 0)
            seen[anchor] = n + 1
            yield token, anchor if n == 0 else f"{anchor}-{n}"


def links(tokens):
    """Every link and picture: (token, attribute) of its target."""
    for token in tokens:
        for child in token.children or []:
            if child.type == "link_open":
                yield child, "href"
            elif child.type == "image":
                yield child, "src"


def relative(target):
    """The path and anchor of a link within the tree, or None for one that
    leaves it (a URL, mail)."""
    parts = urllib.parse.urlsplit(target)
    if parts.scheme or parts.netloc:
        return None
    return urllib.parse.unquote(parts.path), parts.fragment


def anchors(path):
    return {anchor for _, anchor in headings(parser().parse(path.read_text(encoding="utf-8")))}


def check(files):
    problems = []
    for name in files:
        path = pathlib.Path(name)
        for token, attribute in links(parser().parse(path.read_text(encoding="utf-8"))):
            target = token.attrs[attribute]
            place = relative(target)
            if place is None:
                continue
            file, anchor = place
            to = (path.parent / file) if file else path
            if not to.exists():
                problems.append(f"{name}: {target}: no file {to}")
            elif anchor and (to.suffix != ".md" or anchor not in anchors(to)):
                problems.append(f"{name}: {target}: no heading #{anchor} in {to}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def render(docs, out):
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    pages = sorted(docs.glob("*.md"))
    for page in pages:
        md = parser()
        tokens = md.parse(page.read_text(encoding="utf-8"))
        title = "ds1grid"
        for token, anchor in headings(tokens):
            token.attrSet("id", anchor)
            if token.tag == "h1" and title == "ds1grid":
                title = tokens[tokens.index(token) + 1].content
        for token, attribute in links(tokens):
            place = relative(token.attrs[attribute])
            if place is None:
                continue
            file, anchor = place
            if not file:
                continue
            source = (page.parent / file).resolve()
            if source.suffix == ".md" and source.parent == docs.resolve():
                target = source.stem + ".html"
            elif attribute == "src" and source.is_file():
                # a picture goes beside the pages
                shutil.copyfile(source, out / source.name)
                target = source.name
            else:
                sys.exit(f"{page}: {file}: the manual links only its own pages and pictures")
            token.attrSet(attribute, target + (f"#{anchor}" if anchor else ""))
        body = md.renderer.render(tokens, md.options, {})
        back = "" if page.stem == "index" else '<p><a href="index.html">The ds1grid manual</a></p>\n'
        text = (
            '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title)}</title>\n<style>\n{STYLE}\n</style>\n</head>\n<body>\n"
            f"{back}{body}</body>\n</html>\n"
        )
        (out / (page.stem + ".html")).write_text(text, encoding="utf-8", newline="\n")
    return 0


def main(args):
    if args[:1] == ["--check"] and len(args) > 1:
        return check(args[1:])
    if len(args) == 2:
        return render(pathlib.Path(args[0]), pathlib.Path(args[1]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
