// The rows of the review's changes as (depth, text), depth first, as a
// person reads them with every row open.
#pragma once

#include <QAbstractItemModel>
#include <QTreeView>

#include <functional>

#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<int, std::string>> ReviewRows(const QTreeView* view) {
  std::vector<std::pair<int, std::string>> out;
  const QAbstractItemModel* m = view->model();
  std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
    for (int i = 0; i < m->rowCount(parent); ++i) {
      const QModelIndex row = m->index(i, 0, parent);
      out.emplace_back(depth, m->data(row, Qt::DisplayRole).toString().toStdString());
      walk(row, depth + 1);
    }
  };
  walk(QModelIndex(), 0);
  return out;
}
