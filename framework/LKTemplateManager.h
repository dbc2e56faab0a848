// LKTemplateManager: templates by reference id, while a session loads.
#pragma once

#include <cstdint>
#include <unordered_map>

class TLKTemplate;

// Resolves reference ids to templates while a loading process is open.
class TLKTemplateManager {
public:
  void Register(uint64_t id, TLKTemplate* t) { FTemplates[id] = t; }
  TLKTemplate* Find(uint64_t id) const {
    auto it = FTemplates.find(id);
    return it == FTemplates.end() ? nullptr : it->second;
  }

private:
  std::unordered_map<uint64_t, TLKTemplate*> FTemplates;
};
