// LKListItem: a row of a list view, and the key its sorted cell sorts by.
#pragma once

#include <QCollator>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TLKBaseEditable;
class TLKListView;

// What a cell sorts by, computed when a sort asks for it and kept while the
// sort stays on its column (until the row changes).
struct TLKSortKey {
  bool Number = false;
  long double Value = 0; // exact for every 64-bit integer too
  std::optional<QCollatorSortKey> Text;
};

// A row: a data reference and, for a list filled with texts, its texts.
// A row without texts of its own shows what the list's text source answers
// for its data when a cell is drawn, sorted or filtered: nothing is copied
// per row. Texts are changed through the list (SetCaption, SetSubItem, ...),
// so the view learns of every change.
class TLKListItem {
public:
  TLKBaseEditable* Data() const { return FData; }
  // The text of column c: the row's own (the caption for 0, sub-item c - 1
  // otherwise), or the text source's when the row holds none.
  std::string Text(int column) const;
  std::string Caption() const { return Text(0); }
  // The texts of columns 1 and on.
  std::vector<std::string> SubItems() const;
  // Whether the row holds texts of its own.
  bool HoldsTexts() const { return FTexts != nullptr; }
  // The key of the sorted column, once a sort has made it; none otherwise.
  const TLKSortKey* SortKey() const { return FSortKey.get(); }
  // The next row (in row order) with the same data reference, or none.
  TLKListItem* NextSameData() const { return FNextSameData; }

private:
  friend class TLKListView;
  friend class TLKListModel;
  friend class TLKListProxy;
  struct TTexts {
    std::string Caption;
    std::vector<std::string> SubItems;
  };
  explicit TLKListItem(const TLKListView* owner) : FOwner(owner) {}
  TTexts& OwnTexts();
  const TLKListView* FOwner;
  TLKBaseEditable* FData = nullptr;
  TLKListItem* FNextSameData = nullptr; // the next row (in row order) with the same data
  int64_t FSeq = 0;                     // row position + the list's base
  // Deleted inside an update bracket: no data any more, and gone from every
  // answer of the list; the view drops it when the bracket closes.
  bool FGone = false;
  std::unique_ptr<TTexts> FTexts;
  // The key of the sorted column, made by the first comparison that needs it.
  mutable std::unique_ptr<TLKSortKey> FSortKey;
};
