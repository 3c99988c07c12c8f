/*
 * Keeps a time-ordered list of notifications and has one worker thread post each to the desktop
 * service when it falls due. Connect opens the bus and checks the service before the object
 * exists; from then until the join in the destructor only the worker uses the connection. The
 * game's calls merely change the lists under the mutex and wake the worker. Cancelling hands the
 * desktop ids of posted notifications to the worker, which closes them. Whatever is still pending
 * at destruction goes to the schedule file.
 */
#include "platform/sdk/DbusNotifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/DateTime.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A desktop service answers at once; one that does not is not waited for long.
constexpr int kCallTimeoutMs = 3000;
// The wait for the next fire time is cut into steps, so a changed wall clock or a machine woken from
// sleep is noticed within a second.
constexpr auto kLongestWait = std::chrono::seconds(1);

// freedesktop urgency: 0 low, 1 normal, 2 critical (stays until dismissed). A high-importance channel
// is a normal one there: critical is for alarms.
unsigned char Urgency(int importance) {
  // Importance 2 and below gives 0, 3 and 4 give 1, and 5 and above gives 2.
  if (importance <= 2) return 0;
  return importance >= 5 ? 2 : 1;
}

// Owns a DBusError: libdbus wants it initialised before a call may fill it, and its strings freed
// afterwards.
struct BusError {
  DBusError error;
  BusError() { dbus_error_init(&error); }
  ~BusError() { dbus_error_free(&error); }
  bool IsSet() const { return dbus_error_is_set(&error); }
  // A call can fail without filling in the error, and name and message are null then, so they are
  // read only when it is set.
  std::string Text() const { return IsSet() ? std::string(error.name) + ": " + error.message : "no answer"; }
};

// Holds one reference to a message and drops it at the end of the scope. It may hold null, as a
// failed call gives no reply. Copying is barred because two holders would release the same
// reference twice.
struct MessageRef {
  DBusMessage* message;
  explicit MessageRef(DBusMessage* m) : message(m) {}
  ~MessageRef() {
    if (message) dbus_message_unref(message);
  }
  MessageRef(const MessageRef&) = delete;
  MessageRef& operator=(const MessageRef&) = delete;
};

// A private connection must be closed explicitly before its last reference goes.
void CloseConnection(DBusConnection* connection) {
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

// Signals nobody listens to (the bus greets every connection with one) are dropped, so they never pile up.
void DropIncoming(DBusConnection* connection) {
  while (DBusMessage* message = dbus_connection_pop_message(connection)) dbus_message_unref(message);
}

void AppendString(DBusMessageIter* iter, const std::string& text) {
  // For strings libdbus takes the address of the char pointer, not the pointer itself, hence the
  // local variable. The text is copied into the message.
  const char* data = text.c_str();
  dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &data);
}

// Writes one entry of an a{sv} dictionary: the key, then the value wrapped in a variant. `type`
// and `signature` must describe the same type, and `value` is the address of the value, which for
// a string means the address of a char pointer. Containers are closed in the reverse of the order
// they were opened.
void AppendHint(DBusMessageIter* hints, const char* key, int type, const char* signature, const void* value) {
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  dbus_message_iter_append_basic(&variant, type, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(hints, &entry);
}

// "name version (vendor)" from GetServerInformation, or nothing with `why` set.
std::string AskServerName(DBusConnection* connection, std::string& why) {
  MessageRef call(dbus_message_new_method_call(kService, kObjectPath, kInterface, "GetServerInformation"));
  BusError error;
  MessageRef reply(
      dbus_connection_send_with_reply_and_block(connection, call.message, kCallTimeoutMs, &error.error));
  if (!reply.message) {
    why = "no desktop notification service on the session bus (" + error.Text() + ")";
    return {};
  }
  const char* name = nullptr;
  const char* vendor = nullptr;
  const char* version = nullptr;
  const char* specVersion = nullptr;
  // The service answers in the order name, vendor, version, specification version, which is not
  // the order of the text built below. The pointers lead into the reply, so they are used while
  // `reply` is still alive.
  if (!dbus_message_get_args(reply.message, &error.error, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &vendor,
                             DBUS_TYPE_STRING, &version, DBUS_TYPE_STRING, &specVersion, DBUS_TYPE_INVALID)) {
    why = "the desktop notification service answered in a form it should not (" + error.Text() + ")";
    return {};
  }
  return fmt::format("{} {} ({})", name, version, vendor);
}

}  // namespace

