// ReviewModel: the changes an upload sends, as a tree for the review: the
// groups New, Changed and Deleted objects (a changed object with each value
// that differs from the server's copy), what was merged from other editors,
// what the upload does not carry, and what a partial upload takes along
// because a chosen entry needs it. A change made to many objects alike (the
// same value set to the same text on objects of one kind) is one row,
// "Location → Povarovo, Russia: 240 stations", that opens to the objects.
//
// Only the shape is made up front, from the values that differ; a row's text
// is made when the view asks for it, so that a large transaction opens at
// once and leaves nothing behind when the dialog goes. Made with Later, the
// model starts empty and reads the transaction a slice at a time (Advance),
// so that the event loop is never held for long; its rows appear at once
// when the last slice is read.
#pragma once

#include <QAbstractItemModel>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TMorvekObject;
class TMorvekTransaction;
class TTransactionNode;
class TUploadSelection;

class TReviewModel : public QAbstractItemModel {
  Q_OBJECT
public:
  // A change shared by at least this many objects is shown as one row.
  static constexpr size_t GroupFrom = 10;

  // selection: the entries a partial upload sends (none: all of them); it
  // and the transaction outlive the model.
  TReviewModel(const TMorvekTransaction& transaction, const std::vector<std::string>& merged,
               const TUploadSelection* selection, QObject* parent);
  enum TLater { Later };
  TReviewModel(const TMorvekTransaction& transaction, const std::vector<std::string>& merged,
               const TUploadSelection* selection, QObject* parent, TLater);
  ~TReviewModel() override;

  // Reads up to entries more entries (starting again should the transaction
  // have changed since the last slice); when all are read, makes the rows
  // (one reset of the model) and returns true. True at once when ready.
  bool Advance(size_t entries);
  bool Ready() const { return FReady; }

  // The changes the upload carries, and the values it does not carry.
  size_t SentCount() const { return FSent; }
  size_t NotSentCount() const { return FNotSent; }
  // The object a row stands for; none for a heading or a deletion.
  TMorvekObject* ObjectAt(const QModelIndex& index) const;
  // A value as the rows show it: "(new)" for one the server's copy lacks
  // (a new object's, a new group's), "(empty)" for an empty text.
  static QString ValueText(const std::string& value, bool added = false);

  // Rows with children that a view may open all at once and stay quick.
  size_t NodeCount() const { return FNodes.size(); }

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  // One value that differs between the server's copy and the object.
  struct TDiff {
    std::string Caption, Old, New;
    bool NoBase = false;  // the server's copy is unknown: "?"
    bool Added = false;   // the server's copy has no such value: "(new)"
    bool Grouped = false; // shown in a shared row instead
  };
  struct TItem {
    TTransactionNode* Entry = nullptr;
    TMorvekObject* Object = nullptr;
    std::string Type; // the object's kind as people read it
    int Kind = 0;     // TReviewItem::TKind
    std::vector<TDiff> Differences;
    std::vector<std::string> NotSent;
    bool Sends() const;
  };
  // A change shared by many objects: its members are (item, difference).
  struct TGroup {
    std::string Kind, Caption, New;
    std::vector<std::pair<uint32_t, uint32_t>> Members;
  };
  enum TNodeKind : uint8_t {
    Heading,     // A: heading id, B: count
    Item,        // A: item
    Difference,  // A: item, B: difference
    Shared,      // A: group
    Member,      // A: group, B: member
    NotSentItem, // A: item
    NotSentLine, // A: item, B: line
    MergedLine,  // A: line
    NeededLine,  // A: need
  };
  // A node's children are FChildren[First .. First + Count), in row order.
  struct TNode {
    int32_t Parent = -1; // -1: top level
    int32_t Row = 0;
    TNodeKind Kind = Heading;
    uint32_t A = 0, B = 0;
    uint32_t First = 0, Count = 0;
  };
  int32_t Add(int32_t parent, TNodeKind kind, uint32_t a, uint32_t b = 0);
  // "Caption: old → new" as the rows show it.
  static QString DifferenceText(const TDiff& d);
  QString Text(const TNode& node) const;
  void ReadEntry(TTransactionNode* entry);
  void Restart();
  void Build();
  // Lays every node's children side by side in FChildren.
  void Link();
  int32_t Child(const QModelIndex& parent, size_t row) const;
  size_t ChildCount(const QModelIndex& parent) const;

  const TMorvekTransaction& FTransaction;
  const TUploadSelection* FSelection;
  // The entries to read, as the transaction was at FStamp; FRead of them so far.
  std::vector<TTransactionNode*> FEntries;
  size_t FRead = 0;
  uint64_t FStamp = 0;
  bool FReady = false;
  std::vector<TItem> FItems;
  std::vector<TGroup> FGroups;
  std::vector<std::string> FMerged;
  std::vector<std::pair<TTransactionNode*, TTransactionNode*>> FNeeded;
  std::vector<TNode> FNodes;
  std::vector<int32_t> FChildren;
  std::vector<int32_t> FTop;
  size_t FSent = 0, FNotSent = 0;
};
