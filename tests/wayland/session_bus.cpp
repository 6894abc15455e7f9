/*
 * Makes method calls on a D-Bus bus over a connection of its own and turns libdbus's failures into
 * exceptions. Begin builds the message, has Append write each argument and sends it; Finish waits
 * for the reply and has Read sort its entries by kind; Call does both in one go. The halves share
 * pending_, which is set only while a call is out: one call at a time, and a Begin needs its
 * Finish before the next.
 */
#include "tests/wayland/session_bus.h"

#include <algorithm>
#include <stdexcept>

#include <dbus/dbus.h>

namespace deskcalc::waylandtest {

namespace {

// The error libdbus set, in words, and cleared.
std::string Take(DBusError& error) {
  std::string text = error.name != nullptr ? error.name : "an error";
  if (error.message != nullptr) text += std::string(": ") + error.message;
  // Frees the name and message, so the text is put together before it.
  dbus_error_free(&error);
  return text;
}

// Writes one argument as the D-Bus type that fits the alternative it holds; options go as an
// a{sv}. A failure throws, and Begin then drops the half-built message.
void Append(DBusMessageIter* into, const BusArgument& argument) {
  bool appended = true;
  if (const auto* text = std::get_if<std::string>(&argument)) {
    // libdbus takes the address of the value, which for a string is the address of the pointer to
    // its characters.
    const char* chars = text->c_str();
    appended = dbus_message_iter_append_basic(into, DBUS_TYPE_STRING, &chars) != 0;
  } else if (const auto* number = std::get_if<std::int32_t>(&argument)) {
    const dbus_int32_t value = *number;
    appended = dbus_message_iter_append_basic(into, DBUS_TYPE_INT32, &value) != 0;
  } else if (const auto* unsigned_number = std::get_if<std::uint32_t>(&argument)) {
    const dbus_uint32_t value = *unsigned_number;
    appended = dbus_message_iter_append_basic(into, DBUS_TYPE_UINT32, &value) != 0;
  } else if (const auto* flag = std::get_if<bool>(&argument)) {
    // dbus_bool_t is 32 bits wide, so the address of a C++ bool would not do.
    const dbus_bool_t value = *flag ? TRUE : FALSE;
    appended = dbus_message_iter_append_basic(into, DBUS_TYPE_BOOLEAN, &value) != 0;
  } else if (const auto* fd = std::get_if<UnixFd>(&argument)) {
    // libdbus sends a copy of its own.
    appended = dbus_message_iter_append_basic(into, DBUS_TYPE_UNIX_FD, &fd->fd) != 0;
  } else if (const auto* options = std::get_if<BusOptions>(&argument)) {
    // Each option becomes a dict entry: its name, then a variant holding a boolean. Containers are
    // closed from the inside out, the variant, the entry, then the array, and the && chain stops
    // at the first step that fails.
    DBusMessageIter array;
    appended = dbus_message_iter_open_container(into, DBUS_TYPE_ARRAY, "{sv}", &array) != 0;
    for (const auto& [key, on] : *options) {
      DBusMessageIter entry;
      DBusMessageIter variant;
      const char* name = key.c_str();
      const dbus_bool_t value = on ? TRUE : FALSE;
      appended = appended && dbus_message_iter_open_container(&array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) != 0 &&
                 dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name) != 0 &&
                 dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant) != 0 &&
                 dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &value) != 0 &&
                 dbus_message_iter_close_container(&entry, &variant) != 0 &&
                 dbus_message_iter_close_container(&array, &entry) != 0;
    }
    appended = appended && dbus_message_iter_close_container(into, &array) != 0;
  }
  if (!appended) throw std::runtime_error("no memory for a D-Bus call's arguments");
}

// The reply's first argument when it is an a{sv}.
BusReply Read(DBusMessage* reply) {
  BusReply read;
  DBusMessageIter top;
  // A reply without arguments, or whose first one is no dictionary, gives an empty BusReply rather
  // than an error.
  if (dbus_message_iter_init(reply, &top) == 0 || dbus_message_iter_get_arg_type(&top) != DBUS_TYPE_ARRAY ||
      dbus_message_iter_get_element_type(&top) != DBUS_TYPE_DICT_ENTRY) {
    return read;
  }
  DBusMessageIter array;
  dbus_message_iter_recurse(&top, &array);
  // Past the last entry the type is DBUS_TYPE_INVALID, which ends the loop.
  for (; dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&array)) {
    DBusMessageIter entry;
    dbus_message_iter_recurse(&array, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    const char* key = nullptr;
    // The pointer leads into the reply's own memory, so Finish must not unref the reply before
    // this function is done.
    dbus_message_iter_get_basic(&entry, &key);
    dbus_message_iter_next(&entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) continue;
    DBusMessageIter variant;
    dbus_message_iter_recurse(&entry, &variant);
    // A union with a member for each basic type; the type read from the variant tells which member
    // holds the value. Whole numbers and booleans go to `numbers`, doubles to `reals`, strings and
    // object paths to `strings`; other types are passed over.
    DBusBasicValue value{};
    switch (dbus_message_iter_get_arg_type(&variant)) {
      case DBUS_TYPE_BOOLEAN: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.bool_val; break;
      case DBUS_TYPE_BYTE: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.byt; break;
      case DBUS_TYPE_INT16: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.i16; break;
      case DBUS_TYPE_UINT16: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.u16; break;
      case DBUS_TYPE_INT32: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.i32; break;
      case DBUS_TYPE_UINT32: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.u32; break;
      case DBUS_TYPE_INT64: dbus_message_iter_get_basic(&variant, &value); read.numbers[key] = value.i64; break;
      case DBUS_TYPE_UINT64:
        dbus_message_iter_get_basic(&variant, &value);
        // The cast wraps a value from 2^63 up to a negative number.
        read.numbers[key] = static_cast<std::int64_t>(value.u64);
        break;
      case DBUS_TYPE_DOUBLE: dbus_message_iter_get_basic(&variant, &value); read.reals[key] = value.dbl; break;
      case DBUS_TYPE_STRING:
      case DBUS_TYPE_OBJECT_PATH: dbus_message_iter_get_basic(&variant, &value); read.strings[key] = value.str; break;
      default: break;
    }
  }
  return read;
}

}  // namespace