std::unique_ptr<DbusNotifications> DbusNotifications::Connect(const std::string& address,
                                                              NotificationScheduleFile leftovers,
                                                              std::string iconFolder, std::string& why) {
  BusError error;
  // A private connection is shared with no other user of libdbus in the process, so it can be
  // closed here without cutting anyone off.
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error.error);
  if (!connection) {
    why = "cannot reach the session bus at " + address + " (" + error.Text() + ")";
    return nullptr;
  }
  // A desktop that goes away must not take the game with it.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  // The bus accepts no other calls until the connection has registered and received its unique
  // name.
  if (!dbus_bus_register(connection, &error.error)) {
    why = "the session bus at " + address + " refused the game (" + error.Text() + ")";
    CloseConnection(connection);
    return nullptr;
  }
  std::string serverName = AskServerName(connection, why);
  // Empty can only mean failure, since a successful answer contains at least the brackets; `why`
  // is already filled in.
  if (serverName.empty()) {
    CloseConnection(connection);
    return nullptr;
  }
  DropIncoming(connection);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<DbusNotifications>(
      new DbusNotifications(connection, std::move(serverName), std::move(leftovers), std::move(iconFolder)));
}

// The worker starts running inside this constructor. It is the last member declared, so everything
// Run uses has been built by then; a member added after it would not be.
DbusNotifications::DbusNotifications(DBusConnection* connection, std::string serverName,
                                     NotificationScheduleFile leftovers, std::string iconFolder)
    : connection(connection),
      serverName(std::move(serverName)),
      leftovers(std::move(leftovers)),
      iconFolder(std::move(iconFolder)),
      worker([this] { Run(); }) {}

DbusNotifications::~DbusNotifications() {
  {
    // The flag is set under the mutex so that the worker cannot check it, miss the change and then
    // sleep through the notification.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  // Joining comes before the connection is closed and before `pending` is read without the lock.
  // The worker first finishes a bus call in progress and sends the closes still queued, so this
  // can take up to the call timeout for each one.
  worker.join();
  CloseConnection(connection);
  if (!pending.empty()) {
    Log::Info("Notifications: {} still to come when the game quit; recorded in {}", pending.size(),
              leftovers.Path());
    (void)leftovers.Write(channels.All(), pending,
                          "The game quit before these were due, so nothing could show them.");
  }
}

void DbusNotifications::RegisterChannel(const NotificationChannel& channel) {
  std::lock_guard lock(mutex);
  channels.Register(channel);
}

// Returns an id from 1 upwards, or 0 when the channels do not accept the notification.
int DbusNotifications::Schedule(const Notification& notification) {
  int id = 0;
  {
    std::lock_guard lock(mutex);
    if (!channels.Accepts(notification)) return 0;
    id = ++lastId;
    // Finds the first entry that fires later, so equal times keep the order they were scheduled
    // in: with 100, 200, 300 pending, a new 200 goes between 200 and 300.
    const auto later = std::upper_bound(
        pending.begin(), pending.end(), notification.fireTime,
        [](int64_t fireTime, const ScheduledNotification& s) { return fireTime < s.notification.fireTime; });
    pending.insert(later, {id, notification});
  }
  Log::Info("Notifications: '{}' will be shown at {}", notification.title,
            NotificationScheduleFile::LocalTimeText(notification.fireTime));
  // The new one may be due before the one the worker is waiting for, so it has to look again.
  wake.notify_all();
  return id;
}

void DbusNotifications::CancelAll() {
  {
    std::lock_guard lock(mutex);
    pending.clear();
    // The ids are only queued here, because closing is a bus call and belongs to the worker.
    toClose.insert(toClose.end(), shown.begin(), shown.end());
    shown.clear();
    ++cancels;
  }
  wake.notify_all();
  // What an earlier run left for nobody to show is cancelled too.
  if (leftovers.Exists()) (void)leftovers.Write(channels.All(), {}, "Nothing is scheduled.");
}

// Each pass does one thing and starts over, because the lists may have changed whenever the lock
// was released. Closes come before the stop check, so those queued before quitting are still sent.
// The lock is held except while waiting and during bus calls, so the game's calls are not held up
// by the desktop.
void DbusNotifications::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    if (!toClose.empty()) {
      const std::vector<uint32_t> ids = std::move(toClose);
      // A moved-from vector has no guaranteed content, so it is emptied explicitly.
      toClose.clear();
      lock.unlock();
      for (uint32_t id : ids) Close(id);
      lock.lock();
      continue;
    }
    if (stopping) return;
    if (pending.empty()) {
      wake.wait(lock);
      continue;
    }
    const int64_t untilDue = pending.front().notification.fireTime - DateTime::NowTicks();
    if (untilDue > 0) {
      // Ten ticks make a microsecond: 25,000,000 ticks are 2.5 seconds, which is cut to one
      // second, after which the time left is worked out again.
      const auto wait = std::chrono::microseconds(untilDue / 10);
      wake.wait_for(lock, std::min<std::chrono::microseconds>(wait, kLongestWait));
      continue;
    }
    // Copied and removed before the lock is released, since other threads may change the list
    // during the post.
    const ScheduledNotification due = pending.front();
    pending.erase(pending.begin());
    const NotificationChannel* channel = channels.Find(due.notification.channelId);
    // Read into a local while locked, as the channel must not be touched once the lock is
    // released. An unknown channel counts as 3, which is normal urgency.
    const int importance = channel ? channel->importance : 3;
    const uint64_t cancelsBefore = cancels;
    lock.unlock();
    const uint32_t desktopId = Show(due, importance);
    lock.lock();
    if (desktopId == 0) continue;
    // A CancelAll during the post found this one in neither list. If the count went from 4 to 5
    // meanwhile, the notification is closed instead of being remembered as shown.
    if (cancels != cancelsBefore) {
      toClose.push_back(desktopId);
    } else {
      shown.push_back(desktopId);
    }
  }
}

