// LKBoundEdit: a one-line edit bound to a property (also for passwords).
#pragma once

#include "framework/widgets/LKBoundControl.h"

#include <QLineEdit>

#include <string>

class TLKBoundEdit : public QLineEdit, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundEdit(QWidget* parent = nullptr);
  TLKBoundEdit(const std::string& propertyName, QWidget* parent = nullptr);

  void LoadFromProperty() override;
  // Stores the text; false when the property refused it.
  bool SaveToProperty() override;

private:
  void EditingFinished();
  // The placeholder shows "(several values)" while the objects differ, and
  // the control's own otherwise.
  void ShowSeveral(bool several);
  bool FSeveral = false;
  QString FOwnPlaceholder;
};
