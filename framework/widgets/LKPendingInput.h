// LKPendingInput: what a user has typed into a control but not yet stored
// into its object. A field stores its text when its editing ends (Return,
// the focus leaving); a command started meanwhile (a tool button takes no
// focus, a shortcut leaves it where it is) would act without it. Every
// command therefore stores the focused control's input first, through this
// one function.
#pragma once

class QWidget;

// A control that can refuse what was typed (a time that does not exist)
// says so here, so that no command goes ahead without it.
class ILKPendingInput {
public:
  // True while the control holds typed input it could not store.
  virtual bool HoldsRefusedInput() const = 0;

protected:
  ~ILKPendingInput() = default;
};

// Ends the editing of the focused control as leaving it would (line edits,
// spin boxes, editable combo boxes), so that it stores what it shows.
// False when the control refused the input (it has told the user why).
bool LKCommitPendingInput();
// The same for the control with the focus inside window (or anywhere, for
// none).
bool LKCommitPendingInput(QWidget* focus);
