/*
 * Puts a search field and a row count above a list. Typing goes from the field's textChanged to
 * the list's filter and then to the count, which reads how many rows the filter left. Signals of
 * the list's shown model update the count too, so it follows rows that come or go by other ways.
 */
#include "framework/widgets/LKListFilter.h"

#include "framework/widgets/LKListView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <utility>

TLKListFilter::TLKListFilter(TLKListView* list, const QString& noun, TCountText countText,
                             QWidget* parent)
    : QWidget(parent), FList(list), FCountText(std::move(countText)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  FField = new QLineEdit(this);
  FField->setObjectName("SearchField");
  FField->setPlaceholderText(tr("Search %1").arg(noun));
  FField->setAccessibleName(tr("Search %1").arg(noun));
  FField->setClearButtonEnabled(true);
  FField->setMinimumWidth(250);
  // Lets eventFilter see Escape before the field handles it.
  FField->installEventFilter(this);
  FCount = new QLabel(this);
  FCount->setObjectName("RowCount");
  // As wide as its text, whatever the field beside it asks for.
  FCount->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  FCount->setContentsMargins(4, 0, 6, 0); // clear of the field and the window's edge
  row->addWidget(FField, 1);
  row->addWidget(FCount);
  connect(FField, &QLineEdit::textChanged, this, [this](const QString& text) {
    FList->SetFilterText(text);
    UpdateCount();
  });
  QAbstractItemModel* shown = FList->model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(shown, signal, this, [this] { UpdateCount(); });
  connect(shown, &QAbstractItemModel::modelReset, this, [this] { UpdateCount(); });
  connect(shown, &QAbstractItemModel::layoutChanged, this, [this] { UpdateCount(); });
  UpdateCount();
}

void TLKListFilter::SetText(const QString& text) {
  FField->setText(text);
}

QString TLKListFilter::Text() const {
  return FField->text();
}

void TLKListFilter::UpdateCount() {
  // Thousands grouped even in the C locale ("3,456"), which omits them.
  QLocale locale;
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  // The plural form follows the total, not the rows shown. One arg call fills both places, so what
  // is put in for %1 is not searched for %2.
  FCount->setText(FCountText(FList->Count())
                      .arg(locale.toString(FList->VisibleCount()), locale.toString(FList->Count())));
}

bool TLKListFilter::eventFilter(QObject* watched, QEvent* event) {
  // Escape is taken only while there is text to clear; on an empty field it passes on, so it can
  // still close a dialog.
  if (watched == FField && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !FField->text().isEmpty()) {
    FField->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
