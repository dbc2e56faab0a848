// MorvekReview: what an upload will send, for people to look at first: the
// entries grouped as new, changed and deleted objects, and for a changed
// object that came from the server each value that differs from the
// server's copy of its last load.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TMorvekObject;
class TMorvekTransaction;
class TTransactionNode;

// The values of an object that people compare, as (caption, text) pairs in
// the order of its class's value table.
using TObjectValues = std::vector<std::pair<std::string, std::string>>;
TObjectValues ObjectValues(const TMorvekObject* object);

struct TReviewItem {
  enum TKind { New, Changed, Deleted };
  TKind Kind;
  TTransactionNode* Entry;
  TMorvekObject* Object; // none for a deletion
  std::string Text;      // the object's display text, or the deletion's
  // "Nickname: Buzzer → The Buzzer", for changed server objects.
  std::vector<std::string> Differences;
};

// The entries of the transaction in their order, each as an item.
std::vector<TReviewItem> ReviewTransaction(const TMorvekTransaction& transaction);
