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
  // While the objects differ the box is empty but for "(several values)"
  // (the special text of its minimum); only a value the user sets stores.
  bool FSeveral = false;
  QString FOwnSpecialText;
};
