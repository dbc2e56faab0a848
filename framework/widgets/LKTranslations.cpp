#include "framework/widgets/LKTranslations.h"

#include "framework/LKTranslate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

// Outside any namespace: the macro declares the resource's own function.
static void InitTranslationResources() {
  Q_INIT_RESOURCE(translations);
}

namespace {

struct TLoaded {
  std::string Language = "en";
  // Searched last installed first: Qt's, then the program's English plurals
  // (which a translation's own plural forms override), then the program's.
  std::vector<std::unique_ptr<QTranslator>> Translators;
  bool Chosen = false;
  bool Installed = false;
};

TLoaded& Loaded() {
  static TLoaded loaded;
  return loaded;
}

// The core's texts go through the same translators as the window's: through
// the application once it has them, directly before (the command line).
// LKTranslate fills in the count.
std::string TranslateForCore(const char* context, const char* source, const char* disambiguation,
                             int n) {
  TLoaded& loaded = Loaded();
  if (loaded.Installed && QCoreApplication::instance())
    return QCoreApplication::translate(context, source, disambiguation, n).toStdString();
  for (auto it = loaded.Translators.rbegin(); it != loaded.Translators.rend(); ++it) {
    const QString text = (*it)->translate(context, source, disambiguation, n);
    if (!text.isNull()) return text.toStdString();
  }
  return {};
}

std::unique_ptr<QTranslator> Load(const QString& file, const QString& directory) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, directory)) return nullptr;
  return translator;
}

void Uninstall(TLoaded& loaded) {
  if (loaded.Installed && QCoreApplication::instance())
    for (auto& translator : loaded.Translators) QCoreApplication::removeTranslator(translator.get());
  loaded.Installed = false;
}

void InstallOnApplication(TLoaded& loaded) {
  if (loaded.Installed || !QCoreApplication::instance()) return;
  for (auto& translator : loaded.Translators) QCoreApplication::installTranslator(translator.get());
  loaded.Installed = true;
}

} // namespace

std::string LKShippedLanguageFor(const std::vector<std::string>& uiLanguages) {
  for (const std::string& tag : uiLanguages) {
    const QString name = QString::fromStdString(tag);
    // "C" and "POSIX" are the untranslated system locale: English.
    if (name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
        name == QLatin1String("POSIX"))
      return "en";
    const std::string code = QLocale(name).name().section(u'_', 0, 0).toStdString();
    for (const TLKLanguage& language : LKShippedLanguages())
      if (language.Code == code) return code;
  }
  return "en";
}

void LKChooseLanguage(const std::string& code) {
  TLoaded& loaded = Loaded();
  InitTranslationResources();
  const bool wasInstalled = loaded.Installed;
  Uninstall(loaded);
  loaded.Translators.clear();
  std::vector<std::string> wanted{code};
  if (code.empty()) {
    wanted.clear();
    for (const QString& tag : QLocale::system().uiLanguages()) wanted.push_back(tag.toStdString());
  }
  loaded.Language = LKShippedLanguageFor(wanted);
  loaded.Chosen = true;
  const QString language = QString::fromStdString(loaded.Language);
  if (language != QLatin1String("en")) {
    // Qt's own texts (standard buttons, file dialogs), from the system's
    // Qt translations; missing ones leave Qt's English.
    if (auto qt = Load(QLatin1String("qtbase_") + language,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      loaded.Translators.push_back(std::move(qt));
  }
  // Built in; a load that fails would only leave the source's English.
  if (auto english = Load(QStringLiteral("morvek_en"), QStringLiteral(":/i18n")))
    loaded.Translators.push_back(std::move(english));
  if (language != QLatin1String("en"))
    if (auto own = Load(QLatin1String("morvek_") + language, QStringLiteral(":/i18n")))
      loaded.Translators.push_back(std::move(own));
  LKSetTranslator(&TranslateForCore);
  if (wasInstalled) InstallOnApplication(loaded);
}

std::string LKChosenLanguage() {
  return Loaded().Language;
}

void LKInstallTranslations() {
  TLoaded& loaded = Loaded();
  if (!loaded.Chosen) LKChooseLanguage({});
  InstallOnApplication(loaded);
}
