/*
 * Builds the text in one string: a heading with the program's version, one bulleted line per
 * library, then the two folders.
 */
#include "app/AboutBox.h"

#include "MorvekVersion.h"
#include "app/LibraryVersions.h"
#include "app/MorvekConfig.h"

#include <QtGlobal>

QString AboutText() {
  QString text = QString("Morvek Editor %1\n\n"
                         "Edits the stations, broadcasts and transmissions of the Morvek "
                         "database of shortwave numbers stations and uploads the changes as one "
                         "transaction.\n\nLibraries:\n")
                     .arg(MORVEK_VERSION);
  text += QString("\u2022 Qt %1\n").arg(qVersion());
  // trimmed() drops the space that an empty version would leave after the name; the newline is
  // added afterwards, as trimming would remove it too.
  for (const auto& [name, version] : CoreLibraryVersions())
    text += QString("\u2022 %1 %2\n")
                .arg(QString::fromStdString(name), QString::fromStdString(version))
                .trimmed() +
            "\n";
  text += QString("\nConfiguration: %1\nData (unsent changes): %2")
              .arg(QString::fromStdString(XDG->GetConfigDirectory()),
                   QString::fromStdString(XDG->GetDataDirectory()));
  return text;
}
