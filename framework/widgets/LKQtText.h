// LKQtText: the library's UTF-8 text and Qt's strings, each way.
#pragma once

#include <QString>

#include <string>

inline QString LKToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string LKFromQString(const QString& s) {
  return s.toUtf8().toStdString();
}
