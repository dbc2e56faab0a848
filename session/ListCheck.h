// ListCheck: what a list the server sends must be before any of it is used,
// so that a list is taken whole or not at all: each element names exactly
// one server id (a number from 1 up, in 32 bits), no id comes twice, and a
// list holds elements of its one kind only, whether it is wrapped in an
// element of its own (a station's "broadcasts") or sits among its owner's
// values (a broadcast's transmissions).
#pragma once

#include "framework/LKXML.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class TListCheck {
public:
  // call names the call in messages.
  explicit TListCheck(std::string call) : FCall(std::move(call)) {}
  // The next element, by the texts of its "ID" children. Raises
  // EAPICallFailed.
  void Add(const std::vector<std::string>& idTexts);
  // The next element of a read reply.
  void Add(TxmlNode* element);
  // The item elements of owner, checked, in order, from each place a reply
  // may put them: a child of owner named in lists, which holds items only,
  // or owner itself (a null name). Among owner's own children, an element
  // with an "ID" that is no item is an object of another kind, which
  // nothing could place.
  TxmlNodeArray Items(TxmlNode* owner, const std::vector<const char*>& lists, const char* item);

  // The "ID" texts of element, as a reply's reader takes them (those marked
  // noprop it skips).
  static std::vector<std::string> IDTexts(TxmlNode* element);

private:
  std::string FCall;
  int FCount = 0;
  std::unordered_set<int32_t> FSeen;
};
