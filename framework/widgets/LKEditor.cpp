/*
 * Implements the life cycle shared by all editors and the process-wide list that pairs editor
 * classes with object classes. A host assigns a session, then begins and ends edits; the editor
 * watches the session and forgets it when it is destroyed. Teardown ends an open edit once and
 * then lets go of the session. Lookups walk the pairs in the order of registration, so that order
 * is also their priority.
 */
#include "framework/widgets/LKEditor.h"

#include <algorithm>
#include <vector>

bool TLKEditorClass::InheritsFrom(const TLKEditorClass* base) const {
  for (const TLKEditorClass* c = this; c; c = c->Parent)
    if (c == base) return true;
  return false;
}

TLKEditor* TLKEditorClass::Create(QWidget* owner) const {
  if (!Factory) throw ELKEditorError(LKFormat("Cannot create an instance of %s.", Name));
  return Factory(owner);
}

const TLKEditorClass* TLKEditor::StaticEditorClass() {
  static const TLKEditorClass* cls =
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
        LKFormat("%s needs a session assigned to perform this operation.", ClassName()));
  return FSession;
}

void TLKEditor::RaiseCannotEdit(const TLKClass* cls) const {
  throw ELKEditorError(LKFormat("%s cannot edit an object of class %s.", ClassName(),
                                cls ? cls->Name : std::string("nil")));
}

// ---------------------------------------------------------------------------
// Registry

namespace {

struct TEditorPair {
  const TLKEditorClass* Editor;
  const TLKClass* Object;
};

std::vector<TEditorPair>*& Registry() {
  static std::vector<TEditorPair>* registry = nullptr;
  return registry;
}

// Without a base every editor class passes.
bool PassesBase(const TLKEditorClass* editor, const TLKEditorClass* base) {
  return !base || editor->InheritsFrom(base);
}

} // namespace

void RegisterEditor(const TLKEditorClass* editorClass, const TLKClass* objectClass) {
  auto*& registry = Registry();
  if (!registry) registry = new std::vector<TEditorPair>(); // lives until the process ends
  registry->push_back({editorClass, objectClass});
}

const TLKEditorClass* FindEditor(const TLKBaseEditable* obj, const TLKEditorClass* base) {
  const auto* registry = Registry();
  if (!registry || !obj) return nullptr;
  // The first match wins: a pair for a general object class hides a later pair for a class derived
  // from it, so special pairs must be registered earlier.
  for (const TEditorPair& p : *registry)
    if (obj->InheritsFrom(p.Object) && PassesBase(p.Editor, base)) return p.Editor;
  return nullptr;
}

void EnumerateEditors(const TEditorEnumerator& callback, bool unique, const TLKEditorClass* base) {
  const auto* registry = Registry();
  if (!registry) return;
  // A copy: a callback that registers must not invalidate the walk.
  const std::vector<TEditorPair> pairs = *registry;
  std::vector<const TLKEditorClass*> passed;
  for (const TEditorPair& p : pairs) {
    if (!PassesBase(p.Editor, base)) continue;
    if (unique) {
      // An editor registered for two object classes is reported once, at its first place.
      if (std::find(passed.begin(), passed.end(), p.Editor) != passed.end()) continue;
      passed.push_back(p.Editor);
    }
    callback(p.Editor);
  }
}
