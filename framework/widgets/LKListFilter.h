// LKListFilter: a search field above a list: rows are filtered as the user
// types (ignoring case, in any column), Escape clears the field, and a label
// tells how many rows are shown of how many ("12 of 3,456 stations").
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class TLKListView;

class TLKListFilter : public QWidget {
  Q_OBJECT
public:
  // noun names the rows ("stations").
  TLKListFilter(TLKListView* list, const QString& noun, QWidget* parent);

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
  QString FNoun;
  QLineEdit* FField;
  QLabel* FCount;
};
