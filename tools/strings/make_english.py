#!/usr/bin/env python3
"""Makes the English strings table, assets/strings/en.json, from what the game shows today.

  tools/strings/make_english.py            # writes assets/strings/en.json
  tools/strings/make_english.py --check    # exit 1 when the committed table differs

Three sources, the three kinds of keys of src/data/Strings.h:
  1. the layouts: every Text and TextMesh of assets/templates whose text has a letter, keyed
     "<template>:<node path below the root>" (a node that places another
     template is that template's); UIMainWeapons' "weaponDes" list too;
  2. the code: every Strings::Text / Strings::Format call of src/ with its key
     and its English text (a literal, or a constant named in src/);
  3. the content tables' shown fields: "Prop.<ID>.Name", "Pet.<ID>.Name",
     "Pet.<ID>.Des", "Letter.<ID>.Title", "Letter.<ID>.Content", "Level.<ID>.Month".
Two sources giving one key two different texts is an error.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
TABLE = ASSETS / "strings" / "en.json"

LETTER = re.compile(r"[A-Za-z]")
LITERAL = r'"(?:[^"\\]|\\.)*"'
CALL = re.compile(r'Strings::(?:Text|Format)\(\s*(' + LITERAL + r')\s*,\s*((?:' + LITERAL + r'\s*)+|[A-Za-z_:]+)')
CONSTANT = re.compile(r'\b([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(' + LITERAL + r')\s*;')
CONTENT = [("Prop", "Prop", ["Name"]), ("Pet", "Pet", ["Name", "Des"]), ("Letter", "Letter", ["Title", "Content"]),
           ("Level", "Level", ["Month"])]


class Table:
    def __init__(self):
        self.texts, self.origin, self.errors = {}, {}, []

    def add(self, key, text, where):
        if key in self.texts and self.texts[key] != text:
            self.errors.append(f"{where}: \"{key}\" is \"{text}\" here but \"{self.texts[key]}\" in {self.origin[key]}")
            return
        self.texts[key], self.origin[key] = text, where


def unquote(literals):
    """The value of one or more adjacent C++ string literals."""
    value = ""
    for literal in re.findall(LITERAL, literals):
        value += json.loads(literal.replace("\\'", "'"))
    return value


def layout_texts(table):
    for file in sorted((ASSETS / "templates").rglob("*.json")):
        path = file.relative_to(ASSETS / "templates").with_suffix("").as_posix()
        shown = f"templates/{path}.json"
        root = json.loads(file.read_text(encoding="utf-8"))

        def walk(node, below):
            if "template" in node:
                return  # built from its own file, keyed there
            for component in node.get("components", []):
                if component.get("type") in ("Text", "TextMesh") and LETTER.search(component.get("text", "")):
                    table.add(f"{path}:{below}", component["text"], shown)
                if component.get("type") == "UIMainWeapons":
                    for i, text in enumerate(component.get("weaponDes", [])):
                        table.add(f"{path}:weaponDes[{i}]", text, shown)
            for child in node.get("children", []):
                name = child.get("name", "GameObject")
                walk(child, f"{below}/{name}" if below else name)

        walk(root, "")


def code_texts(table):
    sources = sorted(p for p in (ROOT / "src").rglob("*") if p.suffix in (".cpp", ".h"))
    constants = {}
    for file in sources:
        for name, literal in CONSTANT.findall(file.read_text(encoding="utf-8")):
            try:
                constants.setdefault(name, unquote(literal))
            except ValueError:
                pass  # an escape JSON does not have: not a text the player reads
    for file in sources:
        text = file.read_text(encoding="utf-8")
        for match in CALL.finditer(text):
            key, english = unquote(match.group(1)), match.group(2)
            where = f"{file.relative_to(ROOT)}:{text.count(chr(10), 0, match.start()) + 1}"
            if english.startswith('"'):
                table.add(key, unquote(english), where)
            elif english.split("::")[-1] in constants:
                table.add(key, constants[english.split("::")[-1]], where)
            else:
                table.errors.append(f"{where}: \"{key}\": the English text {english} is not a constant of src/")


def content_texts(table):
    for name, rows_key, fields in CONTENT:
        file = ASSETS / "data" / f"{name}.json"
        for row in json.loads(file.read_text(encoding="utf-8"))[rows_key]:
            for field in fields:
                table.add(f"{name}.{row['ID']}.{field}", row[field], f"data/{name}.json")


def main():
    table = Table()
    layout_texts(table)
    code_texts(table)
    content_texts(table)
    for error in table.errors:
        print(error, file=sys.stderr)
    if table.errors:
        return 1
    document = {"language": "English", "strings": dict(sorted(table.texts.items()))}
    text = json.dumps(document, ensure_ascii=False, indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        if not TABLE.exists() or TABLE.read_text(encoding="utf-8") != text:
            print(f"{TABLE.relative_to(ROOT)} is not what the layouts, the code and the content give: "
                  "run tools/strings/make_english.py", file=sys.stderr)
            return 1
        return 0
    TABLE.parent.mkdir(exist_ok=True)
    TABLE.write_text(text, encoding="utf-8")
    print(f"{TABLE.relative_to(ROOT)}: {len(table.texts)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
