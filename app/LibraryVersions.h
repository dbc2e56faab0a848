// LibraryVersions: the libraries the editor runs on and their versions, as
// the About box lists them (what is loaded at run time where the library
// can tell, else what it was built against). Without Qt: the window adds
// Qt's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

// (name, version) in a fixed order.
std::vector<std::pair<std::string, std::string>> CoreLibraryVersions();
