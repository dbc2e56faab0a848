/*
 * Reads a row's cells through its list, which picks the row's own texts or the text source;
 * OwnTexts allocates the row's own on first use.
 */
#include "framework/widgets/LKListItem.h"

#include "framework/widgets/LKListView.h"

std::string TLKListItem::Text(int column) const {
  return FOwner->CellText(this, column);
}

std::vector<std::string> TLKListItem::SubItems() const {
  if (FTexts) return FTexts->SubItems;
  std::vector<std::string> out;
  for (int c = 1; c < FOwner->ColumnCount(); ++c)
    out.push_back(Text(c));
  return out;
}

TLKListItem::TTexts& TLKListItem::OwnTexts() {
  if (!FTexts) FTexts = std::make_unique<TTexts>();
  return *FTexts;
}