// The arguments must follow the order of Notify: app name, id to replace, icon, title, text,
// actions, hints, timeout. The worker calls this without the lock.
uint32_t DbusNotifications::Show(const ScheduledNotification& scheduled, int importance) {
  const Notification& n = scheduled.notification;
  MessageRef call(dbus_message_new_method_call(kService, kObjectPath, kInterface, "Notify"));
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call.message, &args);
  AppendString(&args, Application::ProductName());
  // Zero asks for a new notification rather than replacing an earlier one.
  const dbus_uint32_t replaces = 0;
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
  // The desktop shows the app's icon beside the notification: the small icon, else the large one.
  const std::string largeIcon = IconUri(n.largeIcon);
  const std::string smallIcon = n.smallIcon.empty() ? largeIcon : IconUri(n.smallIcon);
  AppendString(&args, smallIcon);
  AppendString(&args, n.title);
  AppendString(&args, n.text);
  // No actions are offered, but the array is part of the signature and has to be there, even
  // empty.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
  dbus_message_iter_close_container(&args, &actions);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
  const unsigned char urgency = Urgency(importance);
  AppendHint(&hints, "urgency", DBUS_TYPE_BYTE, DBUS_TYPE_BYTE_AS_STRING, &urgency);
  if (!largeIcon.empty()) {
    const char* image = largeIcon.c_str();
    AppendHint(&hints, "image-path", DBUS_TYPE_STRING, DBUS_TYPE_STRING_AS_STRING, &image);
  }
  dbus_message_iter_close_container(&args, &hints);
  const dbus_int32_t expireTimeout = -1;  // the desktop's own
  dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expireTimeout);

  BusError error;
  MessageRef reply(
      dbus_connection_send_with_reply_and_block(connection, call.message, kCallTimeoutMs, &error.error));
  DropIncoming(connection);
  dbus_uint32_t desktopId = 0;
  if (!reply.message ||
      !dbus_message_get_args(reply.message, &error.error, DBUS_TYPE_UINT32, &desktopId, DBUS_TYPE_INVALID)) {
    Log::Error("Notifications: the desktop did not show '{}': {}", n.title, error.Text());
    return 0;
  }
  Log::Info("Notifications: '{}' shown (desktop id {})", n.title, desktopId);
  return desktopId;
}

void DbusNotifications::Close(uint32_t desktopId) {
  MessageRef call(dbus_message_new_method_call(kService, kObjectPath, kInterface, "CloseNotification"));
  const dbus_uint32_t id = desktopId;
  dbus_message_append_args(call.message, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
  BusError error;
  // The answer is waited for but not examined.
  MessageRef reply(
      dbus_connection_send_with_reply_and_block(connection, call.message, kCallTimeoutMs, &error.error));
  DropIncoming(connection);
  // One the player already dismissed is gone: the desktop answers with an error, which is fine.
}

std::string DbusNotifications::IconUri(const std::string& name) const {
  if (name.empty() || iconFolder.empty()) return {};
  const std::string file = iconFolder + "/" + name + ".png";
  if (!Files::Exists(file)) return {};
  std::error_code ignored;
  return "file://" + std::filesystem::absolute(file, ignored).string();
}

}  // namespace engine
