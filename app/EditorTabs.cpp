#include "app/EditorTabs.h"

#include "app/Application.h"
#include "app/CommandRunner.h"
#include "app/EditorTab.h"
#include "app/Messages.h"
#include "app/UserState.h"
#include "editors/StationList.h"
#include "editors/TransactionOverview.h"
#include "editors/TransmissionClassList.h"
#include "framework/widgets/LKListFilter.h"
#include "framework/widgets/LKObjectSelection.h"
#include "framework/widgets/LKRTTITable.h"
#include "session/MorvekSession.h"
#include "model/ObjectKey.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <functional>
#include <map>

namespace {

// A table of class TFoo keeps its sort under "views/TFoo/sort". Tables of the same class share
// these entries, so the one saved last decides how the next one opens.
QString ViewKey(const TLKRTTITable* table, const char* what) {
  return QString("views/%1/%2").arg(QString::fromStdString(table->ClassName()), what);
}

// Every splitter of a tab that has a name is remembered, per kind of
// editor: a new one needs only its objectName.
QList<QSplitter*> NamedSplitters(TMorvekEditorTab* tab) {
  QList<QSplitter*> out;
  if (!tab->Editor()) return out;
  for (QSplitter* splitter : tab->findChildren<QSplitter*>())
    if (!splitter->objectName().isEmpty()) out.append(splitter);
  return out;
}

QString SplitterKey(TMorvekEditorTab* tab, const QSplitter* splitter) {
  return QString("splitters/%1/%2")
      .arg(QString::fromStdString(tab->Editor()->ClassName()), splitter->objectName());
}

} // namespace

TEditorTabs::TEditorTabs(QMainWindow* window, TMorvekSession& session, TCommandRunner& commands,
                         QToolBar* mainBar)
    : FWindow(window), FSession(session), FCommands(commands), FMainBar(mainBar) {
  FPages = new QTabWidget(window);
  FPages->setObjectName("EditorPages");
  FPages->setDocumentMode(true);
  FPages->setTabsClosable(true);
  window->setCentralWidget(FPages);
  connect(FPages, &QTabWidget::currentChanged, this, &TEditorTabs::PageChanged);
  connect(FPages, &QTabWidget::tabCloseRequested, this, &TEditorTabs::CloseTabRequested);
  // A middle click on a tab closes it.
  FPages->tabBar()->installEventFilter(this);
}

TEditorTabs::~TEditorTabs() {
  // The callback set in OpenFixedTabs captures this, so it must not outlive the object. The
  // session has to be alive still at this point.
  FSession.OnEditObject = nullptr;
}

int TEditorTabs::Count() const {
  return FPages->count();
}

TMorvekEditorTab* TEditorTabs::Tab(int index) const {
  return qobject_cast<TMorvekEditorTab*>(FPages->widget(index));
}

TMorvekEditorTab* TEditorTabs::CurrentTab() const {
  return qobject_cast<TMorvekEditorTab*>(FPages->currentWidget());
}

// Saves no layout, unlike CloseTab: a caller that wants the layouts kept has to call SaveLayout
// first.
void TEditorTabs::CloseAll() {
  FCurrentEditor = nullptr;
  FCurrentObject = nullptr;
  while (FPages->count() > 0) {
    QWidget* page = FPages->widget(0);
    // Taken out before it is deleted, so that the switch to the next page happens while this
    // page's editor still exists and SetCurrentEditor can disable it.
    FPages->removeTab(0);
    delete page;
  }
  // Each removal showed the next tab for a moment: its editor is gone too.
  FCurrentEditor = nullptr;
  FCurrentObject = nullptr;
}

