/*
 * Builds the About text in display order, each sentence translated on its own. The two folders
 * come through XDG, so that pointer must be set before the call.
 */
#include "app/AboutBox.h"

#include "MorvekVersion.h"
#include "app/LibraryVersions.h"
#include "app/MorvekConfig.h"

#include <QCoreApplication>
#include <QtGlobal>

QString AboutText() {
  QString text =
      //: "Morvek Editor" is the product's name and stays as it is
      QCoreApplication::translate(
          "AboutBox", "Morvek Editor %1\n\n"
                      "Edits the stations, broadcasts and transmissions of the Morvek "
                      "database of shortwave numbers stations and uploads the changes as one "
                      "transaction.\n\n")
          .arg(MORVEK_VERSION);
  // What packaging/copyright states: no licence has been chosen yet.
  text += QCoreApplication::translate(
      "AboutBox", "Licence: none granted yet; the authors reserve all rights.\n");
  text += QCoreApplication::translate("AboutBox", "Address: %1\n\n")
              .arg(QStringLiteral(MORVEK_PROJECT_URL));
  text += QCoreApplication::translate("AboutBox", "Libraries:\n");
  text += QString("\u2022 Qt %1\n").arg(qVersion()); // untranslated: a library's name
  // With an empty version the entry would end in a space; trimmed() drops it together with the
  // line break, which is why "\n" is added again afterwards.
  for (const auto& [name, version] : CoreLibraryVersions())
    text += QString("\u2022 %1 %2\n")
                .arg(QString::fromStdString(name), QString::fromStdString(version))
                .trimmed() +
            "\n";
  // One arg() call fills both places in a single pass, so a "%2" inside the first path stays plain
  // text.
  text += QCoreApplication::translate("AboutBox", "\nConfiguration: %1\nData (unsent changes): %2")
              .arg(QString::fromStdString(XDG->GetConfigDirectory()),
                   QString::fromStdString(XDG->GetDataDirectory()));
  return text;
}
