#include "app/SecretStore.h"

#include "framework/LKTranslate.h"

#include <libsecret/secret.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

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

void Wipe(std::string& text) {
  explicit_bzero(text.data(), text.size());
  text.clear();
}

} // namespace

// The worker thread and what it shares with the store. The recursive lock
// lets an answer that a delivery runs at once call the store again.
struct TSecretStore::TWorker {
  std::recursive_mutex Mutex;
  std::condition_variable_any Changed;
  TDelivery Delivery;
  std::vector<std::function<void()>> Waiting;
  bool Closed = false;
  // Set on the delivering thread at shut-down: an answer handed over before
  // but run after it (a queued event) is dropped then.
  std::shared_ptr<std::atomic<bool>> Dropped = std::make_shared<std::atomic<bool>>(false);
  int Pending = 0;
  bool Started = false;
  bool Ended = false;
  GMainContext* Context = nullptr;
  GMainLoop* Loop = nullptr;
  std::thread Thread;
  // The calls started and not yet answered. Touched only on the worker
  // thread.
  std::set<void*> Running;

  ~TWorker() {
    if (Loop) g_main_loop_unref(Loop);
    if (Context) g_main_context_unref(Context);
  }

  // Hands an answer to the delivery, or keeps it until there is one; after
  // shut-down it is dropped.
  void Answer(std::function<void()> answer) {
    std::lock_guard lock(Mutex);
    if (Closed) return;
    auto guarded = [dropped = Dropped, answer = std::move(answer)] {
      if (!*dropped) answer();
    };
    if (Delivery)
      Delivery(std::move(guarded));
    else
      Waiting.push_back(std::move(guarded));
  }

  // Runs fn on the worker thread. The source is attached rather than
  // invoked, so it never runs on the calling thread even before the loop
  // has started.
  void Post(GSourceFunc fn, void* data) {
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, fn, data, nullptr);
    g_source_attach(source, Context);
    g_source_unref(source);
  }
};

namespace {

enum class TCallKind { Lookup, Store, Clear };

// One call to the Secret Service, from the moment it is posted to the worker
// until its answer is handed over.
struct TCall {
  std::shared_ptr<TSecretStore::TWorker> Worker;
  TCallKind Kind = TCallKind::Lookup;
  std::string Application;
  std::string User;
  bool AllUsers = false;
  std::string Label;
  std::string Password;
  std::chrono::milliseconds Limit{0};
  // ok, and the password found by a lookup.
  std::function<void(bool, std::optional<std::string>)> Finish;
  GCancellable* Cancellable = nullptr;
  GSource* Timer = nullptr;
  GHashTable* Attributes = nullptr;
  bool Answered = false;

