#include "app/EditorTab.h"

#include "app/EditorTabHost.h"
#include "app/Messages.h"
#include "editors/ObjectNames.h"
#include "framework/widgets/LKObjectSelection.h"
#include "session/MorvekSession.h"

#include <QTabWidget>
#include <QVBoxLayout>

TMorvekEditorTab::TMorvekEditorTab(IEditorTabHost* host) : QWidget(host->Pages()), FHost(host) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TMorvekEditorTab::~TMorvekEditorTab() {
  // The editor, a child, goes with the widget; it ends its edit first,
  // while the selection it may edit is still there.
  FObjectGone.Reset();
  FObjectChanged.Reset();
  FOwnersChanged.clear();
  delete FEditor;
}

void TMorvekEditorTab::SetEditor(TLKEditor* editor) {
  if (editor == FEditor) return;
  FEditor = editor;
  if (!editor) return;
  editor->setParent(this);
  layout()->addWidget(editor);
}

void TMorvekEditorTab::SetEditedObject(TLKBaseEditable* obj) {
  if (obj == FEditedObject) return;
  FObjectGone.Reset();
  FObjectChanged.Reset();
  FOwnersChanged.clear();
  FEditedObject = obj;
  if (auto* o = dynamic_cast<TLKBaseObject*>(obj)) {
    FObjectGone = o->OnDestruction.Add(this, &TMorvekEditorTab::ObjectDestroyed);
    FObjectChanged = o->OnChange.Add(this, &TMorvekEditorTab::ObjectChanged);
  }
  // The caption names the owners too: a renamed station retitles the tabs
  // of its broadcasts and their transmissions.
  for (TLKBaseObject* owner : ObjectOwners(obj))
    FOwnersChanged.push_back(owner->OnChange.Add(this, &TMorvekEditorTab::ObjectChanged));
  UpdateCaption();
}

void TMorvekEditorTab::SetSelection(std::unique_ptr<TLKObjectSelection> selection) {
  FSelection = std::move(selection);
  SetEditedObject(FSelection.get());
  if (!FSelection) return;
  FSelection->OnChanged = [this] {
    if (!FSelection->Empty()) {
      UpdateCaption();
      return;
    }
    // None left: closed like the tab of a destroyed object.
    FSelection->OnChanged = nullptr;
    FHost->SetCurrentEditor(nullptr, nullptr);
    FEditedObject = nullptr;
    FHost->CloseTab(this);
  };
}

void TMorvekEditorTab::SetTabTitle(const std::string& title) {
  if (title == FTabTitle) return;
  FTabTitle = title;
  setAccessibleName(UTF8Text(title));
  UpdateCaption();
}

std::string TMorvekEditorTab::Caption() const {
  const QString name = UTF8Text(ObjectNameWithOwner(FEditedObject));
  const QString title = UTF8Text(FTabTitle);
  QString caption;
  if (!name.isEmpty() && !title.isEmpty())
    //: a tab's caption: the object shown (%1) and the tab's title (%2)
    caption = tr("%1: %2").arg(name, title);
  else if (!name.isEmpty())
    caption = name;
  else
    caption = title;
  if (auto* o = dynamic_cast<TMorvekObject*>(FEditedObject); o && o->Changed())
    //: a tab's caption (%1) while its object has unsent changes
    caption = tr("* %1").arg(caption);
  return caption.toStdString();
}

void TMorvekEditorTab::UpdateCaption() {
  QTabWidget* pages = FHost->Pages();
  const int index = pages->indexOf(this);
  if (index >= 0) pages->setTabText(index, UTF8Text(Caption()));
}

void TMorvekEditorTab::ObjectChanged(TLKBaseEditable*) {
  UpdateCaption();
}

void TMorvekEditorTab::ObjectDestroyed(TLKBaseEditable* sender) {
  if (sender != FEditedObject) return;
  // Also when this tab is not the visible one: the current editor is none
  // until another tab is shown.
  FHost->SetCurrentEditor(nullptr, nullptr);
  FObjectGone.Reset();
  FObjectChanged.Reset();
  FOwnersChanged.clear();
  FEditedObject = nullptr;
  FHost->CloseTab(this);
}

void TMorvekEditorTab::Shown() {
  FHost->SetCurrentEditor(FEditor, FEditedObject);
}
