// LKListColumn: a column of a list view: caption, width, auto-size flag and
// an integer tag.
#pragma once

#include <cstdint>
#include <string>

class TLKListView;

class TLKListColumn {
public:
  const std::string& Caption() const { return FCaption; }
  bool AutoSize() const { return FAutoSize; }
  int Width() const { return FWidth; }
  int32_t Tag() const { return FTag; }

  void SetCaption(const std::string& caption);
  // With the flag set the column takes the width of its widest text.
  void SetAutoSize(bool autoSize);
  void SetWidth(int width);
  void SetTag(int32_t tag) { FTag = tag; }

private:
  friend class TLKListView;
  explicit TLKListColumn(TLKListView* owner) : FOwner(owner) {}
  TLKListView* FOwner;
  std::string FCaption;
  bool FAutoSize = false;
  int FWidth = 50;
  int32_t FTag = 0;
};
