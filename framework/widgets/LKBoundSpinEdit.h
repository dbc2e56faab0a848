// LKBoundSpinEdit: a spin edit bound to an integer property.
#pragma once

#include "framework/widgets/LKBoundControl.h"

#include <QSpinBox>

#include <string>

class TLKBoundSpinEdit : public QSpinBox, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundSpinEdit(QWidget* parent = nullptr);
  explicit TLKBoundSpinEdit(const std::string& propertyName, QWidget* parent = nullptr);

  void LoadFromProperty() override;
  bool SaveToProperty() override;

private:
  void EditingFinished();
};
