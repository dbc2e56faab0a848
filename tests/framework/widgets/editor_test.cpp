// The editor base: the host protocol, the session link and the registry.
#include "framework/widgets/LKEditor.h"

#include <QLabel>
#include <QPointer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The destructor is protected, so tests cannot put one on the stack or delete it directly; they
// make it with LKMake and hold it in a TLKOwned.
class TThing : public TLKBaseObject {
  LK_DECLARE_CLASS()
protected:
  ~TThing() override = default;
};
class TSubThing : public TThing {
  LK_DECLARE_CLASS()
protected:
  ~TSubThing() override = default;
};
// A sibling of TThing, not a descendant: the object that TProbeEditor must refuse and for which
// the registry must find nothing.
class TOtherThing : public TLKBaseObject {
  LK_DECLARE_CLASS()
protected:
  ~TOtherThing() override = default;
};

const TLKClass* TThing::StaticClass() {
  // Built on the first call and kept for the life of the process, so each call gives the same
  // pointer.
  static const TLKClass* cls =
      TLKClassBuilder<TThing>("TThing", TLKBaseObject::StaticClass()).Build();
  return cls;
}
const TLKClass* TSubThing::StaticClass() {
  // Naming TThing's class as the parent builds that one first if need be, and is what lets a
  // TSubThing pass where a TThing is asked for.
  static const TLKClass* cls =
      TLKClassBuilder<TSubThing>("TSubThing", TThing::StaticClass()).Build();
  return cls;
}
const TLKClass* TOtherThing::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TOtherThing>("TOtherThing", TLKBaseObject::StaticClass()).Build();
  return cls;
}

// What an editor saw when its edit ended.
struct TEndEditLog {
  int Calls = 0;
  bool ChildAlive = false;
  bool ObjectAlive = false;
  bool DestructorRanBefore = false; // a destructor body ran before EndEdit
};

// An editor that binds to a TThing, owns a child label, and logs EndEdit.
class TProbeEditor : public TLKEditor {
  LK_DECLARE_EDITOR()
public:
  // Not owned, and null means no logging. The log must outlive the editor, because deleting an
  // editor that is still editing calls EndEdit, which writes to it.
  TEndEditLog* Log = nullptr;

  void BeginEdit(TLKBaseEditable* obj) override {
    // Checked before the cast and before the base class hears of the object, so a refusal leaves
    // the editor unbound. Null passes: an edit may begin without an object.
    if (obj && !obj->InheritsFrom(TThing::StaticClass())) RaiseCannotEdit(obj->ClassType());
    FObject = static_cast<TThing*>(obj);
    TLKEditor::BeginEdit(obj);
  }
  void EndEdit() override {
    // Logged before FObject is cleared below; the other way round ObjectAlive would be false each
    // time.
    if (Log) {
      ++Log->Calls;
      // The QPointer turns null once the label is destroyed, so the text is read only from a
      // living child.
      Log->ChildAlive = !FChild.isNull() && FChild->text() == "child";
      Log->ObjectAlive = FObject.Get() != nullptr;
      Log->DestructorRanBefore = FDestructorRan;
    }
    FObject = nullptr;
    TLKEditor::EndEdit();
  }

protected:
  explicit TProbeEditor(QWidget* owner)
      : TLKEditor(owner), FChild(new QLabel(QStringLiteral("child"), this)) {}

public:
  // Marks that destruction has begun, for an EndEdit that comes too late. One called from a base
  // class destructor would not reach this override at all and would show as a missing call in the
  // log.
  ~TProbeEditor() override { FDestructorRan = true; }

private:
  QPointer<QLabel> FChild;
  TLKRef<TThing> FObject;
  bool FDestructorRan = false;
};
LK_IMPLEMENT_EDITOR(TProbeEditor, TLKEditor)

class TOtherEditor : public TLKEditor {
  LK_DECLARE_EDITOR()
protected:
  using TLKEditor::TLKEditor;
};
LK_IMPLEMENT_EDITOR(TOtherEditor, TLKEditor)

class TAbstractEditor : public TLKEditor {
  LK_DECLARE_EDITOR()
public:
  // Pure, so the class cannot be instantiated and its editor class has nothing to create.
  virtual void Hook() = 0;

protected:
  using TLKEditor::TLKEditor;
};
LK_IMPLEMENT_EDITOR(TAbstractEditor, TLKEditor)

