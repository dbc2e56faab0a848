// SecretStoreDelivery: the secret store's answers run on the GUI thread.
#pragma once

#include "app/SecretStore.h"

class QCoreApplication;

// A delivery that queues each answer to app's thread. The store must be
// shut down before app goes: no answer may be queued to a freed object.
TSecretStore::TDelivery GuiThreadDelivery(QCoreApplication& app);
