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

// Whether an upload carries the value of object captioned name (a caption of
// ObjectValues): a value its class's value table marks as not uploaded (a
// transmission's recording URL and remarks, which the server's import does
// not take) is not carried.
bool IsUploadedValue(const TMorvekObject* object, const std::string& name);

struct TReviewItem {
  enum TKind { New, Changed, Deleted };
  TKind Kind = Deleted;
  TTransactionNode* Entry = nullptr;
  TMorvekObject* Object = nullptr; // none for a deletion
  std::string Text;                // the object's display text, or the deletion's
  // "Nickname: Buzzer → The Buzzer", for changed server objects.
  std::vector<std::string> Differences;
  // Values set here that the upload does not carry (IsUploadedValue):
  // "Remarks: heard twice → heard once" for a changed object, "Remarks:
  // heard once" for a new one.
  std::vector<std::string> NotSent;
  // Whether the upload carries anything of it: not so for a changed object
  // whose every difference is of values it does not carry.
  bool Sends() const { return Kind != Changed || !Differences.empty() || NotSent.empty(); }
};

// The entries of the transaction in their order, each as an item.
std::vector<TReviewItem> ReviewTransaction(const TMorvekTransaction& transaction);
// The values of items that the upload does not carry.
size_t NotSentCount(const std::vector<TReviewItem>& items);
