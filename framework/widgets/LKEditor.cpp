#include "framework/widgets/LKEditor.h"

#include "framework/widgets/LKPropertyLink.h"

#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>

const TLKEditorClass* TLKEditor::StaticEditorClass() {
  static const TLKEditorClass* cls =
      // untranslated: a class name
      new TLKEditorClass{"TLKEditor", nullptr, lk_detail::EditorFactory<TLKEditor>()};
  return cls;
}

TLKEditor::TLKEditor(QWidget* owner) : QWidget(owner) {}

TLKEditor::~TLKEditor() {
  // Reached without the pre-destruction step only by a class made outside
  // LKCreateEditor; ending the edit here still beats leaving it open.
  BeforeDestruction();
  // The derived parts are gone by now, so this runs the base DetachSession even where a subclass
  // overrides it.
  if (FSession) {
    DetachSession(FSession);
    FSession = nullptr;
  }
}

void TLKEditor::BeforeDestruction() {
  // Both the TLKEditorInstance destructor and ~TLKEditor call this; the second call must not end
  // the edit again.
  if (FDestroying) return;
  FDestroying = true;
  if (FEditing) EndEdit();
}

void TLKEditor::EndEdit() {
  FEditing = false;
}

TLKEditorCapabilities TLKEditor::GetCapabilities() const {
  return {};
}

void TLKEditor::AttachSession(TLKSession*) {
  // Reads FSession, not the argument, so SetSession has to assign the member before calling this.
  if (FSession) FSessionGone = FSession->OnDestruction.Add(this, &TLKEditor::SessionDestroyed);
}

void TLKEditor::DetachSession(TLKSession*) {
  FSessionGone.Reset();
}

void TLKEditor::SetSession(TLKSession* session) {
  // FSession still names the old session here, so an override can release what it holds there.
  if (FSession) DetachSession(FSession);
  FSession = session;
  if (FSession) AttachSession(FSession);
}

void TLKEditor::SessionDestroyed(TLKBaseEditable*) {
  // Detached before the pointer is cleared, so overrides run while Session() still answers.
  if (FSession) DetachSession(FSession);
  FSession = nullptr;
}

void TLKEditor::DisableEditor() {
  FEditorEnabled = false;
}

void TLKEditor::EnableEditor() {
  FEditorEnabled = true;
}

void TLKEditor::BeginEdit(TLKBaseEditable*) {
  FEditing = true;
}

TLKSession* TLKEditor::RequireSession() const {
  if (!FSession)
    throw ELKEditorNeedsSession(
        // untranslated: a programming fault, never shown in normal use
        LKFormat("%s needs a session assigned to perform this operation.", ClassName()));
  return FSession;
}

void TLKEditor::RaiseCannotEdit(const TLKClass* cls) const {
  // untranslated: a programming fault, never shown in normal use
  throw ELKEditorError(LKFormat("%s cannot edit an object of class %s.", ClassName(),
                                cls ? cls->Name : std::string("nil")));
}

void TLKEditor::StoreOnAll(const std::vector<TLKBaseObject*>& objects, const PropInfo& prop,
                           const TLKVariant& value) {
  LKStoreOnAll(objects, prop, value);
}

std::vector<QWidget*> TLKEditor::FocusOrder() const {
  return LKVisualFocusOrder(this);
}

QWidget* TLKEditor::FirstFocus() const {
  return LKFirstFocusable(FocusOrder(), this);
}

void TLKEditor::FocusFirst() {
  ArrangeFocusChain();
  // Not as if tabbed to: a field's text is not selected, so typing does not
  // replace it by accident.
  if (QWidget* first = FirstFocus()) first->setFocus(Qt::OtherFocusReason);
}

void TLKEditor::ArrangeFocusChain() {
  // A frame around controls is no stop of its own: pages are reached
  // through their bar, a scroll area through its controls (it scrolls the
  // one reached into view). Qt's chain keeps such a frame where it was
  // made, ahead of or behind the order set here.
  for (QTabWidget* pages : findChildren<QTabWidget*>())
    if (pages->focusPolicy() != Qt::NoFocus) {
      pages->setFocusProxy(nullptr);
      pages->setFocusPolicy(Qt::NoFocus);
    }
  for (QScrollArea* area : findChildren<QScrollArea*>())
    if (area->widget() && area->focusPolicy() != Qt::NoFocus) area->setFocusPolicy(Qt::NoFocus);
  const std::vector<QWidget*> order = FocusOrder();
  const bool same = std::equal(order.begin(), order.end(), FAppliedOrder.begin(),
                               FAppliedOrder.end(),
                               [](QWidget* w, const QPointer<QWidget>& p) { return w == p; });
  if (same) return;
  LKSetTabOrder(order);
  FAppliedOrder.assign(order.begin(), order.end());
}

void TLKEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ArrangeFocusChain();
}

bool TLKEditor::focusNextPrevChild(bool next) {
  // Rows added since (a frequency, a group) get their places first.
  ArrangeFocusChain();
  return QWidget::focusNextPrevChild(next);
}
