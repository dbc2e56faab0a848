// RecentFiles: the transaction files opened or saved last, most recent
// first, kept in the state file so that File > Open recent lists them in
// the next run too.
#pragma once

#include <QString>
#include <QStringList>

class TRecentFiles {
public:
  // How many the list keeps.
  static constexpr int MaxCount = 8;

  // The files, most recent first (absolute paths as they were added).
  static QStringList Files();
  // path goes to the front (once); the oldest beyond MaxCount go.
  static void Add(const QString& path);
  static void Remove(const QString& path);
  static void Clear();
  // Drops the files that are no longer there; returns those that are.
  static QStringList Existing();
};
