// EditorTabHost: IEditorTabHost, what an editor tab asks of the tabs that
// hold it, so that a tab need not know their class.
#pragma once

class QTabWidget;
class TLKBaseEditable;
class TLKEditor;
class TMorvekEditorTab;

class IEditorTabHost {
public:
  // The tab widget whose pages the tabs are.
  virtual QTabWidget* Pages() const = 0;
  // The editor and its object have become current (none: null).
  virtual void SetCurrentEditor(TLKEditor* editor, TLKBaseEditable* obj) = 0;
  // Takes a tab whose object is gone out of the window.
  virtual void CloseTab(TMorvekEditorTab* tab) = 0;

protected:
  ~IEditorTabHost() = default;
};
