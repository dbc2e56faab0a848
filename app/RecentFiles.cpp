/*
 * Keeps the list as one UserState value that is read again whenever it is needed, so changes start
 * from the list as Files has tidied it.
 */
#include "app/RecentFiles.h"

#include "app/UserState.h"

#include <QFileInfo>

namespace {

const char* const Key = "files/recent";

void Store(const QStringList& files) {
  UserState().setValue(Key, files);
}

} // namespace

QStringList TRecentFiles::Files() {
  QStringList out;
  // A hand-edited state file may hold anything: empty names and repeats go.
  for (const QString& f : UserState().value(Key).toStringList())
    if (!f.isEmpty() && !out.contains(f) && out.size() < MaxCount) out.append(f);
  return out;
}

void TRecentFiles::Add(const QString& path) {
  if (path.isEmpty()) return;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = Files();
  // Removing first moves a known path instead of repeating it: adding /b to /a, /b, /c gives /b,
  // /a, /c.
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > MaxCount)
    files.removeLast();
  Store(files);
}

void TRecentFiles::Remove(const QString& path) {
  QStringList files = Files();
  // Compares exact strings, so path must be spelled as Files returns it.
  if (files.removeAll(path) > 0) Store(files);
}

void TRecentFiles::Clear() {
  UserState().remove(Key);
}

QStringList TRecentFiles::Existing() {
  const QStringList files = Files();
  QStringList there;
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) there.append(f);
  if (there.size() != files.size()) Store(there);
  return there;
}
