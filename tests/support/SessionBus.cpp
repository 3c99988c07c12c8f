/*
 * Starts a dbus-daemon as a child process and plays the desktop notification service on its bus.
 * SessionBus writes a configuration, forks the daemon and learns the address from its stdout; that
 * address is what FakeNotificationServer connects to. A worker thread then owns the message loop,
 * recording and answering calls, while test threads read the records under a shared mutex or wait
 * on a condition variable. The server should be destroyed before the bus it is connected to.
 */
#include "support/SessionBus.h"

#include <dbus/dbus.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/DateTime.h"
#include "platform/storage/Files.h"
#include "support/TestApp.h"

namespace testing_support {

namespace {

std::string FindDaemon() {
  for (const char* candidate : {"/usr/bin/dbus-daemon", "/bin/dbus-daemon", "/usr/local/bin/dbus-daemon"})
    if (access(candidate, X_OK) == 0) return candidate;
  return {};
}

// Only this bus's socket, no service activation, everyone may own and call anything.
std::string BusConfiguration(const std::string& socket) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:path=" +
         socket +
         "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

// One line from the daemon's stdout, waiting at most a few seconds.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (line.size() < 4096 && read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// Steps to the next argument even when the type is wrong, so one bad argument yields an empty
// string and the later ones stay aligned. The text is copied because the library's pointer belongs
// to the message.
std::string ReadString(DBusMessageIter* iter) {
  const char* text = "";
  if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(iter, &text);
  dbus_message_iter_next(iter);
  return text;
}

uint32_t ReadUint32(DBusMessageIter* iter) {
  dbus_uint32_t value = 0;
  if (dbus_message_iter_get_arg_type(iter) == DBUS_TYPE_UINT32) dbus_message_iter_get_basic(iter, &value);
  dbus_message_iter_next(iter);
  return value;
}

// Walks a dictionary of string keys to variants, so each entry needs two descents: into the entry,
// then into its value. Other keys are skipped, and an absent urgency stays -1. The final step
// moves the caller's iterator past the whole dictionary, to the timeout.
void ReadHints(DBusMessageIter* iter, FakeNotificationServer::Shown& shown) {
  DBusMessageIter hints;
  dbus_message_iter_recurse(iter, &hints);
  while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
    DBusMessageIter entry, variant;
    dbus_message_iter_recurse(&hints, &entry);
    const std::string key = ReadString(&entry);
    dbus_message_iter_recurse(&entry, &variant);
    if (key == "urgency" && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BYTE) {
      unsigned char urgency = 0;
      dbus_message_iter_get_basic(&variant, &urgency);
      shown.urgency = urgency;
    } else if (key == "image-path") {
      shown.imagePath = ReadString(&variant);
    }
    dbus_message_iter_next(&hints);
  }
  dbus_message_iter_next(iter);
}

}  // namespace

SessionBus::SessionBus() {
  const std::string daemon = FindDaemon();
  if (daemon.empty()) {
    problem = "dbus-daemon is not installed (scripts/deps installs it)";
    return;
  }
  folder = MakeTempDir("ringfall-bus");
  const std::string config = folder + "/bus.conf";
  if (!engine::Files::WriteAtomic(config, BusConfiguration(folder + "/socket"))) {
    problem = "cannot write the bus configuration";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) return;
  pid = fork();
  if (pid == 0) {
    // The bus ends with the test, even one that crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string configArgument = "--config-file=" + config;
    execl(daemon.c_str(), "dbus-daemon", configArgument.c_str(), "--nofork", "--nopidfile", "--print-address",
          static_cast<char*>(nullptr));
    // A failed exec ends the child and closes its pipe end, so the parent reads an empty address
    // and reports the problem.
    _exit(127);
  }
  close(fds[1]);
  // The daemon prints its address because of --print-address, so this read also waits for it to
  // come up.
  address = ReadLine(fds[0]);
  close(fds[0]);
  if (address.empty()) problem = "dbus-daemon did not start";
}

SessionBus::~SessionBus() {
  // The guard matters because kill with pid -1 would signal every process the user may signal.
  // Waiting afterwards reaps the daemon before its socket folder is removed.
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  if (!folder.empty()) RemoveDir(folder);
}

