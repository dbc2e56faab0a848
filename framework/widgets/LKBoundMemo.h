// LKBoundMemo: a text of several lines bound to a property.
#pragma once

#include "framework/widgets/LKBoundControl.h"
#include "framework/widgets/LKPendingInput.h"

#include <QTextEdit>

#include <string>

// A text of several lines: shown whole (the control is as tall as its
// wrapped text) and wrapped at the control's width. Like the edit it stores
// when editing finishes: Return (which adds no line break), the focus
// leaving, or a command that stores typed input (ILKPendingInput).
class TLKBoundMemo : public QTextEdit, public TLKBoundControl, public ILKPendingInput {
  Q_OBJECT
public:
  explicit TLKBoundMemo(QWidget* parent = nullptr);
  TLKBoundMemo(const std::string& propertyName, QWidget* parent = nullptr);

  void LoadFromProperty() override;
  bool SaveToProperty() override;
  // Typed and not yet stored.
  bool IsModified() const;
  QString Text() const { return toPlainText(); }

  // ILKPendingInput: a text is never refused (a setter's refusal is told
  // and undone at once).
  bool HoldsRefusedInput() const override { return false; }
  std::string RefusedInputReason() const override { return {}; }
  void FinishPendingInput() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  // Framed like the one-line edits beside it.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The height of the wrapped text at the current width.
  int FittingHeight() const;
  void FitHeight();
  // As in the edit: "(several values)" as placeholder while objects differ.
  void ShowSeveral(bool several);
  bool FSeveral = false;
  QString FOwnPlaceholder;
};
