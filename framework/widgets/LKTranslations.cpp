#include "framework/widgets/LKTranslations.h"

#include "framework/LKTranslate.h"

#include <QCoreApplication>
#include <QTranslator>

// The core's texts go through the application's translators like the
// window's own.
static std::string TranslateForCore(const char* context, const char* source,
                                    const char* disambiguation, int n) {
  if (!QCoreApplication::instance()) return {};
  return QCoreApplication::translate(context, source, disambiguation, n).toStdString();
}

static void InitTranslationResources() {
  Q_INIT_RESOURCE(translations);
}

void LKInstallTranslations() {
  static QTranslator* english = nullptr;
  if (english || !QCoreApplication::instance()) return;
  InitTranslationResources();
  LKSetTranslator(&TranslateForCore);
  english = new QTranslator(QCoreApplication::instance());
  // Built in; a load that fails would only leave the plurals as the source
  // writes them.
  if (english->load(":/i18n/morvek_en.qm")) QCoreApplication::installTranslator(english);
}
