// LKBoundComboBox: a combo box bound to a property; its items may carry objects.
#pragma once

#include "framework/widgets/LKBoundControl.h"

#include <QComboBox>

#include <string>
#include <vector>

// Items have a display text and carry either an object (for a property that
// refers to an object) or a value text (for any other property; by default
// the display text). Items whose object is destroyed leave the list.
class TLKBoundComboBox : public QComboBox, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundComboBox(QWidget* parent = nullptr);
  explicit TLKBoundComboBox(const std::string& propertyName, QWidget* parent = nullptr);
  ~TLKBoundComboBox() override;

  void LoadFromProperty() override;
  bool SaveToProperty() override;

  void AddObjectItem(const std::string& text, TLKBaseObject* obj);
  void AddValueItem(const std::string& text, const std::string& value);
  void AddValueItem(const std::string& text) { AddValueItem(text, text); }
  void ClearItems();
  TLKBaseObject* ItemObject(int index) const;
  std::string ItemValue(int index) const;

private:
  struct TWatch {
    TLKBaseObject* Obj;
    TLKSubscription Gone;
  };
  void ItemObjectGone(TLKBaseEditable* sender);
  bool ObjectMode() const;
  std::vector<TWatch> FWatches;
  bool FLoading = false;
};
