/*
 * Keeps one login state for the whole program and a list of marked controls, and enables or
 * disables those controls to match. Marking stores a control's purpose and its own tool tip on the
 * control as dynamic properties, so the list holds nothing but pointers. A login change sets the
 * state and then runs over the whole list, while marking applies the current state to that one
 * control. Controls are held back only while a login is followed and absent.
 */
#include "framework/widgets/LKLoginGate.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* PurposeProperty = "lkLoginPurpose";
constexpr const char* ToolTipProperty = "lkLoginToolTip";

struct TGateState {
  // Until someone follows a login, controls are as their owners made them.
  bool Following = false;
  bool LoggedIn = false;
  // A QPointer turns null when its control is destroyed, so owners need not unmark anything.
  std::vector<QPointer<QObject>> Controls;
};

TGateState& Gate() {
  static TGateState state;
  return state;
}

void DropGone(TGateState& gate) {
  gate.Controls.erase(std::remove_if(gate.Controls.begin(), gate.Controls.end(),
                                     [](const QPointer<QObject>& c) { return c.isNull(); }),
                      gate.Controls.end());
}

// What a marked control says while it waits for a login.
QString WaitingText(const QObject* control) {
  return QCoreApplication::translate("TLKLoginGate", "Connect first to %1.")
      .arg(control->property(PurposeProperty).toString());
}

void Apply(QObject* control, bool loggedIn) {
  const QString toolTip =
      loggedIn ? control->property(ToolTipProperty).toString() : WaitingText(control);
  if (auto* action = qobject_cast<QAction*>(control)) {
    action->setEnabled(loggedIn);
    action->setToolTip(toolTip);
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setEnabled(loggedIn);
    widget->setToolTip(toolTip);
  }
}

QString ToolTipOf(const QObject* control) {
  if (auto* action = qobject_cast<const QAction*>(control)) return action->toolTip();
  if (auto* widget = qobject_cast<const QWidget*>(control)) return widget->toolTip();
  return QString();
}

} // namespace

void TLKLoginGate::Mark(QObject* control, const QString& purpose) {
  if (!control) return;
  TGateState& gate = Gate();
  if (!IsMarked(control)) {
    // Only the first mark saves the tool tip: by a second one the control may show the waiting
    // text, which would then pass for its own after a login.
    control->setProperty(ToolTipProperty, ToolTipOf(control));
    // Controls come and go with their tabs: the gone ones are dropped here
    // and when the login changes.
    DropGone(gate);
    gate.Controls.emplace_back(control);
  }
  // Set after the check above, because this property is what makes a control marked, and before
  // Apply, whose waiting text reads it.
  control->setProperty(PurposeProperty, purpose);
  Apply(control, !gate.Following || gate.LoggedIn);
}

bool TLKLoginGate::IsMarked(const QObject* control) {
  return control && control->property(PurposeProperty).isValid();
}

QString TLKLoginGate::Refusal(const QObject* control) {
  const TGateState& gate = Gate();
  if (!IsMarked(control) || !gate.Following || gate.LoggedIn) return QString();
  return WaitingText(control);
}

namespace {

void ApplyToAll(TGateState& gate) {
  DropGone(gate);
  for (const QPointer<QObject>& control : gate.Controls)
    Apply(control, !gate.Following || gate.LoggedIn);
}

} // namespace

void TLKLoginGate::SetLoggedIn(bool loggedIn) {
  TGateState& gate = Gate();
  gate.Following = true;
  gate.LoggedIn = loggedIn;
  ApplyToAll(gate);
}

bool TLKLoginGate::LoggedIn() {
  return Gate().LoggedIn;
}

void TLKLoginGate::StopFollowing() {
  TGateState& gate = Gate();
  gate.Following = false;
  // LoggedIn() answers false from here on, although the controls are enabled.
  gate.LoggedIn = false;
  ApplyToAll(gate);
}
