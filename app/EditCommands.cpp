#include "app/EditCommands.h"

#include "app/Application.h"
#include "app/CommandRunner.h"
#include "app/EditorTab.h"
#include "app/Messages.h"
#include "framework/widgets/LKListView.h"
#include "framework/widgets/LKQtText.h"
#include "model/MorvekObject.h"
#include "session/MorvekSession.h"
#include "model/ObjectKey.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

TEditCommands::TEditCommands(QMainWindow* window, TMorvekSession& session, TCommandRunner& commands)
    : QObject(window), FWindow(window), FSession(session), FCommands(commands) {
  QMenuBar* bar = window->menuBar();
  auto* edit = bar->findChild<QMenu*>("EditMenu");
  if (!edit) {
    edit = new QMenu(tr("&Edit"), bar);
    edit->setObjectName("EditMenu");
    // After the File menu, when there is one.
    const QList<QAction*> menus = bar->actions();
    QAction* before = nullptr;
    for (int i = 0; i < menus.size(); ++i)
      if (menus[i]->menu() && menus[i]->menu()->objectName() == "FileMenu" && i + 1 < menus.size())
        before = menus[i + 1];
    if (before)
      bar->insertMenu(before, edit);
    else
      bar->addMenu(edit);
  }
  edit->addSeparator();
  FCopyValues = edit->addAction(tr("Copy &values"));
  FCopyValues->setObjectName("EditCopyValues");
  FCopyValues->setStatusTip(tr("Keep the values of the current object, to paste them onto others"));
  FPasteValues = edit->addAction(tr("&Paste values"));
  FPasteValues->setObjectName("EditPasteValues");
  FPasteValues->setStatusTip(tr("Give the copied values to every selected object of the same kind"));
  connect(FCopyValues, &QAction::triggered, this, [this] {
    if (FCommands.MayStart()) LKGuarded([this] { CopyValues(); });
  });
  connect(FPasteValues, &QAction::triggered, this, [this] {
    if (FCommands.MayStart()) LKGuarded([this] { PasteValues(); });
  });
}

TEditCommands::~TEditCommands() = default;

TEditCommands::TTargets TEditCommands::TargetsOf(QWidget* focus) {
  TTargets out;
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* list = qobject_cast<TLKListView*>(w)) {
      out.List = list;
      if (TLKListItem* row = list->Selected()) out.Current = dynamic_cast<TMorvekObject*>(row->Data());
      for (TLKListItem* row : list->SelectedItems())
        if (auto* o = dynamic_cast<TMorvekObject*>(row->Data())) out.Selected.push_back(o);
      return out;
    }
    if (auto* tab = qobject_cast<TMorvekEditorTab*>(w)) {
      if (auto* o = dynamic_cast<TMorvekObject*>(tab->EditedObject())) {
        out.Current = o;
        out.Selected.push_back(o);
      }
      return out;
    }
  }
  return out;
}

void TEditCommands::Refuse(const QString& title, const QString& text) {
  ShowMessageBox(FWindow, TMessageKind::Information, title, text);
}

bool TEditCommands::CopyValues() {
  const TTargets targets = TargetsOf(QApplication::focusWidget());
  if (!targets.Current) {
    Refuse(tr("Copy values"), tr("Select the object whose values to copy, in a list or its editor."));
    return false;
  }
  FCopied = TObjectBatch::CopyValues(*targets.Current);
  QString text;
  for (const auto& [caption, value] : TObjectBatch::DescribeValues(*targets.Current, FCopied)) {
    QString v = LKToQString(value);
    v.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text += LKToQString(caption) + QLatin1Char('\t') + v + QLatin1Char('\n');
  }
  QApplication::clipboard()->setText(text);
  return true;
}

bool TEditCommands::PasteValues() {
  if (FCopied.Empty()) {
    Refuse(tr("Paste values"), tr("No values have been copied: use Copy values on an object first."));
    return false;
  }
  const TTargets targets = TargetsOf(QApplication::focusWidget());
  if (targets.Selected.empty()) {
    Refuse(tr("Paste values"), tr("Select the objects to paste the values onto, in a list or an editor."));
    return false;
  }
  for (TMorvekObject* o : targets.Selected)
    if (o->ClassType() != FCopied.Kind) {
      Refuse(tr("Paste values"),
             tr("The copied values are those of a %1; they cannot be pasted onto a %2.")
                 .arg(LKToQString(ObjectKindCaption(FCopied.Kind)),
                      LKToQString(ObjectKindCaption(o->ClassType()))));
      return false;
    }
  // The rows change in one update of the list.
  if (targets.List) targets.List->BeginUpdate();
  struct TClose {
    TLKListView* List;
    ~TClose() {
      if (List) List->EndUpdate();
    }
  } close{targets.List};
  TObjectBatch::PasteValues(FSession, targets.Selected, FCopied,
                            TObjectBatch::PasteLabel(targets.Selected));
  return true;
}
