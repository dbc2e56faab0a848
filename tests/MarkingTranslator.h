// A stand-in translation for tests: every text of the given contexts comes
// back in angle brackets, so a test sees which texts reach the translator,
// and that a sentence composed of a value reaches it whole ("<Undo %1>"
// around the value, not "<Undo> value"). Installed while it lives.
#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include <set>
#include <string>

class TMarkingTranslator : public QTranslator {
public:
  explicit TMarkingTranslator(std::set<std::string> contexts) : FContexts(std::move(contexts)) {
    QCoreApplication::installTranslator(this);
  }
  ~TMarkingTranslator() override { QCoreApplication::removeTranslator(this); }
  TMarkingTranslator(const TMarkingTranslator&) = delete;
  TMarkingTranslator& operator=(const TMarkingTranslator&) = delete;

  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* = nullptr,
                    int = -1) const override {
    if (!context || !FContexts.count(context)) return QString();
    return "<" + QString::fromUtf8(source) + ">";
  }

private:
  std::set<std::string> FContexts;
};
