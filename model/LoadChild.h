// LoadChild: how a class reads its tables and a table its fields.
#pragma once

#include "model/MorvekObject.h"

// Loads a child element into the owning list. A child the list already holds
// under the element's id is read again in place, so a class fetched again
// does not list its tables (or a table its fields) twice, and groups that
// refer to a table keep a valid reference. Any other element makes a new
// child; one whose load fails is freed, so the list only holds complete
// children.
template <class T>
void LoadChild(TLKOwnedList<T>& list, TxmlNode* element, ILKLoaderContext* context) {
  if (TxmlNode* idNode = ChildElement(element, "ID")) {
    int64_t id = 0;
    if (LKTryParseInt64(idNode->GetContent(), id) && id > 0)
      for (T* held : list.Items())
        if (held->ID() == id) {
          held->LoadFromXML(element, context);
          return;
        }
  }
  auto child = LKMake<T>();
  child->LoadFromXML(element, context);
  list.Append(std::move(child));
}
