/*
 * Keeps pairs in registration order in one process-wide list, made by the first registration; a
 * lookup returns the first pair that fits, so an earlier general pair hides a later specific one.
 */
#include "framework/widgets/LKEditorRegistry.h"

#include "framework/LKBaseEditable.h"
#include "framework/widgets/LKEditorClass.h"

#include <algorithm>
#include <vector>

namespace {

struct TEditorPair {
  const TLKEditorClass* Editor;
  const TLKClass* Object;
};

// Returned by reference so that RegisterEditor can store the vector it makes; the pointer starts
// as null and is ready even for registrations run while globals are initialized.
std::vector<TEditorPair>*& Registry() {
  static std::vector<TEditorPair>* registry = nullptr;
  return registry;
}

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
      // An editor class paired with three object classes is called back once, at the place of its
      // first pair.
      if (std::find(passed.begin(), passed.end(), p.Editor) != passed.end()) continue;
      passed.push_back(p.Editor);
    }
    callback(p.Editor);
  }
}