  ~TCall() {
    Wipe(Password);
    if (Timer) {
      g_source_destroy(Timer);
      g_source_unref(Timer);
    }
    if (Cancellable) g_object_unref(Cancellable);
    if (Attributes) g_hash_table_unref(Attributes);
  }
};

// On the worker thread: hands the call's answer over, once. The service's
// reply, the time limit and the shut-down may each come first; the reply
// that follows a time limit is dropped.
void Answer(TCall* call, bool ok, std::optional<std::string> found) {
  if (call->Answered) return;
  call->Answered = true;
  TSecretStore::TWorker& worker = *call->Worker;
  worker.Running.erase(call);
  if (call->Timer) {
    g_source_destroy(call->Timer);
    g_source_unref(call->Timer);
    call->Timer = nullptr;
  }
  if (call->Finish)
    worker.Answer([finish = std::move(call->Finish), ok, found = std::move(found)]() mutable {
      finish(ok, std::move(found));
    });
  {
    std::lock_guard lock(worker.Mutex);
    --worker.Pending;
    if (worker.Closed && worker.Pending == 0) g_main_loop_quit(worker.Loop);
  }
  worker.Changed.notify_all();
}

// The service replied: the call is done with.
void Replied(TCall* call, bool ok, std::optional<std::string> found) {
  Answer(call, ok, std::move(found));
  delete call;
}

// The service may never reply to a cancelled call (a connection stuck in its
// handshake does not look at the cancellable): the call answers "no store"
// at once and the reply, if one comes, finds it answered.
gboolean CutOff(gpointer data) {
  auto* call = static_cast<TCall*>(data);
  g_cancellable_cancel(call->Cancellable);
  Answer(call, false, std::nullopt);
  return G_SOURCE_REMOVE;
}

void LookupDone(GObject*, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<TCall*>(data);
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_finish(result, &error);
  std::optional<std::string> found;
  if (Succeeded(error) && secret) found = std::string(secret);
  if (secret) secret_password_free(secret); // wipes the copy libsecret made
  Replied(call, found.has_value(), std::move(found));
}

void StoreDone(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  gboolean stored = secret_password_store_finish(result, &error);
  Replied(static_cast<TCall*>(data), Succeeded(error) && stored, std::nullopt);
}

void ClearDone(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  // The result only says whether anything was removed.
  secret_password_clear_finish(result, &error);
  Replied(static_cast<TCall*>(data), Succeeded(error), std::nullopt);
}

gboolean StartCall(gpointer data) {
  auto* call = static_cast<TCall*>(data);
  TSecretStore::TWorker& worker = *call->Worker;
  bool closed = false;
  {
    std::lock_guard lock(worker.Mutex);
    closed = worker.Closed;
  }
  if (closed) {
    Replied(call, false, std::nullopt);
    return G_SOURCE_REMOVE;
  }
  call->Cancellable = g_cancellable_new();
  worker.Running.insert(call);
  call->Timer = g_timeout_source_new(guint(call->Limit.count()));
  g_source_set_callback(call->Timer, CutOff, call, nullptr);
  g_source_attach(call->Timer, worker.Context);
  // The table borrows the call's strings, which live as long as it.
  call->Attributes = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(call->Attributes, const_cast<char*>("application"),
                      call->Application.data());
  if (!call->AllUsers)
    g_hash_table_insert(call->Attributes, const_cast<char*>("user"), call->User.data());
  switch (call->Kind) {
  case TCallKind::Lookup:
    secret_password_lookupv(PasswordSchema(), call->Attributes, call->Cancellable, LookupDone,
                            call);
    break;
  case TCallKind::Store:
    secret_password_storev(PasswordSchema(), call->Attributes, SECRET_COLLECTION_DEFAULT,
                           call->Label.c_str(), call->Password.c_str(), call->Cancellable,
                           StoreDone, call);
    break;
  case TCallKind::Clear:
    secret_password_clearv(PasswordSchema(), call->Attributes, call->Cancellable, ClearDone,
                           call);
    break;
  }
  return G_SOURCE_REMOVE;
}

gboolean CancelEverything(gpointer data) {
  auto* worker = static_cast<TSecretStore::TWorker*>(data);
  // Answered (and so dropped) here, the calls no longer hold the loop;
  // their replies, if any come, are never dispatched.
  const std::set<void*> running = worker->Running;
  for (void* c : running) {
    auto* call = static_cast<TCall*>(c);
    g_cancellable_cancel(call->Cancellable);
    Answer(call, false, std::nullopt);
  }
  std::lock_guard lock(worker->Mutex);
  if (worker->Pending == 0) g_main_loop_quit(worker->Loop);
  return G_SOURCE_REMOVE;
}

// Posts call to the worker, starting its thread on first use; a closed
// store answers nothing, and one without a bus answers "no store" at once.
void Send(const std::shared_ptr<TSecretStore::TWorker>& worker, TCall* call) {
  std::unique_ptr<TCall> owned(call);
  std::lock_guard lock(worker->Mutex);
  if (worker->Closed) return;
  if (!TSecretStore::SessionBusPresent()) {
    if (owned->Finish)
      worker->Answer([finish = std::move(owned->Finish)] { finish(false, std::nullopt); });
    return;
  }
  if (!worker->Started) {
    worker->Started = true;
    worker->Context = g_main_context_new();
    worker->Loop = g_main_loop_new(worker->Context, FALSE);
    worker->Thread = std::thread([w = worker] {
      g_main_context_push_thread_default(w->Context);
      g_main_loop_run(w->Loop);
      g_main_context_pop_thread_default(w->Context);
      {
        std::lock_guard l(w->Mutex);
        w->Ended = true;
      }
      w->Changed.notify_all();
    });
  }
  ++worker->Pending;
  owned->Worker = worker;
  worker->Post(StartCall, owned.release());
}

} // namespace

