// JournalFormat: what the journal's writing, its reading and the upload that
// keeps later work share of the journal's format: its version, the class an
// element's type names, an element's child elements.
#pragma once

#include "framework/LKXML.h"
#include "model/libMorvek.h"

#include <string>
#include <vector>

namespace JournalFormat {

inline constexpr int JournalVersion = 1;

inline const TLKClass* ClassOfType(const std::string& type) {
  if (type == "station") return TStation::StaticClass();
  if (type == "broadcast") return TBroadcast::StaticClass();
  if (type == "transmission") return TTransmission::StaticClass();
  if (type == "transmission-class") return TTransmissionClass::StaticClass();
  return nullptr;
}

inline std::vector<TxmlNode*> Elements(const TxmlNode* node) {
  std::vector<TxmlNode*> out;
  if (!node) return out;
  for (auto& c : node->Children())
    if (c->NodeType() == ntElement) out.push_back(c.get());
  return out;
}

} // namespace JournalFormat
