#include "png.h"

#include <algorithm>
#include <cassert>

namespace deskcalc::artgen {

namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t Adler32(const std::string& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void PutBig32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFFu);
}

void PutLittle16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFFu);
  out += static_cast<char>((v >> 8) & 0xFFu);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  PutBig32(out, Crc32(out, start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::string StoredZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t pos = 0;
  do {
    const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + len == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    PutLittle16(out, static_cast<std::uint32_t>(len));
    PutLittle16(out, static_cast<std::uint32_t>(~len & 0xFFFFu));
    out.append(raw, pos, len);
    pos += len;
  } while (pos < raw.size());
  PutBig32(out, Adler32(raw));
  return out;
}

}  // namespace

std::string Png(const Image& image, const std::vector<Rgb>& palette, int clear) {
  assert(!palette.empty() && palette.size() <= 256);
  std::string out = "\x89PNG\r\n\x1a\n";

  std::string header;
  PutBig32(header, static_cast<std::uint32_t>(image.w()));
  PutBig32(header, static_cast<std::uint32_t>(image.h()));
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, no filter set, no interlace
  Chunk(out, "IHDR", header);

  std::string plte;
  for (const Rgb& c : palette) plte.append(c.begin(), c.end());
  Chunk(out, "PLTE", plte);

  if (clear >= 0 && static_cast<std::size_t>(clear) < palette.size()) {
    std::string alpha(static_cast<std::size_t>(clear) + 1, '\xFF');
    alpha.back() = '\0';
    Chunk(out, "tRNS", alpha);
  }

  std::string raw;
  for (int y = 0; y < image.h(); ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < image.w(); ++x) {
      assert(image.At(x, y) < palette.size());
      raw += static_cast<char>(image.At(x, y));
    }
  }
  Chunk(out, "IDAT", StoredZlib(raw));
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace deskcalc::artgen