TSecretStore::TSecretStore(std::string application, std::chrono::milliseconds timeLimit,
                           std::chrono::milliseconds storeTimeLimit)
    : FApplication(std::move(application)), FTimeLimit(timeLimit),
      FStoreTimeLimit(storeTimeLimit), FWorker(std::make_shared<TWorker>()) {}

TSecretStore::~TSecretStore() {
  Shutdown();
}

bool TSecretStore::SessionBusPresent() {
  // What GDBus would do without an address is start a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return std::string_view(address).find("autolaunch:") == std::string_view::npos;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st{};
  return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void TSecretStore::Lookup(const std::string& user, TFound found) {
  auto* call = new TCall;
  call->Kind = TCallKind::Lookup;
  call->Application = FApplication;
  call->User = user;
  call->Limit = FTimeLimit;
  if (found)
    call->Finish = [found = std::move(found)](bool, std::optional<std::string> password) {
      found(std::move(password));
    };
  Send(FWorker, call);
}

void TSecretStore::Store(const std::string& user, const std::string& password, TDone done) {
  auto* call = new TCall;
  call->Kind = TCallKind::Store;
  call->Application = FApplication;
  call->User = user;
  // The desktop's keyring tool shows the label to the user.
  //: the name of the saved password in the desktop's keyring; %1: the user name
  call->Label = LKArgs(LKTranslate("TSecretStore", "Morvek Editor password for %1"), {user});
  call->Password = password;
  call->Limit = FStoreTimeLimit;
  if (done) call->Finish = [done = std::move(done)](bool ok, std::optional<std::string>) { done(ok); };
  Send(FWorker, call);
}

void TSecretStore::Clear(const std::string& user, TDone done) {
  auto* call = new TCall;
  call->Kind = TCallKind::Clear;
  call->Application = FApplication;
  call->User = user;
  call->Limit = FTimeLimit;
  if (done) call->Finish = [done = std::move(done)](bool ok, std::optional<std::string>) { done(ok); };
  Send(FWorker, call);
}

void TSecretStore::ClearAll(TDone done) {
  auto* call = new TCall;
  call->Kind = TCallKind::Clear;
  call->Application = FApplication;
  call->AllUsers = true;
  call->Limit = FTimeLimit;
  if (done) call->Finish = [done = std::move(done)](bool ok, std::optional<std::string>) { done(ok); };
  Send(FWorker, call);
}

void TSecretStore::SetDelivery(TDelivery delivery) {
  std::lock_guard lock(FWorker->Mutex);
  if (FWorker->Closed) return;
  FWorker->Delivery = std::move(delivery);
  if (!FWorker->Delivery) return;
  std::vector<std::function<void()>> waiting;
  waiting.swap(FWorker->Waiting);
  for (auto& answer : waiting)
    FWorker->Delivery(std::move(answer));
}

void TSecretStore::Shutdown(std::chrono::milliseconds grace) {
  TWorker& worker = *FWorker;
  std::unique_lock lock(worker.Mutex);
  if (worker.Closed) return;
  worker.Changed.wait_for(lock, grace, [&] { return worker.Pending == 0; });
  worker.Closed = true;
  *worker.Dropped = true;
  worker.Delivery = nullptr;
  worker.Waiting.clear();
  if (!worker.Started) return;
  worker.Post(CancelEverything, &worker);
  // Cancelled calls normally answer within a few milliseconds; one stuck
  // deeper (a connection that never completes) is not waited for.
  worker.Changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return worker.Ended; });
  const bool ended = worker.Ended;
  lock.unlock();
  if (ended)
    worker.Thread.join();
  else
    worker.Thread.detach();
}
