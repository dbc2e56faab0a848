// An object as a message names it: "station 12", "broadcast -3". Each kind
// is a whole phrase for the translators, never a noun glued into a sentence.
#pragma once

#include <cstdint>
#include <string>

// kind: a class's display name ("station", "transmission class") or a
// journal's element name; any other kind ("transmission-class") is named
// as given.
std::string ObjectNameText(const std::string& kind, std::int64_t id);