void TEditorTabs::CreateWindowMenu(QMenuBar* bar) {
  QMenu* window = bar->addMenu(tr("&Window"));
  window->setObjectName("WindowMenu");
  auto make = [this, window](const char* name, const QString& caption, const QString& hint,
                             QList<QKeySequence> keys, std::function<void()> handler) {
    QAction* action = window->addAction(caption);
    action->setObjectName(name);
    action->setStatusTip(hint);
    action->setToolTip(caption);
    action->setShortcuts(keys);
    // Also while the focus is in a list or a field of any tab.
    action->setShortcutContext(Qt::WindowShortcut);
    ShowShortcutInToolTip(action);
    connect(action, &QAction::triggered, this, [handler] { LKGuarded(handler); });
    return action;
  };
  FCloseTab = make("WindowCloseTab", tr("Close tab"),
                   tr("Close the current tab (its changes stay in the transaction)"),
                   {QKeySequence(Qt::CTRL | Qt::Key_W)},
                   [this] { CloseTabRequested(FPages->currentIndex()); });
  FNextTab = make("WindowNextTab", tr("Next tab"), tr("Show the next tab"),
                  {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, [this] { StepTab(1); });
  // Shift+Tab arrives as Backtab on most platforms.
  FPreviousTab = make("WindowPreviousTab", tr("Previous tab"), tr("Show the previous tab"),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
                      [this] { StepTab(-1); });
}

void TEditorTabs::OpenFixedTabs() {
  FCurrentEditor = nullptr;
  FCurrentObject = nullptr;
  FSession.OnEditObject = [this](TLKBaseEditable* sender, TLKBaseEditable* node) {
    EditObjectRequested(sender, node);
  };
  OpenEditor(TTransactionOverview::StaticEditorClass(), nullptr)
      ->SetTabTitle(tr("Transaction overview").toStdString());
  OpenEditor(TTransmissionClassList::StaticEditorClass(), nullptr)
      ->SetTabTitle(tr("Transmission classes").toStdString());
  OpenEditor(TStationList::StaticEditorClass(), nullptr)
      ->SetTabTitle(tr("Stations").toStdString());
  // The three lists of the whole session stay.
  for (int i = 0; i < FPages->count(); ++i) {
    static_cast<TMorvekEditorTab*>(FPages->widget(i))->SetFixed(true);
    for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
      if (QWidget* button = FPages->tabBar()->tabButton(i, side)) {
        FPages->tabBar()->setTabButton(i, side, nullptr);
        button->deleteLater();
      }
  }
  FPages->setCurrentIndex(0);
}

TMorvekEditorTab* TEditorTabs::OpenEditor(const TLKEditorClass* editorClass, TLKBaseEditable* obj) {
  TBusyCursor busy;
  for (int i = 0; i < FPages->count(); ++i) {
    auto* tab = qobject_cast<TMorvekEditorTab*>(FPages->widget(i));
    if (tab && tab->EditedObject() == obj && tab->Editor() &&
        tab->Editor()->EditorClass() == editorClass) {
      FPages->setCurrentIndex(i);
      return tab;
    }
  }
  auto* tab = new TMorvekEditorTab(this);
  FPages->addTab(tab, QString());
  tab->SetEditor(editorClass->Create(tab));
  tab->Editor()->SetSession(&FSession);
  tab->SetEditedObject(obj);
  tab->Editor()->BeginEdit(obj);
  RestoreTabLayout(tab);
  if (FPages->count() == 1)
    tab->Shown();
  else
    FPages->setCurrentIndex(FPages->count() - 1);
  // Opened to be worked in (the fixed tabs, opened before the window is
  // shown, leave the start to the login bar).
  if (FWindow->isVisible()) tab->Editor()->FocusFirst();
  return tab;
}

// When the last page is removed the index is -1 and nothing happens here: clearing the current
// editor is up to the code that closes the tab.
void TEditorTabs::PageChanged(int index) {
  // Only the tab just shown knows what it shows.
  if (auto* tab = qobject_cast<TMorvekEditorTab*>(FPages->widget(index))) tab->Shown();
}

void TEditorTabs::SetCurrentEditor(TLKEditor* editor, TLKBaseEditable* obj) {
  // Showing the same pair again must not append the editor's tool buttons a second time.
  if (editor == FCurrentEditor && obj == FCurrentObject) return;
  // The old editor is called here, so it must still exist; it is disabled before the new one is
  // enabled.
  if (FCurrentEditor) FCurrentEditor->DisableEditor();
  FCurrentEditor = editor;
  TLKEditorCapabilities caps;
  if (editor) {
    caps = editor->Capabilities();
    editor->EnableEditor();
    FCurrentObject = obj;
  } else {
    // Without an editor no object is current either, whatever obj was passed.
    FCurrentObject = nullptr;
  }
  if (editor && caps.Contains(ecToolAppends))
    editor->AppendToolButtons(LKMainToolBarAttachPoint, FMainBar);
}

TMorvekEditorTab* TEditorTabs::OpenSelectionEditor(const TLKObjectSelection& selection) {
  if (selection.Empty()) return nullptr;
  const TLKEditorClass* cls =
      FindEditor(selection.Objects().front(), TLKEditor::StaticEditorClass());
  if (!cls) {
    ShowError(FWindow, tr("No editor available to edit '%1'.")
                           .arg(UTF8Text(selection.Objects().front()->ClassName())));
    return nullptr;
  }
  TBusyCursor busy;
  auto* tab = new TMorvekEditorTab(this);
  FPages->addTab(tab, QString());
  tab->SetEditor(cls->Create(tab));
  tab->Editor()->SetSession(&FSession);
  tab->SetSelection(std::make_unique<TLKObjectSelection>(selection.Objects()));
  try {
    tab->Editor()->BeginEdit(tab->Selection());
  } catch (const ELKEditorError&) {
    // An editor that edits one object at a time: said so, rather than
    // quietly editing only one of those selected.
    FPages->removeTab(FPages->indexOf(tab));
    delete tab;
    ShowError(FWindow, tr("Several objects of the kind '%1' cannot be edited at once.")
                           .arg(UTF8Text(ObjectKindCaption(selection.ObjectClass()))));
    return nullptr;
  }
  RestoreTabLayout(tab);
  FPages->setCurrentIndex(FPages->indexOf(tab));
  tab->Shown();
  if (FWindow->isVisible()) tab->Editor()->FocusFirst();
  return tab;
}

void TEditorTabs::EditObjectRequested(TLKBaseEditable*, TLKBaseEditable* node) {
  if (auto* selection = dynamic_cast<TLKObjectSelection*>(node)) {
    OpenSelectionEditor(*selection);
    return;
  }
  // An update entry stands for its object.
  if (auto* update = dynamic_cast<TTransactionUpdate*>(node)) node = update->Instance();
  if (const TLKEditorClass* cls = FindEditor(node, TLKEditor::StaticEditorClass())) {
    OpenEditor(cls, node);
    return;
  }
  ShowError(FWindow, tr("No editor available to edit '%1'.").arg(UTF8Text(node->ClassName())));
}

void TEditorTabs::CloseTab(TMorvekEditorTab* tab) {
  SaveTabLayout(tab);
  // The window's own focus counts also while a dialog is in front (an
  // upload closes tabs under its messages).
  QWidget* focus = FWindow->focusWidget();
  const bool hadFocus = focus && (focus == tab || tab->isAncestorOf(focus));
  const int index = FPages->indexOf(tab);
  if (index >= 0) FPages->removeTab(index);
  tab->hide();
  // Out of the window at once: nothing it holds (typed input it refused)
  // counts for the window's commands until it is gone.
  tab->setParent(nullptr);
  tab->deleteLater();
  // Not left to the window's chain, which would pass it on to whatever
  // follows the tab (the login bar): to the tab now shown.
  if (hadFocus) FocusCurrentTab();
}

void TEditorTabs::FocusCurrentTab() {
  if (TMorvekEditorTab* tab = CurrentTab())
    if (tab->Editor()) tab->Editor()->FocusFirst();
}

void TEditorTabs::CloseTabRequested(int index) {
  auto* tab = qobject_cast<TMorvekEditorTab*>(FPages->widget(index));
  // MayStart is asked last, so a fixed tab or an index without a tab never gets that far.
  if (!tab || tab->Fixed() || !FCommands.MayStart()) return;
  // Has to come before CloseTab: removing the page shows a neighbour, whose editor then becomes
  // the current one.
  if (tab->Editor() == FCurrentEditor) SetCurrentEditor(nullptr, nullptr);
  CloseTab(tab);
}

void TEditorTabs::StepTab(int step) {
  const int n = FPages->count();
  if (n < 2) return;
  // The remainder of a negative number is negative in C++, hence the added n. With three tabs,
  // stepping back from 0 gives -1, then 2; stepping on from 2 gives 0. The check above also keeps
  // n from being zero.
  FPages->setCurrentIndex(((FPages->currentIndex() + step) % n + n) % n);
}

bool TEditorTabs::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FPages->tabBar() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::MiddleButton) {
      const int index = FPages->tabBar()->tabAt(mouse->position().toPoint());
      // A middle click beside the tabs has index -1 and goes on to the tab bar as usual.
      if (index >= 0) {
        CloseTabRequested(index);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Remembered layout: the window's geometry; per kind of view its column
// widths and sort; per kind of editor its filter text and the positions of
// its named splitters.

void TEditorTabs::SaveTabLayout(TMorvekEditorTab* tab) {
  QSettings& state = UserState();
  for (TLKRTTITable* table : tab->findChildren<TLKRTTITable*>()) {
    TLKListView* list = table->ListView();
    QVariantMap widths;
    for (const auto& [caption, width] : list->Widths())
      widths.insert(UTF8Text(caption), width);
    state.setValue(ViewKey(table, "widths"), widths);
    state.setValue(ViewKey(table, "sort"), UTF8Text(list->SortCaption()));
    state.setValue(ViewKey(table, "descending"), list->SortOrder() == Qt::DescendingOrder);
  }
  if (tab->Editor())
    for (TLKListFilter* filter : tab->findChildren<TLKListFilter*>())
      state.setValue("filters/" + UTF8Text(tab->Editor()->ClassName()), filter->Text());
  for (QSplitter* splitter : NamedSplitters(tab))
    state.setValue(SplitterKey(tab, splitter), splitter->saveState());
}

void TEditorTabs::RestoreTabLayout(TMorvekEditorTab* tab) {
  QSettings& state = UserState();
  for (TLKRTTITable* table : tab->findChildren<TLKRTTITable*>()) {
    TLKListView* list = table->ListView();
    const QVariantMap widths = state.value(ViewKey(table, "widths")).toMap();
    if (!widths.isEmpty()) {
      std::map<std::string, int> w;
      for (auto it = widths.begin(); it != widths.end(); ++it) {
        bool ok = false;
        const int width = it.value().toInt(&ok);
        // A hand-edited state file must not hide a column.
        if (ok && width > 0 && width < 10000) w[it.key().toStdString()] = width;
      }
      list->SetWidths(w);
    }
    const QString sort = state.value(ViewKey(table, "sort")).toString();
    if (!sort.isEmpty())
      list->SetSort(sort.toStdString(), state.value(ViewKey(table, "descending")).toBool()
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder);
  }
  if (tab->Editor())
    for (TLKListFilter* filter : tab->findChildren<TLKListFilter*>()) {
      const QString text =
          state.value("filters/" + UTF8Text(tab->Editor()->ClassName())).toString();
      if (!text.isEmpty()) filter->SetText(text);
    }
  // What a state file holds that a splitter does not take (another build's,
  // a hand edit) leaves that splitter as it was made.
  for (QSplitter* splitter : NamedSplitters(tab)) {
    const QByteArray saved = state.value(SplitterKey(tab, splitter)).toByteArray();
    if (!saved.isEmpty()) splitter->restoreState(saved);
  }
}

// Goes from left to right, so of two tabs with the same kind of view the right one's layout is
// kept.
void TEditorTabs::SaveLayout() {
  for (int i = 0; i < FPages->count(); ++i)
    if (auto* tab = qobject_cast<TMorvekEditorTab*>(FPages->widget(i))) SaveTabLayout(tab);
}
