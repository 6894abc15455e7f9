// The desktop's X resources written in pieces: a client without BIG-REQUESTS
// writes a large RESOURCE_MANAGER as one replace and then appends, each append a
// PropertyNotify of its own. The program reads the property once for a burst of
// them, not once for each: counted in the requests it sends, traced with xtrace
// (a count of requests, never a time), and it still follows the Xft.dpi the
// last piece sets; of a text longer than a mebibyte it reads the first mebibyte,
// where such a text sets the Xft.dpi it follows, and not the setting beyond.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "tests/x11/request_trace.h"

namespace deskcalc::x11test {
namespace {

constexpr ScreenSize kLargeScreen{1280, 960};

struct PiecesCase {
  const char* name;
  int pieces;      // appends of other programs' entries, written in one burst
  int piece_size;  // bytes in each
  // The text grows past the mebibyte the program reads: the first piece sets
  // Xft.dpi, and a last piece past that sets another that the program never reads.
  bool past_limit = false;
};
void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

class ResourcesInPieces : public CalculatorTest, public ::testing::WithParamInterface<PiecesCase> {
 protected:
  // How often the program has asked for the root's RESOURCE_MANAGER so far.
  int ResourceReads() const { return CountRequests(ReadTrace(trace_), "GetProperty", kResources); }
  std::size_t BytesRead() const { return ReplyBytes(ReadTrace(trace_), "GetProperty", kResources); }
  static constexpr const char* kResources = "\"RESOURCE_MANAGER\"";

  // Appends each piece to the root's RESOURCE_MANAGER, one request each, all sent
  // together, with the server held meanwhile: every change is made before the
  // program can read anything, however the machine's cores share the work (on two
  // of them a program free to run between the pieces would read after several).
  void Append(const std::vector<std::string>& pieces) {
    const Atom resources = XInternAtom(Connection(), "RESOURCE_MANAGER", False);
    XGrabServer(Connection());
    for (const std::string& piece : pieces) {
      XChangeProperty(Connection(), Server().Root(), resources, XA_STRING, 8, PropModeAppend,
                      reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(piece.size()));
    }
    XUngrabServer(Connection());
    XSync(Connection(), False);
  }

  std::string trace_;
};

TEST_P(ResourcesInPieces, AreReadOnceForABurstOfAppends) {
  const PiecesCase& c = GetParam();
  StartServer(Desktop::NoManager, kLargeScreen);
  Server().LoadResources("Xft.antialias:\t1\n");
  trace_ = Server().LogDir() + "/resources.trace";
  LaunchTraced(trace_);
  ASSERT_TRUE(App().CaughtUp());
  const int before = ResourceReads();
  const std::size_t bytes_before = BytesRead();

  std::vector<std::string> pieces;
  for (int i = 0; i < c.pieces; ++i) {
    std::string piece = c.past_limit && i == 0 ? "Xft.dpi:\t192\n" : "";
    while (static_cast<int>(piece.size()) < c.piece_size) {
      // Entries of other programs, as a desktop's resources hold them.
      piece += "Other" + std::to_string(i) + ".entry" + std::to_string(piece.size()) + ":\tsome value\n";
    }
    pieces.push_back(piece);
  }
  // The last piece sets the scale, or one that lies past the part read.
  pieces.emplace_back(c.past_limit ? "Xft.dpi:\t288\n" : "Xft.dpi:\t192\n");
  std::size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  Append(pieces);

  // It read what the burst ends with, as far as it reads: twice the size, at twice the place.
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == Box{540, 204, 212, 336}; }))
      << c.name << ": window at " << ToString(App().Place());
  App().SetScale(2);
  ASSERT_TRUE(App().CaughtUp()) << c.name;
  const int reads = ResourceReads() - before;
  EXPECT_GE(reads, 1) << c.name << ": the trace " << trace_ << " shows no read of the resources";
  // A few times, however many pieces: once each time the changes the server has
  // told of so far are all in, never once a piece.
  constexpr int kFewReads = 6;
  EXPECT_LE(reads, kFewReads) << c.name << ": RESOURCE_MANAGER read " << reads << " times for a burst of " << pieces.size()
                      << " appends";
  // No more than those few reads of the whole text: not the text over and over
  // as it grew.
  const std::size_t bytes = BytesRead() - bytes_before;
  EXPECT_LE(bytes, kFewReads * size + 4096) << c.name << ": " << bytes << " bytes read for " << size
                                    << " bytes of resources appended";
  // Of a longer text, each read stops at the mebibyte.
  constexpr std::size_t kMostRead = (1u << 20) + 4096;
  if (c.past_limit) {
    EXPECT_LE(bytes, static_cast<std::size_t>(reads) * kMostRead)
        << c.name << ": " << bytes << " bytes read in " << reads << " reads";
  }
  EXPECT_TRUE(ReadoutShows("0.")) << c.name;
}

// 64 small pieces; 2 and 4 MB in 64 KB pieces, as such a client writes a large text.
INSTANTIATE_TEST_SUITE_P(X, ResourcesInPieces,
                         ::testing::Values(PiecesCase{"SixtyFourSmallPieces", 64, 1000},
                                           PiecesCase{"TwoMegabytesIn32Pieces", 32, 65536, true},
                                           PiecesCase{"FourMegabytesIn64Pieces", 64, 65536, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
