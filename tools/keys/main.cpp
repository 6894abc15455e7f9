// deskcalc-keys: each line of standard input is a key sequence, keys separated
// by blanks (0-9 . + - X / = and C for clear), replayed on a freshly started
// calculator. Each line prints one line: "Caption|EntryText" after every key,
// separated by TABs, with "!" in front when that key showed the
// divide-by-zero message. An unknown key stops the run with status 2.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "tools/keys/key_names.h"

namespace {

constexpr int kUnknownKeyStatus = 2;
constexpr std::size_t kFlushSize = 1 << 16;

// Counts the messages instead of showing them.
class CountingAlert final : public deskcalc::DivideByZeroAlert {
 public:
  void Show(std::string_view, std::string_view) override { ++shown; }
  int shown = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void Flush(std::string& out) {
  std::fwrite(out.data(), 1, out.size(), stdout);
  out.clear();
}

// Replays one line into out; on an unknown key returns it and leaves out as it was.
std::optional<std::string_view> Replay(std::string_view line, std::string& out) {
  const std::size_t start = out.size();
  CountingAlert alert;
  deskcalc::Calculator calculator(alert);
  bool first = true;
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
    const std::optional<deskcalc::Key> key = deskcalc::KeyFromName(name);
    if (!key) {
      out.resize(start);
      return name;
    }
    const int before = alert.shown;
    calculator.Press(*key);
    if (!first) {
      out += '\t';
    }
    first = false;
    if (alert.shown != before) {
      out += '!';
    }
    out += calculator.Caption();
    out += '|';
    out += calculator.EntryText();
  }
  out += '\n';
  return std::nullopt;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string out;
  out.reserve(kFlushSize * 2);
  std::string line;
  long lineNumber = 0;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    if (const std::optional<std::string_view> bad = Replay(line, out)) {
      Flush(out);
      std::fflush(stdout);
      std::fprintf(stderr, "deskcalc-keys: line %ld: unknown key \"%.*s\"\n", lineNumber,
                   static_cast<int>(bad->size()), bad->data());
      return kUnknownKeyStatus;
    }
    if (out.size() >= kFlushSize) {
      Flush(out);
    }
  }
  Flush(out);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