std::string ErrorOf(const std::function<void()>& f) {
  // Gives the message of what f throws, or a fixed text when it throws nothing, so that a
  // comparison with the expected message fails readably.
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Editor, StartsUnboundDisabledWithoutSessionAndWithoutCapabilities) {
  std::unique_ptr<TProbeEditor> editor(LKCreateEditor<TProbeEditor>());
  EXPECT_FALSE(editor->EditorEnabled());
  EXPECT_FALSE(editor->Editing());
  EXPECT_EQ(editor->Session(), nullptr);
  EXPECT_TRUE(editor->Capabilities().Empty());
  editor->EnableEditor();
  EXPECT_TRUE(editor->EditorEnabled());
  editor->DisableEditor();
  EXPECT_FALSE(editor->EditorEnabled());
}

TEST(Editor, CapabilityMasksFollowTheOrdinals) {
  // Each capability sets the bit of its ordinal: 0x200 is 1 << 9 and 0x400 is 1 << 10, while 0x41
  // joins bits 0 and 6.
  EXPECT_EQ(TLKEditorCapabilities({ecToolAppends}).Mask(), 0x200u);
  EXPECT_EQ(TLKEditorCapabilities({ecPageAppends}).Mask(), 0x400u);
  EXPECT_EQ(TLKEditorCapabilities({ecUndo, ecSelectAll}).Mask(), 0x41u);
  EXPECT_TRUE(TLKEditorCapabilities::FromMask(0x200).Contains(ecToolAppends));
  EXPECT_EQ(LKMainToolBarAttachPoint, 131072u);
}

TEST(Editor, AssigningTheSameSessionTwiceLeavesOneSubscription) {
  // Declared before the editor and so destroyed after it: the editor can still take its handler
  // off a living session.
  TLKSession session;
  std::unique_ptr<TProbeEditor> editor(LKCreateEditor<TProbeEditor>());
  editor->SetSession(&session);
  editor->SetSession(&session);
  EXPECT_EQ(session.OnDestruction.Count(), 1u);
  EXPECT_EQ(editor->Session(), &session);
}

TEST(Editor, DestroyingTheEditorRemovesItsHandlerFromTheSession) {
  TLKSession session;
  auto* editor = LKCreateEditor<TProbeEditor>();
  editor->SetSession(&session);
  delete editor;
  EXPECT_EQ(session.OnDestruction.Count(), 0u);
}

TEST(Editor, ASessionDestroyedFirstLeavesTheEditorWithoutSessionButBound) {
  // Held by pointer so that it can be destroyed in mid-test, while the editor lives on.
  auto session = std::make_unique<TLKSession>();
  TEndEditLog log;
  std::unique_ptr<TProbeEditor> editor(LKCreateEditor<TProbeEditor>());
  editor->Log = &log;
  editor->SetSession(session.get());
  // Beginning with null still counts as editing, which the checks after the session's end rely on.
  editor->BeginEdit(nullptr);
  session.reset();
  EXPECT_EQ(editor->Session(), nullptr);
  EXPECT_TRUE(editor->Editing()); // no other notification
  EXPECT_EQ(log.Calls, 0);
  EXPECT_EQ(ErrorOf([&] { editor->RequireSession(); }),
            "TProbeEditor needs a session assigned to perform this operation.");
  EXPECT_THROW(editor->RequireSession(), ELKEditorNeedsSession);
  // The edit was never ended, so destroying the editor ends it and the count goes from 0 to 1.
  editor.reset(); // touches no session (the sanitizer build checks)
  EXPECT_EQ(log.Calls, 1);
}

// Whoever destroys the editor, its EndEdit runs once, before any destructor
// body, while its children and its bound object are there.
TEST(Editor, EndEditRunsOnceBeforeDestructionWithChildrenAndObjectAlive) {
  for (bool byParent : {false, true}) {
    SCOPED_TRACE(byParent ? "deleted by its parent" : "deleted directly");
    // Outlives the editor on both paths, so ObjectAlive depends only on when the editor lets go of
    // it.
    TLKOwned<TThing> thing = LKMake<TThing>();
    TEndEditLog log;
    auto* parent = new QWidget();
    auto* editor = LKCreateEditor<TProbeEditor>(parent);
    EXPECT_EQ(editor->parentWidget(), parent);
    editor->Log = &log;
    editor->BeginEdit(thing.get());
    if (byParent)
      delete parent;
    else {
      // A deleted child leaves its parent's list of children, so deleting the parent next does not
      // delete the editor again.
      delete editor;
      delete parent;
    }
    EXPECT_EQ(log.Calls, 1);
    EXPECT_TRUE(log.ChildAlive);
    EXPECT_TRUE(log.ObjectAlive);
    EXPECT_FALSE(log.DestructorRanBefore);
  }
}

