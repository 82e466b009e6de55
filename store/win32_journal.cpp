/*
 * Packs a list of value writes into one byte string and unpacks it again. Encoding puts each
 * length ahead of what it measures, and decoding walks the same order through a Reader that
 * remembers a failure. A record is accepted only if every length fits and no bytes are left over.
 */
#include "store/win32_journal.h"

namespace kelvaro::store::detail {

namespace {

// "KLJ1", the number of entries, then per entry: type, name length in UTF-16 units, the
// name, data length in bytes, the data; all numbers 32-bit little-endian.
constexpr std::string_view kMagic = "KLJ1";

void PutNumber(std::string& out, std::uint32_t n) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((n >> shift) & 0xFF);
}

// Once false, ok is never set back, so several reads can share one check; a failed read returns
// zero or empty and consumes nothing.
struct Reader {
  std::string_view rest;
  bool ok = true;

  std::uint32_t Number() {
    if (rest.size() < 4) return ok = false, 0;
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<unsigned char>(rest[static_cast<std::size_t>(i)]);
    rest.remove_prefix(4);
    return n;
  }
  std::string_view Bytes(std::uint64_t count) {
    if (rest.size() < count) return ok = false, std::string_view{};
    std::string_view out = rest.substr(0, static_cast<std::size_t>(count));
    rest.remove_prefix(static_cast<std::size_t>(count));
    return out;
  }
};

}  // namespace

std::string EncodeJournal(const std::vector<JournalEntry>& entries) {
  std::string out(kMagic);
  PutNumber(out, static_cast<std::uint32_t>(entries.size()));
  for (const JournalEntry& e : entries) {
    PutNumber(out, e.type);
    PutNumber(out, static_cast<std::uint32_t>(e.name.size()));
    for (wchar_t c : e.name) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>((c >> 8) & 0xFF);
    }
    PutNumber(out, static_cast<std::uint32_t>(e.data.size()));
    out += e.data;
  }
  return out;
}

std::optional<std::vector<JournalEntry>> DecodeJournal(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  Reader in{bytes.substr(kMagic.size())};
  const std::uint32_t count = in.Number();
  std::vector<JournalEntry> entries;
  // A damaged count costs little: the loop ends at the first entry that runs out of bytes.
  for (std::uint32_t i = 0; in.ok && i < count; ++i) {
    JournalEntry e;
    e.type = in.Number();
    const std::uint32_t units = in.Number();
    // Doubled in 64 bits: 0x80000000 units would wrap to 0 in 32 bits and pass the size check.
    std::string_view name = in.Bytes(2ull * units);
    for (std::size_t at = 0; in.ok && at + 1 < name.size(); at += 2) {
      e.name +=
          static_cast<wchar_t>(static_cast<unsigned char>(name[at]) | static_cast<unsigned char>(name[at + 1]) << 8);
    }
    e.data = std::string(in.Bytes(in.Number()));
    if (in.ok) entries.push_back(std::move(e));
  }
  // A count of zero with nothing after it gives an empty list, not nullopt.
  if (!in.ok || !in.rest.empty()) return std::nullopt;
  return entries;
}

}  // namespace kelvaro::store::detail
