#!/usr/bin/env python3
"""Fails when a text of the window's sources reaches the user untranslated.

Every string literal of the GUI folders that holds words must be marked for
the translators (tr, QCoreApplication::translate, QT_TRANSLATE_NOOP, ...),
or be plainly not for the user: an argument of a call that names an object,
a setting or a property (setObjectName, value, ...), a key-like word
("EditUndo", "files/recent", "png"), or a literal whose line, or the line
above it, says why with the comment "untranslated: <why>".

Usage: check-untranslated.py DIR_OR_FILE...   (prints file:line: "text")
"""
import os
import re
import sys

# Calls whose string arguments are for the translators.
TRANSLATING = {
    "tr", "translate", "QT_TR_NOOP", "QT_TR_N_NOOP", "QT_TRANSLATE_NOOP",
    "QT_TRANSLATE_NOOP3", "QT_TRANSLATE_N_NOOP", "QT_TRANSLATE_N_NOOP3",
    "LKTranslate", "LK_TRANSLATE_NOOP",
}
# Calls whose string arguments name things and are never read as text.
NAMING = {
    "setObjectName", "findChild", "findChildren", "setProperty", "property",
    "value", "setValue", "contains", "remove", "beginGroup", "beginReadArray",
    "beginWriteArray", "fromTheme", "hasThemeIcon", "QRegularExpression",
    "qgetenv", "qputenv", "qunsetenv", "qEnvironmentVariable",
    "qEnvironmentVariableIsSet", "qEnvironmentVariableIsEmpty", "getenv",
    "setenv", "inherits", "Q_ASSERT", "Q_ASSERT_X", "assert", "static_assert",
    "qDebug", "qWarning", "qCritical", "qFatal", "qInfo", "fprintf", "fputs",
    "printf", "Q_INIT_RESOURCE", "Q_PROPERTY", "setOrganizationName",
    "setApplicationName", "setOrganizationDomain", "setDesktopFileName",
    "QLatin1String", "QByteArrayLiteral", "setMimeData", "setData", "hasFormat",
}
MARKER = "untranslated:"

TOKEN = re.compile(
    r'(?P<comment>//[^\n]*|/\*.*?\*/)'
    r'|(?P<raw>R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")'
    r'|(?P<string>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")'
    r'|(?P<char>\'(?:[^\'\\\n]|\\.)*\')'
    r'|(?P<ident>[A-Za-z_][A-Za-z0-9_]*)'
    r'|(?P<open>[(\[{])|(?P<close>[)\]}])'
    r'|(?P<preproc>^[ \t]*#[^\n]*)'
    r'|(?P<other>[^\sA-Za-z_"\'(){}\[\]/]+|/)',
    re.S | re.M)


def looks_like_key(text):
    """A literal that names something rather than says something."""
    if not re.search(r"[A-Za-z]{2}", text):
        return True
    if re.search(r"\s", text):
        return False
    if re.fullmatch(r"[A-Z0-9_]+", text):   # "PNG", "DBUS_SESSION_BUS_ADDRESS"
        return True
    if re.search(r"[/.:=_%<>\\@#?&\[\]{}]", text):
        return True
    if text[0].islower() or text[0] in "-+":
        return True
    if re.search(r"[a-z][A-Z]", text):        # "EditUndo", "TConfig"
        return True
    return False


def body(literal):
    m = re.match(r'(?:u8|u|U|L)?"(.*)"$', literal, re.S)
    return m.group(1) if m else literal


def check(path):
    src = open(path, encoding="utf-8").read()
    lines = src.split("\n")
    marked = set()
    for i, line in enumerate(lines, 1):
        if MARKER in line:
            marked.update((i, i + 1))
    findings = []
    stack = []       # callee name (or None) of each open bracket
    last_ident = None
    pending = []     # adjacent literals: (line, text)

    def flush():
        if not pending:
            return
        text = "".join(t for _, t in pending)
        line = pending[0][0]
        callee = next((c for c in reversed(stack) if c is not None), None) if stack else None
        inner = stack[-1] if stack else None
        del pending[:]
        if inner in TRANSLATING or inner in NAMING:
            return
        if callee in TRANSLATING:
            return
        if looks_like_key(text):
            return
        if line in marked:
            return
        findings.append((line, text))

    for m in TOKEN.finditer(src):
        kind = m.lastgroup
        line = src.count("\n", 0, m.start()) + 1
        if kind in ("comment",):
            continue
        if kind == "preproc":
            flush()
            continue
        if kind in ("string", "raw"):
            text = m.group("rawbody") if kind == "raw" else body(m.group(0))
            pending.append((line, text))
            continue
        if kind == "ident" and pending and m.group(0) in ("PRId64", "PRIu64", "PRIx64"):
            continue
        flush()
        if kind == "ident":
            last_ident = m.group(0)
            continue
        if kind == "open":
            stack.append(last_ident if m.group(0) == "(" else None)
        elif kind == "close":
            if stack:
                stack.pop()
        last_ident = None
    flush()
    return findings


def main(argv):
    paths = []
    for root in argv[1:]:
        if os.path.isdir(root):
            for dp, _, files in os.walk(root):
                paths += [os.path.join(dp, f) for f in files if f.endswith((".cpp", ".h"))]
        else:
            paths.append(root)
    count = 0
    for p in sorted(paths):
        for line, text in check(p):
            print(f'{p}:{line}: "{text}"')
            count += 1
    if count:
        print(f"{count} texts are not marked for translation: wrap each in tr() "
              f"(QCoreApplication::translate outside a QObject), or say why it stays "
              f"as it is with a comment \"{MARKER} <why>\".", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
