#include "session/ListCheck.h"

#include "framework/LKBase.h"
#include "framework/LKUtils.h"
#include "session/APIErrors.h"

#include <climits>

void TListCheck::Add(const std::vector<std::string>& texts) {
  ++FCount;
  if (texts.size() > 1)
    throw EAPICallFailed(LKFormat("API call %s failed: a reply element holds %d \"ID\" elements.",
                                  FCall, int(texts.size())));
  if (texts.empty())
    throw EAPICallFailed(
        LKFormat("API call %s failed: element %d of the list has no \"ID\".", FCall, FCount));
  const std::string text = LKTrimControls(texts[0]);
  int64_t v = 0;
  if (!LKTryParseInt64(text, v) || v < 1 || v > INT32_MAX)
    throw EAPICallFailed(LKFormat(
        "API call %s failed: element %d of the list has the id \"%s\", which is no server id.",
        FCall, FCount, text.size() > 40 ? text.substr(0, 40) + "\u2026" : text));
  if (!FSeen.insert(static_cast<int32_t>(v)).second)
    throw EAPICallFailed(
        LKFormat("API call %s failed: the list holds the id %d twice.", FCall, int(v)));
}

void TListCheck::Add(TxmlNode* element) {
  Add(IDTexts(element));
}

TxmlNodeArray TListCheck::Items(TxmlNode* owner, const std::vector<const char*>& lists,
                                const char* item) {
  TxmlNodeArray out;
  for (const char* list : lists) {
    TxmlNode* node = list ? owner->FindChild(list) : owner;
    if (!node) continue;
    for (auto& child : node->Children()) {
      if (child->NodeType() != ntElement) continue;
      if (LKSameText(child->GetName(), item)) {
        Add(child.get());
        out.push_back(child.get());
      } else if (list) {
        // A list of its own holds its kind and nothing else.
        throw EAPICallFailed(LKFormat("API call %s failed: the list of %s elements holds a \"%s\".",
                                      FCall, item, child->GetName()));
      } else if (!child->FindChildren("ID").empty()) {
        throw EAPICallFailed(
            LKFormat("API call %s failed: the \"%s\" element holds a \"%s\" with an id among its %s "
                     "elements.",
                     FCall, owner->GetName(), child->GetName(), item));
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