FakeNotificationServer::FakeNotificationServer(const std::string& busAddress) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* c = dbus_connection_open_private(busAddress.c_str(), &error);
  // The connection is kept only once the name is owned, which is what Ready reports. DO_NOT_QUEUE
  // makes a taken name fail at once instead of putting this server in line for it.
  if (c && dbus_bus_register(c, &error) &&
      dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
          DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    connection = c;
    worker = std::thread([this] { Run(); });
  } else if (c) {
    // A private connection has to be closed before its last reference is dropped.
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
  dbus_error_free(&error);
}

FakeNotificationServer::~FakeNotificationServer() {
  if (!connection) return;
  stopping = true;
  // The worker uses the connection until it ends, so the join comes before the close.
  worker.join();
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
}

void FakeNotificationServer::Run() {
  while (!stopping) {
    dbus_connection_read_write(connection, 20);
    // One read can bring in several messages, so the queue is emptied before the next wait.
    while (DBusMessage* message = dbus_connection_pop_message(connection)) {
      Handle(message);
      dbus_message_unref(message);
    }
  }
}

// Notify's arguments are read strictly in signature order, as each helper moves the iterator on by
// one. Records are stored before the reply goes out, so a caller that has its answer can already
// find its entry.
void FakeNotificationServer::Handle(DBusMessage* message) {
  constexpr const char* kInterface = "org.freedesktop.Notifications";
  DBusMessage* reply = nullptr;
  if (dbus_message_is_method_call(message, kInterface, "Notify")) {
    Shown entry;
    entry.receivedAt = engine::DateTime::NowTicks();
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    entry.appName = ReadString(&args);
    entry.replacesId = ReadUint32(&args);
    entry.appIcon = ReadString(&args);
    entry.summary = ReadString(&args);
    entry.body = ReadString(&args);
    dbus_message_iter_next(&args);  // actions
    ReadHints(&args, entry);
    if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_INT32)
      dbus_message_iter_get_basic(&args, &entry.expireTimeout);
    {
      std::lock_guard lock(mutex);
      // Ids follow the record count: the first notification gets 100, the third 102. A replacing
      // call also gets a new record and id, with the old id kept in replacesId.
      entry.id = static_cast<uint32_t>(shown.size() + 100);
      shown.push_back(entry);
    }
    reply = dbus_message_new_method_return(message);
    const dbus_uint32_t id = entry.id;
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
  } else if (dbus_message_is_method_call(message, kInterface, "CloseNotification")) {
    dbus_uint32_t id = 0;
    // With no error object passed, a call with the wrong arguments is still recorded, with id 0.
    dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    {
      std::lock_guard lock(mutex);
      closed.push_back(id);
    }
    reply = dbus_message_new_method_return(message);
  } else if (dbus_message_is_method_call(message, kInterface, "GetServerInformation")) {
    reply = dbus_message_new_method_return(message);
    const char* name = "fake-notifications";
    const char* vendor = "Ringfall tests";
    const char* version = "1.0";
    const char* protocolVersion = "1.2";  // the notification protocol this fake answers to
    dbus_message_append_args(reply, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &vendor, DBUS_TYPE_STRING,
                             &version, DBUS_TYPE_STRING, &protocolVersion, DBUS_TYPE_INVALID);
  } else if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
    // An error answer spares the caller a wait for its reply to time out. Signals and other
    // messages get no reply and leave below.
    reply = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "not a method of the fake");
  }
  if (!reply) return;
  dbus_connection_send(connection, reply, nullptr);
  dbus_connection_flush(connection);
  dbus_message_unref(reply);
  changed.notify_all();
}

bool FakeNotificationServer::WaitUntil(
    const std::function<bool(const std::vector<Shown>&, const std::vector<uint32_t>&)>& condition,
    std::chrono::milliseconds timeout) {
  // The condition runs with the mutex held, so it must not call ShownSoFar or ClosedSoFar, which
  // lock it again. It is checked before the first wait, so entries already recorded count.
  std::unique_lock lock(mutex);
  return changed.wait_for(lock, timeout, [&] { return condition(shown, closed); });
}

std::vector<FakeNotificationServer::Shown> FakeNotificationServer::ShownSoFar() {
  // Returns a copy made under the lock, since the worker may append at any moment.
  std::lock_guard lock(mutex);
  return shown;
}

std::vector<uint32_t> FakeNotificationServer::ClosedSoFar() {
  std::lock_guard lock(mutex);
  return closed;
}

}  // namespace testing_support