TEST(Editor, DestroyingAnUnboundEditorDoesNotEndAnEdit) {
  TEndEditLog log;
  auto* editor = LKCreateEditor<TProbeEditor>();
  editor->Log = &log;
  // The edit is ended by hand before the delete, so the count must stay at 1 rather than reach 2.
  editor->BeginEdit(nullptr);
  editor->EndEdit();
  EXPECT_EQ(log.Calls, 1);
  delete editor;
  EXPECT_EQ(log.Calls, 1);

  TEndEditLog never;
  // This one never began an edit, so its deletion has none to end.
  auto* fresh = LKCreateEditor<TProbeEditor>();
  fresh->Log = &never;
  delete fresh;
  EXPECT_EQ(never.Calls, 0);
}

TEST(Editor, RaiseCannotEditNamesEditorAndObjectClass) {
  std::unique_ptr<TProbeEditor> editor(LKCreateEditor<TProbeEditor>());
  TLKOwned<TOtherThing> other = LKMake<TOtherThing>();
  EXPECT_EQ(ErrorOf([&] { editor->BeginEdit(other.get()); }),
            "TProbeEditor cannot edit an object of class TOtherThing.");
  EXPECT_THROW(editor->BeginEdit(other.get()), ELKEditorError);
  // Both refused attempts threw before the base BeginEdit was reached.
  EXPECT_FALSE(editor->Editing());
}

TEST(EditorClass, MakesInstancesOfItsOwnClassAndRefusesAbstractOnes) {
  // Create returns a plain base pointer that the caller owns; the checks below show that the
  // instance still knows its own class.
  std::unique_ptr<TLKEditor> made(TProbeEditor::StaticEditorClass()->Create(nullptr));
  EXPECT_EQ(made->EditorClass(), TProbeEditor::StaticEditorClass());
  EXPECT_EQ(made->ClassName(), "TProbeEditor");
  EXPECT_TRUE(TProbeEditor::StaticEditorClass()->InheritsFrom(TLKEditor::StaticEditorClass()));
  EXPECT_FALSE(TLKEditor::StaticEditorClass()->InheritsFrom(TProbeEditor::StaticEditorClass()));
  EXPECT_THROW(TAbstractEditor::StaticEditorClass()->Create(nullptr), ELKEditorError);
}

// The registry is process-wide and never emptied: these classes are
// registered once, here only.
TEST(EditorRegistry, FindsByObjectClassAncestryAndEditorBase) {
  // The order of these three calls matters to the checks below. A TSubThing matches all three
  // pairs, and the first is taken although the second names its class exactly.
  RegisterEditor(TProbeEditor::StaticEditorClass(), TThing::StaticClass());
  RegisterEditor(TOtherEditor::StaticEditorClass(), TSubThing::StaticClass());
  // A second pair for the same editor class, so that listing pairs and listing distinct classes
  // give different counts.
  RegisterEditor(TOtherEditor::StaticEditorClass(), TThing::StaticClass());

  TLKOwned<TThing> thing = LKMake<TThing>();
  TLKOwned<TSubThing> sub = LKMake<TSubThing>();
  TLKOwned<TOtherThing> other = LKMake<TOtherThing>();
  // The pair registered first wins, also for a derived class.
  EXPECT_EQ(FindEditor(thing.get()), TProbeEditor::StaticEditorClass());
  EXPECT_EQ(FindEditor(sub.get()), TProbeEditor::StaticEditorClass());
  EXPECT_EQ(FindEditor(sub.get(), TLKEditor::StaticEditorClass()),
            TProbeEditor::StaticEditorClass());
  // A base editor class skips pairs whose editor does not derive from it.
  EXPECT_EQ(FindEditor(sub.get(), TOtherEditor::StaticEditorClass()),
            TOtherEditor::StaticEditorClass());
  EXPECT_EQ(FindEditor(nullptr), nullptr);
  // TOtherThing descends from neither registered class; the answer is null, not an exception.
  EXPECT_EQ(FindEditor(other.get()), nullptr);

  std::vector<std::string> all, unique, filtered;
  // With false each registered pair is reported, with true each editor class once: TOtherEditor
  // comes twice, then once.
  EnumerateEditors([&](const TLKEditorClass* c) { all.push_back(c->Name); }, false);
  EnumerateEditors([&](const TLKEditorClass* c) { unique.push_back(c->Name); }, true);
  EnumerateEditors([&](const TLKEditorClass* c) { filtered.push_back(c->Name); }, true,
                   TOtherEditor::StaticEditorClass());
  // Counted by name rather than compared as whole lists, as the process-wide registry may hold
  // other editors too.
  EXPECT_EQ(std::count(all.begin(), all.end(), "TOtherEditor"), 2);
  EXPECT_EQ(std::count(unique.begin(), unique.end(), "TOtherEditor"), 1);
  EXPECT_EQ(std::count(unique.begin(), unique.end(), "TProbeEditor"), 1);
  EXPECT_EQ(filtered, std::vector<std::string>{"TOtherEditor"});
}

} // namespace
