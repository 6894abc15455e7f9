/*
 * Turns measured samples into Markdown tables on a stream. Cell prints the summary of one sample
 * list, while Ratio compares two lists index by index, so position i must mean the same round in
 * both. PrintReport writes the start-up tables and the key response, PrintClicks the click costs,
 * and neither keeps state between calls. Several tables skip their reference program by address,
 * so the reference must be an element of the list being printed and not a copy.
 */
#include "bench/report.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "bench/stats.h"

namespace deskcalc::bench {
namespace {

// Takes three values whatever the pattern uses: printf ignores surplus arguments, so callers with
// a single conversion pass zeros for the rest. Text beyond 95 characters is cut off.
std::string Format(const char* pattern, double a, double b, double c) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

// "median [min .. max]" with the given number of decimals.
std::string Cell(const Spread& s, int decimals) {
  // No samples give a dash, not zeros that would look measured. With one decimal the pattern
  // becomes "%.1f [%.1f .. %.1f]", so median 12.34, min 10 and max 15.06 print as 12.3 [10.0 ..
  // 15.1].
  if (s.count == 0) return "-";
  const std::string pattern =
      "%." + std::to_string(decimals) + "f [%." + std::to_string(decimals) + "f .. %." +
      std::to_string(decimals) + "f]";
  return Format(pattern.c_str(), s.median, s.min, s.max);
}

// Returns a pointer into the vector, valid only while that vector is unchanged. The first of
// several equal names wins; null means no such program was measured.
const Measured* Find(const std::vector<Measured>& results, std::string_view name) {
  for (const Measured& m : results) {
    if (m.program.name == name) return &m;
  }
  return nullptr;
}

// The painted column is filled only where the program's deskcalc flag is set; every other row
// shows a dash there, even if samples exist.
void PrintPrograms(std::ostream& out, const std::vector<Measured>& results) {
  out << "| program | exec to mapped, ms | exec to face painted, ms | USS, KiB | RSS, KiB | "
         "failed |\n|---|---|---|---|---|---|\n";
  for (const Measured& m : results) {
    const Samples& s = m.samples;
    out << "| " << m.program.name << " | " << Cell(Summarize(s.mapped_ms), 1) << " | "
        << (m.program.deskcalc ? Cell(Summarize(s.painted_ms), 1) : "-") << " | "
        << Cell(Summarize(s.uss_kib), 0) << " | " << Cell(Summarize(s.rss_kib), 0) << " | "
        << s.failures << " |\n";
  }
}

std::string Ratio(const std::vector<double>& a, const std::vector<double>& b) {
  const Spread pairs = Summarize(PairRatios(a, b));
  // A zero median in b would divide by zero, so the bracketed figure falls back to 0.
  const double of_medians = Summarize(b).median != 0 ? Summarize(a).median / Summarize(b).median : 0;
  if (pairs.count == 0) return "-";
  return Cell(pairs, 2) + Format(" (%.2f)", of_medians, 0, 0);
}

void PrintRatios(std::ostream& out, const Measured& deskcalc,
                 const std::vector<Measured>& results) {
  out << "\nRatios deskcalc / peer, pair by pair (i-th launch against i-th launch): "
         "median [min .. max] (ratio of the medians); deskcalc's exec to face painted "
         "against the peer's exec to mapped\n\n"
         "| peer | exec to mapped | exec to face painted / peer's exec to mapped | USS | RSS |\n"
         "|---|---|---|---|---|\n";
  for (const Measured& peer : results) {
    // Compares addresses, not names, so a second program with the same name still gets its row.
    if (&peer == &deskcalc) continue;
    const Samples& d = deskcalc.samples;
    const Samples& p = peer.samples;
    out << "| " << peer.program.name << " | " << Ratio(d.mapped_ms, p.mapped_ms) << " | "
        << Ratio(d.painted_ms, p.mapped_ms) << " | " << Ratio(d.uss_kib, p.uss_kib) << " | "
        << Ratio(d.rss_kib, p.rss_kib) << " |\n";
  }
}

// Every other program against the bare window, so that the C++ floor's cost (what
// the shared C++ library adds to it) stands beside deskcalc's.
void PrintAgainstFloor(std::ostream& out, const Measured& floor, const std::vector<Measured>& results) {
  out << "\nRatios program / floor, pair by pair (i-th launch against i-th launch): "
         "median [min .. max] (ratio of the medians)\n\n"
         "| program | exec to mapped | USS | RSS |\n|---|---|---|---|\n";
  for (const Measured& m : results) {
    if (&m == &floor) continue;
    const Samples& p = m.samples;
    const Samples& f = floor.samples;
    out << "| " << m.program.name << " | " << Ratio(p.mapped_ms, f.mapped_ms) << " | "
        << Ratio(p.uss_kib, f.uss_kib) << " | " << Ratio(p.rss_kib, f.rss_kib) << " |\n";
  }
}

void PrintKeys(std::ostream& out, const KeyResponse& keys) {
  const Spread s = Summarize(keys.ms);
  int missed = 0;
  // NaN marks a key whose new pixels were not seen; these are counted apart, so that misses stay
  // visible beside the timings.
  for (const double ms : keys.ms) missed += std::isnan(ms) ? 1 : 0;
  out << "\nKey response, XTest button release to the readout's new pixels read back: "
      << Cell(s, 2) << " ms over " << s.count << " keys (cycle \"" << keys.keys << "\" x "
      << keys.cycles << ", " << missed << " never shown); one XGetImage of the readout costs "
      << Format("%.3f", keys.capture_cost_ms, 0, 0) << " ms (median), the resolution of each figure\n";
}

// The result carries the range as well as the median, since it is a whole Cell.
std::string Median(const std::vector<double>& samples, int decimals) { return Cell(Summarize(samples), decimals); }

void PrintClickCosts(std::ostream& out, const std::vector<ClickResult>& results, bool clear) {
  out << "| program | program CPU, us | X server CPU, us | requests | request bytes | events | "
         "context switches |\n|---|---|---|---|---|---|---|\n";
  for (const ClickResult& r : results) {
    // One flag picks the key for the whole table, so both tables share their columns and can be
    // read side by side.
    const ClickCosts& c = clear ? r.clear : r.digit;
    out << "| " << r.program.program.name << " | " << Median(c.program_us, 0) << " | " << Median(c.server_us, 0)
        << " | " << Median(c.requests, 1) << " | " << Median(c.request_bytes, 0) << " | " << Median(c.events, 1)
        << " | " << Median(c.switches, 1) << " |\n";
  }
}

// a[i] - b[i], NaN where either is.
std::vector<double> Less(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> out;
  // NaN passes through the subtraction and keeps its place, so index i still means round i when
  // Ratio pairs the results. {30, NaN, 50} less {10, 10, 20} gives {20, NaN, 30}; a longer list's
  // tail is dropped.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) out.push_back(a[i] - b[i]);
  return out;
}

// The floor, clicked as deskcalc is, draws nothing and takes no event: what the X
// server spends on its clicks is the bench's own (XTest, XSync, openbox's focus and
// raise), the same for every program. Each program's figure less the floor's of
// the same round, and deskcalc's ratio to each other program's of those.
void PrintLessTheFloor(std::ostream& out, const std::vector<ClickResult>& results) {
  const ClickResult* floor = nullptr;
  for (const ClickResult& r : results) {
    if (r.program.program.name == "floor") floor = &r;
  }
  // Without a floor there is nothing to subtract, so the whole section is left out.
  if (floor == nullptr) return;
  out << "\nX server CPU a click less the floor's in the same round (the floor, clicked as deskcalc "
         "is, draws nothing and takes no event), us: median [min .. max] of the rounds\n\n"
         "| program | digit | clear key |\n|---|---|---|\n";
  for (const ClickResult& r : results) {
    if (&r == floor) continue;
    out << "| " << r.program.program.name << " | " << Median(Less(r.digit.server_us, floor->digit.server_us), 0)
        << " | " << Median(Less(r.clear.server_us, floor->clear.server_us), 0) << " |\n";
  }
  // The first entry is the numerator of every ratio below. The list cannot be empty here, as a
  // floor was found in it.
  const ClickResult& d = results.front();
  out << "\nRatios " << d.program.program.name
      << " / other of those, pair by pair: median [min .. max] (ratio of the medians)\n\n"
         "| other | digit | clear key |\n|---|---|---|\n";
  // The floor is subtracted before dividing because a cost shared by both sides pulls a ratio
  // towards 1. With 50 us against 90 us and a floor of 30 us, the plain ratio is 0.56, but 20 / 60
  // gives 0.33.
  for (const ClickResult& r : results) {
    if (&r == floor || &r == &d) continue;
    out << "| " << r.program.program.name << " | "
        << Ratio(Less(d.digit.server_us, floor->digit.server_us), Less(r.digit.server_us, floor->digit.server_us))
        << " | "
        << Ratio(Less(d.clear.server_us, floor->clear.server_us), Less(r.clear.server_us, floor->clear.server_us))
        << " |\n";
  }
}

}  // namespace

void PrintClicks(std::ostream& out, const ClickOptions& options, const std::vector<ClickResult>& results) {
  // Also guards the front() calls here and in PrintLessTheFloor, which need at least one entry.
  if (results.empty()) return;
  out << "\nPer click (press and release), " << options.rounds << " rounds, " << options.clicks
      << " clicks a key a round for the CPU times, " << options.traced_clicks
      << " for the X traffic: median [min .. max] of the rounds\n\nThe digit 5:\n\n";
  PrintClickCosts(out, results, false);
  out << "\nThe clear key (xcalc: AC):\n\n";
  PrintClickCosts(out, results, true);

  const ClickResult& d = results.front();
  out << "\nRatios " << d.program.program.name
      << " / other, pair by pair: median [min .. max] (ratio of the medians)\n\n"
         "| other | digit: program CPU | digit: X server CPU | digit: requests | USS at scale 2 |\n"
         "|---|---|---|---|---|\n";
  // Starts at 1 because entry 0 is the reference. The floor, if clicked, keeps its row here, and
  // its server share is still inside these figures.
  for (std::size_t i = 1; i < results.size(); ++i) {
    const ClickResult& p = results[i];
    out << "| " << p.program.program.name << " | " << Ratio(d.digit.program_us, p.digit.program_us) << " | "
        << Ratio(d.digit.server_us, p.digit.server_us) << " | " << Ratio(d.digit.requests, p.digit.requests)
        << " | " << Ratio(d.uss_scale2_kib, p.uss_scale2_kib) << " |\n";
  }
  out << "\nClear key / digit, each program against itself, round by round:\n\n"
         "| program | program CPU | X server CPU | requests |\n|---|---|---|---|\n";
  // Both sides come from the same program, so a value above 1 means the clear key costs it more
  // than the digit does.
  for (const ClickResult& r : results) {
    out << "| " << r.program.program.name << " | " << Ratio(r.clear.program_us, r.digit.program_us) << " | "
        << Ratio(r.clear.server_us, r.digit.server_us) << " | " << Ratio(r.clear.requests, r.digit.requests)
        << " |\n";
  }
  PrintLessTheFloor(out, results);
  out << "\nUSS at scale 2 (Xft.dpi 192), KiB, 1 s after mapping:\n\n| program | USS |\n|---|---|\n";
  for (const ClickResult& r : results) out << "| " << r.program.program.name << " | " << Median(r.uss_scale2_kib, 0) << " |\n";
}

void PrintReport(std::ostream& out, const RunInfo& info, const std::vector<Measured>& results,
                 const KeyResponse* keys) {
  out << "deskcalc start-up benchmark, " << info.date << ", " << info.cores << " cores, "
      << info.launches << " launches per program, alternated; " << info.display << "\n"
      << "load average (1, 5, 15 min) " << info.load_at_start << " at the start, " << info.load_at_end
      << " at the end\n\n";
  PrintPrograms(out, results);
  // Zero means the read was not timed, and the note would then quote a cost that nobody measured.
  if (info.face_read_ms > 0) {
    out << "\nExec to face painted ends with the first read of deskcalc's whole window that shows "
           "its face at rest; one such read (XGetImage, the corners blanked, the comparison) costs "
        << Format("%.2f", info.face_read_ms, 0, 0)
        << " ms (median of 50), which the figure includes: the face is the window's background, "
           "and the first read after the map shows it\n";
  }
  // A program that was left out of the run only loses its own ratio table. Find returns an element
  // of results itself, which the address checks in both printers depend on.
  if (const Measured* d = Find(results, "deskcalc")) PrintRatios(out, *d, results);
  if (const Measured* f = Find(results, "floor")) PrintAgainstFloor(out, *f, results);
  if (keys) PrintKeys(out, *keys);
}

}  // namespace deskcalc::bench
