// LKBoundCheckBox: a check box bound to a Boolean property.
#pragma once

#include "framework/widgets/LKBoundControl.h"

#include <QCheckBox>

#include <string>

class TLKBoundCheckBox : public QCheckBox, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundCheckBox(QWidget* parent = nullptr);
  TLKBoundCheckBox(const std::string& propertyName, const QString& caption,
                   QWidget* parent = nullptr);

  // Partly checked while the objects differ.
  void LoadFromProperty() override;
  bool SaveToProperty() override;

protected:
  // A click on the partly checked box checks it (for all).
  void nextCheckState() override;
};
