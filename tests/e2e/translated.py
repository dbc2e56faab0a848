"""The window's texts in the language the editor runs in, read from the
program's own translation sources, so that a script written with the English
names finds the controls by their translated ones. MORVEK_E2E_LANGUAGE
("de", "ru"; unset or "en" for English) names the language."""
import os
import re
import xml.etree.ElementTree as ET

LANGUAGE = os.environ.get("MORVEK_E2E_LANGUAGE", "en") or "en"
_TS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations")


def _plural_form(n):
    """The index of the plural form for n, by the language's rule."""
    if LANGUAGE == "ru":
        if n % 10 == 1 and n % 100 != 11:
            return 0
        if 2 <= n % 10 <= 4 and not 12 <= n % 100 <= 14:
            return 1
        return 2
    return 0 if n == 1 else 1


def _load():
    """(source -> {context: translation}); for English, its plural forms only."""
    table = {}
    root = ET.parse(os.path.join(_TS_DIR, "morvek_%s.ts" % LANGUAGE)).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if translation is None or translation.get("type") == "unfinished":
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            value = forms if message.get("numerus") == "yes" else (translation.text or "")
            table.setdefault(source, {})[name] = value
    return table


_TABLE = _load()


def T(source, context=None, n=None):
    """The translation of an English text of the window (the source as the
    program writes it), or the text itself in English. A text that two
    places translate differently needs its context."""
    found = _TABLE.get(source)
    if LANGUAGE == "en" and not found:
        text = source
    else:
        if not found:
            raise KeyError("no %s translation of %r" % (LANGUAGE, source))
        if context is not None:
            value = found[context]
        else:
            values = list(found.values())
            if any(v != values[0] for v in values):
                raise KeyError("%r is translated differently in %s: give its context"
                               % (source, sorted(found)))
            value = values[0]
        text = value[_plural_form(n)] if isinstance(value, list) else value
    if n is not None:
        # Small counts only: %Ln's grouping does not show below 1000.
        text = text.replace("%Ln", str(n)).replace("%n", str(n))
    return text


def name_of(source, context=None, n=None):
    """A control's name as its caption reads: without the & of its letter."""
    return re.sub(r"&(.)", r"\1", T(source, context, n))


def pattern(source, context=None, n=None):
    """A regular expression for a text with %1 .. %9 filled in."""
    parts = re.split(r"(%[1-9])", T(source, context, n))
    return "".join("(.*?)" if re.fullmatch(r"%[1-9]", p) else re.escape(p) for p in parts)
