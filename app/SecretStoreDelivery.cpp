/*
 * Wraps each answer in a queued call, so the worker thread returns without running it.
 */
#include "app/SecretStoreDelivery.h"

#include <QCoreApplication>
#include <QMetaObject>

TSecretStore::TDelivery GuiThreadDelivery(QCoreApplication& app) {
  return [target = &app](std::function<void()> answer) {
    QMetaObject::invokeMethod(target, std::move(answer), Qt::QueuedConnection);
  };
}
