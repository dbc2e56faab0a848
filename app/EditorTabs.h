// EditorTabs: the editor tabs in the middle of the main window. The three
// fixed lists of the whole session, and one tab per object opened for
// editing; the Window menu's commands over them; the layout each kind of
// view had last (column widths, sort, filter text).
#pragma once

#include "app/EditorTabHost.h"

#include <QObject>

class QAction;
class QMainWindow;
class QMenuBar;
class QTabWidget;
class QToolBar;
class TCommandRunner;
class TLKBaseEditable;
class TLKEditor;
class TLKEditorClass;
class TLKObjectSelection;
class TMorvekEditorTab;
class TMorvekSession;

class TEditorTabs : public QObject, public IEditorTabHost {
  Q_OBJECT
public:
  // The pages become window's central widget; an editor that appends tool
  // buttons puts them on mainBar. Commands over the tabs start through
  // commands.
  TEditorTabs(QMainWindow* window, TMorvekSession& session, TCommandRunner& commands,
              QToolBar* mainBar);
  ~TEditorTabs() override;

  QTabWidget* Pages() const override { return FPages; }
  int Count() const;
  TMorvekEditorTab* Tab(int index) const;
  TMorvekEditorTab* CurrentTab() const;
  TMorvekSession& Session() const { return FSession; }

  // The three lists of the whole session, which stay; the first is shown.
  // The session's requests to edit an object open tabs from now on.
  void OpenFixedTabs();
  // Every tab goes (the window closes), while the session is whole.
  void CloseAll();

  // The tab showing obj with an editor of exactly that class: an open one
  // is made current, otherwise a new one is opened.
  TMorvekEditorTab* OpenEditor(const TLKEditorClass* editorClass, TLKBaseEditable* obj);
  void SetCurrentEditor(TLKEditor* editor, TLKBaseEditable* obj) override;
  TLKEditor* CurrentEditor() const { return FCurrentEditor; }
  TLKBaseEditable* CurrentObject() const { return FCurrentObject; }
  // A new tab editing a copy of selection with the editor registered for
  // its objects' class; none (and a message) when there is none. An editor
  // that edits one object at a time opens on the first of them.
  TMorvekEditorTab* OpenSelectionEditor(const TLKObjectSelection& selection);
  // The session's request to edit node: opens the registered editor, or
  // says that there is none. A selection of several objects (see
  // TLKObjectSelection) opens an editor of all of them.
  void EditObjectRequested(TLKBaseEditable* sender, TLKBaseEditable* node);
  // Takes a tab whose object is gone out of the window; it goes once the
  // current event is done (the object may have gone from inside its editor).
  void CloseTab(TMorvekEditorTab* tab) override;
  // The user closes a tab (its close button, a middle click, Ctrl+W): the
  // fixed tabs stay; the object and its changes stay in the session.
  void CloseTabRequested(int index);
  // Puts the focus into the tab shown: its first field, or its list.
  void FocusCurrentTab();
  // Ctrl+Tab / Ctrl+Shift+Tab: the next or previous tab, round the end.
  void StepTab(int step);

  // The Window menu, added to bar: close, next and previous tab.
  void CreateWindowMenu(QMenuBar* bar);
  QAction* CloseTabAction() const { return FCloseTab; }
  QAction* NextTabAction() const { return FNextTab; }
  QAction* PreviousTabAction() const { return FPreviousTab; }

  // The layout of each tab's views, and the filter texts, to the state file.
  void SaveLayout();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PageChanged(int index);
  void SaveTabLayout(TMorvekEditorTab* tab);
  void RestoreTabLayout(TMorvekEditorTab* tab);

  QWidget* FWindow;
  TMorvekSession& FSession;
  TCommandRunner& FCommands;
  QToolBar* FMainBar;
  QTabWidget* FPages = nullptr;
  QAction* FCloseTab = nullptr;
  QAction* FNextTab = nullptr;
  QAction* FPreviousTab = nullptr;
  TLKEditor* FCurrentEditor = nullptr;
  TLKBaseEditable* FCurrentObject = nullptr;
};
