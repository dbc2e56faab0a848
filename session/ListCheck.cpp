/*
 * Checks the ids of a server list element by element and throws EAPICallFailed at the first
 * misfit, so a caller of Items gets the full array or nothing. Items walks the places named and
 * passes each matching element to Add, which judges the texts IDTexts collects. The count and the
 * seen ids last as long as the object, so duplicates are caught across several lists and calls; an
 * unrelated list needs a new TListCheck.
 */
#include "session/ListCheck.h"

#include "framework/LKBase.h"
#include "framework/LKTranslate.h"
#include "framework/LKUtils.h"
#include "session/APIErrors.h"

#include <climits>

void TListCheck::Add(const std::vector<std::string>& texts) {
  // Counted before the checks, so messages number elements from 1, the failing one included.
  ++FCount;
  if (texts.size() > 1)
    throw EAPICallFailed(LKArgs(LKTranslate("TListCheck",
                                            "API call %1 failed: a reply element holds %n \"ID\" elements.",
                                            nullptr, int(texts.size())),
                                {FCall}));
  if (texts.empty())
    throw EAPICallFailed(LKArgs(
        LKTranslate("TListCheck", "API call %1 failed: element %2 of the list has no \"ID\"."),
        {FCall, std::to_string(FCount)}));
  const std::string text = LKTrimControls(texts[0]);
  int64_t v = 0;
  // The range is tested in 64 bits: 2147483648 is refused here instead of being narrowed by the
  // cast below.
  if (!LKTryParseInt64(text, v) || v < 1 || v > INT32_MAX)
    throw EAPICallFailed(LKArgs(
        LKTranslate("TListCheck", "API call %1 failed: element %2 of the list has the id \"%3\", "
                                  "which is no server id."),
        {FCall, std::to_string(FCount), text.size() > 40 ? text.substr(0, 40) + "\u2026" : text}));
  if (!FSeen.insert(static_cast<int32_t>(v)).second)
    throw EAPICallFailed(
        LKArgs(LKTranslate("TListCheck", "API call %1 failed: the list holds the id %2 twice."),
               {FCall, std::to_string(v)}));
}

void TListCheck::Add(TxmlNode* element) {
  Add(IDTexts(element));
}

TxmlNodeArray TListCheck::Items(TxmlNode* owner, const std::vector<const char*>& lists,
                                const char* item) {
  TxmlNodeArray out;
  for (const char* list : lists) {
    TxmlNode* node = list ? owner->FindChild(list) : owner;
    // An absent list is no error; it adds no items.
    if (!node) continue;
    for (auto& child : node->Children()) {
      if (child->NodeType() != ntElement) continue;
      if (LKSameText(child->GetName(), item)) {
        Add(child.get());
        // The array holds plain pointers into owner's tree, usable only while that tree lives.
        out.push_back(child.get());
      } else if (list) {
        // A list of its own holds its kind and nothing else.
        throw EAPICallFailed(LKArgs(
            LKTranslate("TListCheck", "API call %1 failed: the list of %2 elements holds a \"%3\"."),
            {FCall, item, child->GetName()}));
      } else if (!child->FindChildren("ID").empty()) {
        // Without an ID child, such an element passes as a plain value. An ID marked noprop counts
        // here, unlike in IDTexts.
        throw EAPICallFailed(LKArgs(
            LKTranslate("TListCheck", "API call %1 failed: the \"%2\" element holds a \"%3\" "
                                      "with an id among its %4 elements."),
            {FCall, owner->GetName(), child->GetName(), item}));
      }
    }
  }
  return out;
}

std::vector<std::string> TListCheck::IDTexts(TxmlNode* element) {
  std::vector<std::string> out;
  for (TxmlNode* child : element->FindChildren("ID"))
    if (child->GetAttribute("noprop") != "noprop") out.push_back(child->GetContent());
  return out;
}
