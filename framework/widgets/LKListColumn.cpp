/*
 * Setters store the value, then have the owning list bring its header up to date; an unchanged
 * caption or auto-size flag stops early.
 */
#include "framework/widgets/LKListColumn.h"

#include "framework/widgets/LKListView.h"

void TLKListColumn::SetCaption(const std::string& caption) {
  if (FCaption == caption) return;
  FCaption = caption;
  FOwner->ColumnChanged(this);
}

void TLKListColumn::SetAutoSize(bool autoSize) {
  if (FAutoSize == autoSize) return;
  FAutoSize = autoSize;
  FOwner->ColumnChanged(this);
}

void TLKListColumn::SetWidth(int width) {
  FWidth = width;
  FOwner->ColumnChanged(this);
}
