/*
 * Builds the list of items shown before an upload by walking the transaction's entries in order.
 * An update entry becomes a New or Changed item by the sign of its object's id, and any other
 * entry keeps the default kind, Deleted. For a changed object, the present values are matched by
 * caption with the transaction's base, and each difference goes to Differences or NotSent as
 * IsUploadedValue decides. Nothing in the transaction is altered.
 */
#include "transaction/MorvekReview.h"

#include "framework/LKTranslate.h"
#include "framework/LKValues.h"
#include "model/libMorvek.h"
#include "transaction/MorvekTransaction.h"
#include "model/ObjectKey.h"

#include <map>

TObjectValues ObjectValues(const TMorvekObject* o) {
  return LKDescribeValues(*o, LKCaptureValues(*o));
}

bool IsUploadedValue(const TMorvekObject* object, const std::string& name) {
  for (const TLKValueInfo& v : object->ClassType()->Values)
    if (v.Caption == name) return v.Uploaded;
  return true; // a part of a value (a group) is uploaded with it
}

std::vector<TReviewItem> ReviewTransaction(const TMorvekTransaction& transaction) {
  std::vector<TReviewItem> out;
  for (TTransactionNode* entry : transaction) {
    TReviewItem item;
    item.Entry = entry;
    item.Text = entry->Description();
    if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
      TMorvekObject* o = update->Instance();
      item.Object = o;
      item.Text = ObjectKindCaption(o->ClassType()) + " " + o->ToString();
      // A negative id marks an object made locally, so there is no server copy to compare with;
      // only its filled values that stay behind are listed.
      if (o->ID() < 0) {
        item.Kind = TReviewItem::New;
        for (auto& [name, value] : ObjectValues(o))
          if (!value.empty() && !IsUploadedValue(o, name)) item.NotSent.push_back(LKValueCaption(name) + ": " + value);
      } else {
        item.Kind = TReviewItem::Changed;
        const std::shared_ptr<const TLKValues> base = transaction.Base(o);
        const TObjectValues serverValues = base ? LKDescribeValues(*o, *base) : TObjectValues();
        const TObjectValues* server = base ? &serverValues : nullptr;
        const TObjectValues mine = ObjectValues(o);
        // Server values not yet matched. Each present value takes its own out, so what remains
        // after the loop exists only on the server's side.
        std::map<std::string, std::string> before;
        if (server)
          for (auto& [name, value] : *server)
            before[name] = value;
        for (auto& [name, value] : mine) {
          auto it = before.find(name);
          const std::string old = it == before.end() ? std::string() : it->second;
          // Without a base every value is listed, with "?" as the old one. With one, "no" against
          // "yes" gives "Confirmed: no → yes", and equal texts give nothing.
          if (!server || old != value)
            (IsUploadedValue(o, name) ? item.Differences : item.NotSent)
                .push_back(LKValueCaption(name) + ": " + (server ? old : "?") + " \u2192 " + value);
          if (it != before.end()) before.erase(it);
        }
        for (auto& [name, value] : before) // a group that went
          //: a value that went: "Group 2 (Numbers): 12 34 → (none)"
          item.Differences.push_back(LKArgs(LKTranslate("TMorvekReview", "%1: %2 → (none)"),
                                            {LKValueCaption(name), value}));
      }
    }
    out.push_back(std::move(item));
  }
  return out;
}

size_t NotSentCount(const std::vector<TReviewItem>& items) {
  size_t n = 0;
  for (const TReviewItem& i : items)
    n += i.NotSent.size();
  return n;
}
