// LKPendingInput: what a user has typed into a control but not yet stored
// into its object. A field stores its text when its editing ends (Return,
// the focus leaving); a command started meanwhile (a tool button takes no
// focus, a shortcut leaves it where it is) would act without it. Every
// command therefore stores the focused control's input first, through this
// one function.
#pragma once

#include <string>

class QWidget;

// A control that can refuse what was typed (a time that does not exist)
// says so here, so that no command goes ahead without it. Such a control
// keeps the refused text until a valid value is stored or the user takes
// it back, wherever the focus has gone meanwhile.
class ILKPendingInput {
public:
  // True while the control holds typed input it could not store.
  virtual bool HoldsRefusedInput() const = 0;
  // Why the input is refused, in words for the user.
  virtual std::string RefusedInputReason() const = 0;
  // Stores what the control shows, as ending its editing would; for
  // controls whose kind the function below does not know.
  virtual void FinishPendingInput() {}

protected:
  ~ILKPendingInput() = default;
};

// Ends the editing of the focused control as leaving it would (line edits,
// spin boxes, editable combo boxes, pending-input controls), so that it
// stores what it shows. False when a control of the focus's window (of any
// window, without focus) holds input it refused: the first such control is
// brought into view (its tab made current) and given the focus, and the
// user is told why through the error reporter (unless the control has just
// said so itself, or tellUser is false).
bool LKCommitPendingInput();
bool LKCommitPendingInput(QWidget* focus, bool tellUser = true);

// Makes every tab page that holds widget the current one of its tab
// widget, and gives widget the focus.
void LKRevealWidget(QWidget* widget);
