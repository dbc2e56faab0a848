// LKEditorRegistry: which editor class edits which object class.
#pragma once

#include <functional>

class TLKBaseEditable;
struct TLKClass;
struct TLKEditorClass;

// Editor registry: ordered (editor class, object class) pairs, never emptied.

void RegisterEditor(const TLKEditorClass* editorClass, const TLKClass* objectClass);
// The editor class of the first pair whose object class obj is (or derives
// from) and, with base given, whose editor class derives from base.
const TLKEditorClass* FindEditor(const TLKBaseEditable* obj, const TLKEditorClass* base = nullptr);
using TEditorEnumerator = std::function<void(const TLKEditorClass* AEditorClass)>;
void EnumerateEditors(const TEditorEnumerator& callback, bool unique,
                      const TLKEditorClass* base = nullptr);
