"""The game's languages and the texts of a level.

The list of language ids is the runtime's own (languageIds() in
runtime/strings.cpp); it is read from there, so the art never ships a
language the game does not know, nor misses one.

A level's texts are a JSON file under tools/art/texts/: {key: {language id:
text}}. Every key has every language, none empty; a text keeps the English
line breaks (a speech bubble stays as high as it was drawn) and the English
numbers (25 arrows stay 25). A no-break space is written \\u00a0 so it shows.
"""

import json
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TEXTS_DIR = os.path.join(ROOT, "tools", "art", "texts")


def _read_languages():
    path = os.path.join(ROOT, "runtime", "strings.cpp")
    with open(path, encoding="utf-8") as f:
        src = f.read()
    m = re.search(r"languageIds\(\)\s*\{.*?\{(.*?)\};", src, re.S)
    assert m, "no language list in " + path
    ids = re.findall(r'"([^"]+)"', m.group(1))
    assert len(ids) == len(set(ids)) and ids[0] == "english", ids
    return tuple(ids)


LANGUAGES = _read_languages()


def problems(texts):
    """What is wrong with a texts table: a missing, unknown or empty language,
    a text that lost the English line breaks or numbers."""
    out = []
    for key, row in texts.items():
        if set(row) != set(LANGUAGES):
            out.append("%s: languages %s" % (key, sorted(set(LANGUAGES) ^ set(row))))
        english = row.get("english", "")
        lines = english.count("\n")
        digits = [c for c in english if c.isdigit()]
        for lang, t in row.items():
            if not isinstance(t, str) or not t.strip():
                out.append("%s/%s: empty" % (key, lang))
                continue
            if t != t.strip() or any(not s.strip() for s in t.split("\n")):
                out.append("%s/%s: stray space or blank line" % (key, lang))
            if t.count("\n") != lines:
                out.append("%s/%s: %d line breaks, English has %d" % (key, lang, t.count("\n"), lines))
            if [c for c in t if c.isdigit()] != digits:
                out.append("%s/%s: numbers differ from the English" % (key, lang))
    return out


def load(name):
    """The texts table tools/art/texts/<name>.json, checked."""
    path = os.path.join(TEXTS_DIR, name + ".json")
    with open(path, encoding="utf-8") as f:
        texts = json.load(f)
    found = problems(texts)
    assert not found, path + ":\n  " + "\n  ".join(found)
    return texts


def dumps(texts):
    """A texts table as its file holds it: keys in their order, each language
    on its own line in the runtime's order."""
    rows = []
    for key, row in texts.items():
        langs = [l for l in LANGUAGES if l in row] + sorted(l for l in row if l not in LANGUAGES)
        inner = ",\n".join("    %s: %s" % (json.dumps(l), json.dumps(row[l], ensure_ascii=False)) for l in langs)
        rows.append("  %s: {\n%s\n  }" % (json.dumps(key), inner))
    return ("{\n" + ",\n".join(rows) + "\n}\n").replace("\u00a0", "\\u00a0")


def write_strings(folder, texts, keys):
    """One strings file per language (the runtime's `{key: text}`) holding the
    given keys; a strings file of any other name in the folder goes."""
    from kit.library import write_json
    names = {lang + ".json" for lang in LANGUAGES}
    if os.path.isdir(folder):
        for f in os.listdir(folder):
            if f.endswith(".json") and f not in names:
                os.remove(os.path.join(folder, f))
    for lang in LANGUAGES:
        write_json(os.path.join(folder, lang + ".json"), {k: texts[k][lang] for k in sorted(keys)})