SessionBus::SessionBus(const std::string& address, std::chrono::milliseconds timeout) : timeout_(timeout) {
  DBusError error;
  dbus_error_init(&error);
  // Private, so not shared with other users of libdbus in the process: it may be closed here, as a
  // shared connection must not be.
  connection_ = dbus_connection_open_private(address.c_str(), &error);
  if (connection_ == nullptr) throw std::runtime_error("cannot connect to the D-Bus bus at " + address + ": " + Take(error));
  // A bus that goes away fails the test's calls; it does not end the test.
  dbus_connection_set_exit_on_disconnect(connection_, FALSE);
  try {
    // A bus takes no call before the caller's Hello.
    Call({DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"}, {});
  } catch (const std::runtime_error& failed) {
    // The destructor does not run for a constructor that throws, so the connection is let go by
    // hand.
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    throw std::runtime_error("the D-Bus bus at " + address + " took no Hello: " + failed.what());
  }
}

// A call begun but not finished is cancelled first. A private connection must be closed before its
// last reference goes.
SessionBus::~SessionBus() {
  if (pending_ != nullptr) {
    dbus_pending_call_cancel(pending_);
    dbus_pending_call_unref(pending_);
  }
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
}

// A call that fails in either half leaves pending_ null, so the next one can still be made.
BusReply SessionBus::Call(const BusMethod& method, const std::vector<BusArgument>& arguments) {
  Begin(method, arguments);
  return Finish();
}

// Sends the call and returns without waiting for the reply, so that the caller can do its own part
// before Finish collects it.
void SessionBus::Begin(const BusMethod& method, const std::vector<BusArgument>& arguments) {
  // Going on would overwrite pending_ and lose the first call's reply.
  if (pending_ != nullptr) throw std::logic_error("a D-Bus call began before the last one finished");
  // Kept as a member because the error texts of Finish name the call too.
  pending_name_ = method.interface + "." + method.member;
  DBusMessage* call = dbus_message_new_method_call(method.destination.c_str(), method.path.c_str(),
                                                   method.interface.c_str(), method.member.c_str());
  if (call == nullptr) throw std::runtime_error("no memory for the D-Bus call " + pending_name_);
  const bool passes_fd = std::any_of(arguments.begin(), arguments.end(),
                                     [](const BusArgument& a) { return std::holds_alternative<UnixFd>(a); });
  // Whether descriptors can pass is settled for each connection when it is set up. Without this
  // check libdbus would give no pending call, and the error below would say that the bus is gone.
  if (passes_fd && dbus_connection_can_send_type(connection_, DBUS_TYPE_UNIX_FD) == 0) {
    dbus_message_unref(call);
    throw std::runtime_error("the D-Bus bus passes no file descriptors, which " + pending_name_ + " takes");
  }
  try {
    DBusMessageIter into;
    dbus_message_iter_init_append(call, &into);
    for (const BusArgument& argument : arguments) Append(&into, argument);
  } catch (...) {
    // The message is still only ours here, so a failed argument must not leave it behind.
    dbus_message_unref(call);
    throw;
  }
  const bool sent = dbus_connection_send_with_reply(connection_, call, &pending_, static_cast<int>(timeout_.count())) != 0;
  // libdbus holds its own reference while it needs the message, so ours goes whether or not the
  // sending worked.
  dbus_message_unref(call);
  // Without a connection libdbus gives no pending call at all.
  if (!sent || pending_ == nullptr) {
    pending_ = nullptr;
    throw std::runtime_error("the D-Bus call " + pending_name_ + " could not be sent: the bus is gone");
  }
  // Out on the socket now, so that the callee works while the caller does.
  dbus_connection_flush(connection_);
}

// Waits for the reply of the call Begin sent and gives what Read finds in it; an error reply
// becomes an exception with the call's name.
BusReply SessionBus::Finish() {
  if (pending_ == nullptr) throw std::logic_error("no D-Bus call to finish");
  // Returns with the reply, or with libdbus's own NoReply error once the timeout passed.
  dbus_pending_call_block(pending_);
  // Stealing makes the reply ours to unref, and it outlives the pending call let go next.
  DBusMessage* reply = dbus_pending_call_steal_reply(pending_);
  dbus_pending_call_unref(pending_);
  // Cleared before the throws below, so that a call that failed does not block the next Begin.
  pending_ = nullptr;
  if (reply == nullptr) throw std::runtime_error("the D-Bus call " + pending_name_ + " got no reply");
  DBusError error;
  dbus_error_init(&error);
  // True only for an error reply. The error gets copies of the name and message, so the reply can
  // go before they are read.
  if (dbus_set_error_from_message(&error, reply) != 0) {
    dbus_message_unref(reply);
    // Asked before Take, which clears the error.
    const bool timed_out = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) != 0;
    const std::string why = Take(error);
    throw std::runtime_error("the D-Bus call " + pending_name_ + " failed" +
                             (timed_out ? " (no reply within " + std::to_string(timeout_.count()) + " ms)" : "") +
                             ": " + why);
  }
  BusReply read = Read(reply);
  dbus_message_unref(reply);
  return read;
}

}  // namespace deskcalc::waylandtest
