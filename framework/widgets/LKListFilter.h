// LKListFilter: a search field above a list: rows are filtered as the user
// types (ignoring case, in any column), Escape clears the field, and a label
// tells how many rows are shown of how many ("12 of 3,456 stations").
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class TLKListView;

class TLKListFilter : public QWidget {
  Q_OBJECT
public:
  // The count's text for total rows, in the plural form total needs, with
  // %1 for the rows shown and %2 for all of them: "%1 of %2 stations".
  using TCountText = std::function<QString(int total)>;
  // noun names the rows in the search field ("stations").
  TLKListFilter(TLKListView* list, const QString& noun, TCountText countText, QWidget* parent);

  QLineEdit* Field() const { return FField; }
  QLabel* Count() const { return FCount; }
  void SetText(const QString& text);
  QString Text() const;
  // Brings the count up to date (rows came, went or changed).
  void UpdateCount();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TLKListView* FList;
  TCountText FCountText;
  QLineEdit* FField;
  QLabel* FCount;
};
