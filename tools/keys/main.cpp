// deskcalc-keys: each line of standard input is a key sequence, keys separated
// by blanks (0-9 . + - X / = and C for clear; "top=" names the top row's =),
// replayed on a freshly started calculator. Each line prints one line: "Caption|EntryText" after every key,
// separated by TABs, with "!" in front when that key showed the
// divide-by-zero message. A line may end in CR LF. An unknown key stops the
// run with status 2 before anything of its line is printed; its name is shown
// whole, a byte that is no printable ASCII written as an escape (\x00, \x1b).
//
// Each key's readout is written as soon as the key is pressed: the output of
// a line of n digit keys grows with n squared, so none of it is kept.
//
// `deskcalc-keys --names` prints the name of every key instead, one a line, in the
// keypad table's order, for scripts that write key sequences of their own.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "layout/key_table.h"

namespace {

constexpr int kUnknownKeyStatus = 2;
constexpr std::size_t kOutputBuffer = 1 << 16;

// Counts the messages instead of showing them.
class CountingAlert final : public deskcalc::DivideByZeroAlert {
 public:
  void Show(std::string_view, std::string_view) override { ++shown; }
  int shown = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Calls press(key) for each key name of the line in turn; stops at the first
// unknown name and returns it.
template <typename Press>
std::optional<std::string_view> ForEachKey(std::string_view line, Press press) {
  for (std::size_t i = 0; i < line.size();) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) {
      ++end;
    }
    const std::string_view name = line.substr(i, end - i);
    i = end;
    const std::optional<deskcalc::Key> key = deskcalc::layout::KeyNamed(name);
    if (!key) {
      return name;
    }
    press(*key);
  }
  return std::nullopt;
}

// A key name as the error message shows it: printable ASCII as it is, a
// backslash or a double quote behind a backslash, every other byte (a NUL too)
// as \xHH with two digits, so that the name is seen whole, each byte told
// apart, and the terminal is sent no control byte.
std::string Escaped(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\' || byte == '"') {
      shown += '\\';
      shown += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    } else {
      shown += c;
    }
  }
  return shown;
}

void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Replays one line whose keys are all known, writing each key's readout.
void Replay(std::string_view line) {
  CountingAlert alert;
  deskcalc::Calculator calculator(alert);
  bool first = true;
  ForEachKey(line, [&](deskcalc::Key key) {
    const int before = alert.shown;
    calculator.Press(key);
    if (!first) {
      std::putc('\t', stdout);
    }
    first = false;
    if (alert.shown != before) {
      std::putc('!', stdout);
    }
    Write(calculator.Caption());
    std::putc('|', stdout);
    Write(calculator.EntryText());
  });
  std::putc('\n', stdout);
}

// The key names, one a line.
int PrintNames() {
  for (const deskcalc::layout::KeySpec& row : deskcalc::layout::kKeys) {
    Write(row.name);
    std::putc('\n', stdout);
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--names") {
    return PrintNames();
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: deskcalc-keys [--names] < key-sequences\n");
    return kUnknownKeyStatus;
  }
  std::ios::sync_with_stdio(false);
  std::setvbuf(stdout, nullptr, _IOFBF, kOutputBuffer);
  std::string line;
  long line_number = 0;
  while (std::getline(std::cin, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // Every key is checked before the first is pressed, so an unknown key leaves
    // no part of its line's output behind.
    if (const std::optional<std::string_view> bad = ForEachKey(line, [](deskcalc::Key) {})) {
      std::fflush(stdout);
      const std::string shown = Escaped(*bad);
      std::fprintf(stderr, "deskcalc-keys: line %ld: unknown key \"%s\"\n", line_number, shown.c_str());
      return kUnknownKeyStatus;
    }
    Replay(line);
    if (std::ferror(stdout)) {
      return 1;  // the output is gone: no use replaying the rest
    }
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
