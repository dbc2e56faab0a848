#include "app/HelpWindow.h"

#include "framework/widgets/LKTranslations.h"

#include <QFile>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QString THelpWindow::GuideResource() {
  // The guide in the window's language, where there is one.
  const QString candidate =
      QStringLiteral(":/help/user-guide_%1.html").arg(QString::fromStdString(LKChosenLanguage()));
  return QFile::exists(candidate) ? candidate : QStringLiteral(":/help/user-guide.html");
}

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle(tr("Morvek Editor user guide"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FBrowser = new QTextBrowser(this);
  FBrowser->setObjectName("HelpBrowser");
  // The guide's own links move within it; an address outside it opens in
  // the desktop's browser.
  FBrowser->setOpenExternalLinks(true);
  FBrowser->document()->setDocumentMargin(12);
  FBrowser->setSource(QUrl(QStringLiteral("qrc") + GuideResource()));
  layout->addWidget(FBrowser);
  // Escape closes it from wherever the focus is inside it.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  close->setContext(Qt::WidgetWithChildrenShortcut);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  resize(720, 640);
}

THelpWindow* THelpWindow::ShowFor(QWidget* owner) {
  auto* window = owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!window) window = new THelpWindow(owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
