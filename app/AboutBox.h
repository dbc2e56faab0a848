// AboutBox: what Help > About says: the program's name and version, its
// licence and address, the libraries it runs on with their versions, and
// the folders of its configuration and of its data. Never anything of the login's secrets.
#pragma once

#include <QString>

QString AboutText();
