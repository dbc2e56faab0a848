/*
 * Keeps passwords through libsecret's blocking calls, with each item found by the application name
 * and the user name. Each call gets its own GError, which Succeeded turns into a plain bool and
 * frees, so callers see only a missing value or false.
 */
#include "app/SecretStore.h"

#include <libsecret/secret.h>

namespace {

// The entry with the null name ends the attribute list. Static storage lets each call pass the
// same schema.
const SecretSchema* PasswordSchema() {
  static const SecretSchema schema = {"org.morvek.editor.Password",
                                      SECRET_SCHEMA_NONE,
                                      {
                                          {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      },
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

// The error's text could name the service's state but never a secret; it is
// dropped all the same since an unavailable store is not worth reporting.
bool Succeeded(GError* error) {
  // Takes over the error and frees it, so callers must not touch it afterwards.
  if (!error) return true;
  g_error_free(error);
  return false;
}

} // namespace

TSecretStore::TSecretStore(std::string application) : FApplication(std::move(application)) {}

std::optional<std::string> TSecretStore::Lookup(const std::string& user) {
  GError* error = nullptr;
  // Null without an error means that no entry matched. The last nullptr ends the attribute pairs.
  gchar* secret = secret_password_lookup_sync(PasswordSchema(), nullptr, &error, "application",
                                              FApplication.c_str(), "user", user.c_str(), nullptr);
  if (!Succeeded(error) || !secret) {
    if (secret) secret_password_free(secret);
    return std::nullopt;
  }
  // Copied first, because the next line frees the buffer.
  std::string password(secret);
  secret_password_free(secret); // wipes the copy libsecret made
  return password;
}

bool TSecretStore::Store(const std::string& user, const std::string& password) {
  GError* error = nullptr;
  // The label is readable in keyring tools, so it names the user and not the password.
  std::string label = "Morvek Editor password for " + user;
  gboolean ok = secret_password_store_sync(
      PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr, &error,
      "application", FApplication.c_str(), "user", user.c_str(), nullptr);
  return Succeeded(error) && ok;
}

bool TSecretStore::Clear(const std::string& user) {
  GError* error = nullptr;
  // The result only says whether anything was removed.
  secret_password_clear_sync(PasswordSchema(), nullptr, &error, "application", FApplication.c_str(),
                             "user", user.c_str(), nullptr);
  return Succeeded(error);
}

bool TSecretStore::ClearAll() {
  GError* error = nullptr;
  // Leaving out the user attribute makes the entries of every user match, while the application
  // name keeps other programs' items out.
  secret_password_clear_sync(PasswordSchema(), nullptr, &error, "application", FApplication.c_str(),
                             nullptr);
  return Succeeded(error);
}
