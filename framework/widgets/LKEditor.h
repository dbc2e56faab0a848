// LKEditor: TLKEditor, the base of every control that shows or edits
// objects inside a session, and the protocol by which a host drives it. The
// header also brings the editor's class handle (LKEditorClass.h) and the
// registry that tells which editor class edits which object class
// (LKEditorRegistry.h).
#pragma once

#include "framework/LKBase.h"
#include "framework/LKSession.h"
#include "framework/widgets/LKEditorClass.h"
#include "framework/widgets/LKEditorRegistry.h"
#include "framework/widgets/LKFocusOrder.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class QMenu;
class QTabWidget;
class QToolBar;

class ELKEditorError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class ELKEditorNeedsSession : public ELKEditorError {
public:
  using ELKEditorError::ELKEditorError;
};

enum TLKEditorCapability : uint32_t {
  ecUndo,
  ecRedo,
  ecCut,
  ecCopy,
  ecPaste,
  ecDelete,
  ecSelectAll,
  ecMenuAppends,
  ecControlAppends,
  ecToolAppends,
  ecPageAppends
};

// A set of capabilities as a bit mask: bit n for ordinal n.
class TLKEditorCapabilities {
public:
  constexpr TLKEditorCapabilities() = default;
  constexpr TLKEditorCapabilities(std::initializer_list<TLKEditorCapability> caps) {
    for (auto c : caps)
      FMask |= Bit(c);
  }
  static constexpr TLKEditorCapabilities FromMask(uint32_t mask) {
    TLKEditorCapabilities s;
    s.FMask = mask & 0x7FF;
    return s;
  }
  constexpr uint32_t Mask() const { return FMask; }
  constexpr bool Contains(TLKEditorCapability c) const { return (FMask & Bit(c)) != 0; }
  constexpr bool Empty() const { return FMask == 0; }
  constexpr TLKEditorCapabilities& Include(TLKEditorCapability c) {
    FMask |= Bit(c);
    return *this;
  }
  constexpr bool operator==(const TLKEditorCapabilities&) const = default;

private:
  static constexpr uint32_t Bit(TLKEditorCapability c) { return uint32_t(1) << c; }
  uint32_t FMask = 0;
};

// A place in the host's GUI where an editor may append items.
using TLKGUIAttachPoint = uint32_t;
// The one attach point the host passes: its main tool bar.
constexpr TLKGUIAttachPoint LKMainToolBarAttachPoint = 0x20000;

class TLKEditor : public QWidget, public ILKFocusOrder {
  Q_OBJECT
public:
  static const TLKEditorClass* StaticEditorClass();
  // The handle of the editor's run-time class.
  virtual const TLKEditorClass* EditorClass() const { return StaticEditorClass(); }
  // The run-time class name; the first %s of every editor message.
  const std::string& ClassName() const { return EditorClass()->Name; }

  // Properties.
  TLKEditorCapabilities Capabilities() const { return GetCapabilities(); }
  bool EditorEnabled() const { return FEditorEnabled; }
  TLKSession* Session() const { return FSession; }
  bool Editing() const { return FEditing; }

  // Hooks driven by the host, in this order of declaration.
  virtual void EndEdit();
  virtual TLKEditorCapabilities GetCapabilities() const;
  virtual void AttachSession(TLKSession* session);
  virtual void DetachSession(TLKSession* session);
  virtual void SetSession(TLKSession* session);
  virtual void DisableEditor();
  virtual void Undo() {}
  virtual void Redo() {}
  virtual void CutSelection() {}
  virtual void CopySelection() {}
  virtual void PasteClipboard() {}
  virtual void DeleteSelection() {}
  virtual void SelectAll() {}
  virtual void EnableEditor();
  // Binds the editor to obj (none for views of a whole container). The base
  // only sets the editing flag.
  virtual void BeginEdit(TLKBaseEditable* obj);
  virtual void AppendMenuItems(TLKGUIAttachPoint, QMenu*) {}
  virtual void AppendControls(TLKGUIAttachPoint, QWidget*, int32_t) {}
  virtual void AppendPages(TLKGUIAttachPoint, QTabWidget*) {}
  virtual void AppendToolButtons(TLKGUIAttachPoint, QToolBar*) {}
  virtual void RefreshEditor() {}
  // Sets prop to value on every object of a selection its controls show,
  // as one action: when one refuses, none keeps the value and the refusal
  // passes on. The base does it with LKStoreOnAll; an editor whose session
  // keeps a history of edits makes it one step of it.
  virtual void StoreOnAll(const std::vector<TLKBaseObject*>& objects, const PropInfo& prop,
                          const TLKVariant& value);

  // The keyboard: the controls in the order Tab visits them (the base: the
  // visual order), the one that takes the focus when the editor is opened
  // or comes back to view (the base: the first that can), and the focus
  // put there. The order is applied to the window's chain when the editor
  // is shown and again, should its controls have changed, before Tab moves
  // on; a host calls FocusFirst.
  std::vector<QWidget*> FocusOrder() const override;
  virtual QWidget* FirstFocus() const;
  void FocusFirst();
  void ArrangeFocusChain();

  // The session, or ELKEditorNeedsSession when there is none.
  TLKSession* RequireSession() const;
  // Raises ELKEditorError naming this editor and cls.
  [[noreturn]] void RaiseCannotEdit(const TLKClass* cls) const;

  // Public, as Qt parents delete their children; the pre-destruction step
  // still runs first (see TLKEditorInstance).
  ~TLKEditor() override;

protected:
  explicit TLKEditor(QWidget* owner);

  // Runs once, before any destructor body (see TLKEditorInstance): ends the
  // edit while the children and the bound object are still there.
  void BeforeDestruction();

  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;

private:
  void SessionDestroyed(TLKBaseEditable* sender);

  bool FEditorEnabled = false;
  bool FEditing = false;
  TLKSession* FSession = nullptr;
  TLKSubscription FSessionGone;
  bool FDestroying = false;
  // The order last applied: a control that went, or came, applies it anew.
  std::vector<QPointer<QWidget>> FAppliedOrder;
};
