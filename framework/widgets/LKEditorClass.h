// LKEditorClass: the class handle of an editor class, the macros by which
// every editor class declares it, and the making of editors.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <type_traits>

class TLKEditor;

// The class handle of an editor class: its name (used in messages), its
// ancestor, and the factory that makes an instance with an owner. Abstract
// classes have no factory.
struct TLKEditorClass {
  std::string Name;
  const TLKEditorClass* Parent = nullptr;
  std::function<TLKEditor*(QWidget* owner)> Factory;

  bool InheritsFrom(const TLKEditorClass* base) const; // true for the class itself too
  // A new editor owned (and parented) by owner; throws ELKEditorError for an
  // abstract class.
  TLKEditor* Create(QWidget* owner) const;
};

// Every editor class declares its handle with LK_DECLARE_EDITOR() in its body
// and LK_IMPLEMENT_EDITOR(Class, Parent) in its .cpp.
#define LK_DECLARE_EDITOR()                                                                        \
public:                                                                                            \
  static const TLKEditorClass* StaticEditorClass();                                                \
  const TLKEditorClass* EditorClass() const override {                                             \
    return StaticEditorClass();                                                                    \
  }                                                                                                \
                                                                                                   \
private:

// Editors run their pre-destruction step (EndEdit while bound) before any
// destructor body: every editor is made as this final wrapper, whose
// destructor is the first to run, whether the editor is deleted directly or
// by its Qt parent. That is why editor constructors are protected and
// editors are made only through LKCreateEditor or their class handle.
template <class T> class TLKEditorInstance final : public T {
public:
  explicit TLKEditorInstance(QWidget* owner) : T(owner) {}
  ~TLKEditorInstance() override { this->BeforeDestruction(); }
};

template <class T> T* LKCreateEditor(QWidget* owner = nullptr) {
  static_assert(std::is_base_of_v<TLKEditor, T>, "not an editor class");
  return new TLKEditorInstance<T>(owner);
}

namespace lk_detail {
template <class T> std::function<TLKEditor*(QWidget*)> EditorFactory() {
  if constexpr (std::is_abstract_v<T>)
    return nullptr;
  else
    return [](QWidget* owner) -> TLKEditor* { return LKCreateEditor<T>(owner); };
}
} // namespace lk_detail

#define LK_IMPLEMENT_EDITOR(Class, ParentClass)                                                    \
  const TLKEditorClass* Class::StaticEditorClass() {                                               \
    static const TLKEditorClass* cls = new TLKEditorClass{                                         \
        #Class, ParentClass::StaticEditorClass(), lk_detail::EditorFactory<Class>()};              \
    return cls;                                                                                    \
  }
