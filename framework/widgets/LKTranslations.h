// LKTranslations: the program's own translations, built into it. English is
// the source language, but its plural forms ("1 change", "2 changes") come
// from a translation of their own, so that every count is written through
// tr("%n ...", nullptr, n) and a translator meets each plural once.
#pragma once

// Installs the English plural forms on the application, once; later calls
// do nothing. Call after the QCoreApplication exists.
void LKInstallTranslations();
