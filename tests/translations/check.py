#!/usr/bin/env python3
"""Checks the shipped translations against the code.

Each shipped language's source (translations/sweepling_<language>.ts, see
translations/LANGUAGES) is first brought up to date from the code in a
scratch copy, as scripts/translations would, so that a text the code has
and the translation lacks shows. Then every message must be translated and
none obsolete, and each translation must keep its source's placeholders
(%1 to %9) and mnemonics ("&" before a letter, one at most): a mnemonic
that the source has sits on a letter of the translation.

Usage: check.py SOURCE_ROOT LUPDATE
Exit status 0 when all is well, 1 with the faults on standard error.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%[1-9]")


def mnemonics(text):
    """The characters after each single "&" ("&&" is a literal ampersand)."""
    found = []
    i = 0
    while i < len(text):
        if text[i] == "&":
            if i + 1 < len(text) and text[i + 1] == "&":
                i += 2
                continue
            found.append(text[i + 1] if i + 1 < len(text) else "")
        i += 1
    return found


def shipped(root):
    languages = []
    with open(os.path.join(root, "translations", "LANGUAGES"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\s*([A-Za-z_]+)\s*# shipped\s*$", line)
            if m:
                languages.append(m.group(1))
    return languages


def text_faults(where, source, text):
    """What one translation of `source` breaks of the conventions."""
    faults = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
        faults.append(f"{where}: placeholders {sorted(PLACEHOLDER.findall(text))} "
                      f"where the source has {sorted(PLACEHOLDER.findall(source))}: {text!r}")
    want, got = mnemonics(source), mnemonics(text)
    if len(want) != len(got):
        faults.append(f"{where}: {len(got)} mnemonics where the source has {len(want)}")
    elif any(not c.isalnum() for c in got):
        faults.append(f"{where}: a mnemonic on no letter: {text!r}")
    return faults


def faults_of(path, language):
    faults = []
    tree = ET.parse(path)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            element = message.find("translation")
            where = f"{language}: {name}: {source!r}"
            kind = element.get("type") if element is not None else "missing"
            if kind in ("obsolete", "vanished"):
                faults.append(f"{where}: obsolete (the code no longer has it)")
                continue
            # A text with a count has one form per plural form of the
            # language (lupdate writes as many as the language has), each a
            # whole translation.
            if message.get("numerus") == "yes" and element is not None:
                texts = [form.text or "" for form in element.findall("numerusform")]
                if not texts:
                    texts = [""]
            else:
                texts = [element.text or "" if element is not None else ""]
            if kind == "unfinished" or not all(texts):
                faults.append(f"{where}: not translated")
                continue
            for text in texts:
                faults += text_faults(where, source, text)
    return faults


def main():
    root, lupdate = sys.argv[1], sys.argv[2]
    faults = []
    languages = shipped(root)
    if not languages:
        faults.append("translations/LANGUAGES names no shipped language")
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for language in languages:
            source = os.path.join(root, "translations", f"sweepling_{language}.ts")
            if not os.path.exists(source):
                faults.append(f"{language}: no translations/sweepling_{language}.ts")
                continue
            copy = os.path.join(scratch, f"sweepling_{language}.ts")
            shutil.copy(source, copy)
            copies.append((language, copy))
        if copies:
            subprocess.run(
                [lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h",
                 "-tr-function-alias", "QT_TRANSLATE_NOOP+=SWEEPLING_TR,QT_TRANSLATE_NOOP3+=SWEEPLING_TR3,QT_TRANSLATE_N_NOOP+=SWEEPLING_TR_N,QT_TRANSLATE_N_NOOP3+=SWEEPLING_TR_N3",
                 "app", "engine", "settings", "log", "platform", "ui", "-ts"]
                + [copy for _, copy in copies],
                cwd=root, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for language, copy in copies:
            faults += faults_of(copy, language)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} faults; scripts/translations updates the sources, "
              "docs/translating.md says how to mend them", file=sys.stderr)
        return 1
    print(f"translations: {len(languages)} languages complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
