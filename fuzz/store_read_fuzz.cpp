// The store's read path under anything another program could have left there:
// any bytes, any type number, any value name, any letter case of key and name.
// Then the game's conversions of what was read.
#include <cctype>
#include <cmath>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "game/number_text.h"
#include "store/registry.h"
#include "text/utf8.h"

namespace kelvaro::fuzz {
namespace {

constexpr std::uint32_t kRoots[] = {store::HKEY_CLASSES_ROOT, store::HKEY_CURRENT_USER, store::HKEY_LOCAL_MACHINE,
                                    store::HKEY_USERS, 0x80000004u /* not a root the store knows */};
constexpr const char* kKeys[] = {"Software\\mtq\\kesu", "", "Software\\mtq\\kesu\\deeper"};

// Flips the ASCII letters whose bit in `mask` (repeating) is set.
std::string Recased(std::string text, std::uint8_t mask) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c) && c < 0x80 && (mask >> (i % 8) & 1))
      text[i] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
  }
  return text;
}

store::Registry& Store() {
  static std::unique_ptr<store::Registry> registry;
  static int uses = 0;
  // A fresh file now and then, so that a long run does not grow one without end.
  if (!registry || ++uses % 5000 == 0) {
    const std::filesystem::path file = WorkFolder() / "read.sqlite3";
    registry.reset();
    RemoveStore(file);
    registry = std::make_unique<store::Registry>(file);
  }
  return *registry;
}

void CheckConversions(const std::string& text) {
  const std::string trimmed = game::Trimmed(text);
  KELVARO_FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '),
                     "trimmed text keeps a blank at an end");
  KELVARO_FUZZ_CHECK(text.find(trimmed) != std::string::npos, "trimmed text is not a part of the text");
  const double number = game::LeadingNumber(text);
  KELVARO_FUZZ_CHECK(std::isfinite(number), "leading number %f", number);
  const std::int16_t score = game::ScoreFromText(text);
  KELVARO_FUZZ_CHECK(score == static_cast<std::int16_t>(std::fmax(-32768, std::fmin(32767, std::nearbyint(number)))),
                     "score %d for leading number %f", score, number);
  const std::string valid = kelvaro::text::ValidUtf8(text);
  KELVARO_FUZZ_CHECK(kelvaro::text::ValidUtf8(valid) == valid, "repaired text is not valid");
  KELVARO_FUZZ_CHECK(valid.size() <= 3 * text.size(), "repair grew %zu bytes to %zu", text.size(), valid.size());
}

}  // namespace
}  // namespace kelvaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvaro;
  using namespace kelvaro::fuzz;
  Input in(data, size);
  const std::uint32_t root = kRoots[in.Byte() % std::size(kRoots)];
  const std::string key = kKeys[in.Byte() % std::size(kKeys)];
  const std::uint8_t writeCase = in.Byte(), readCase = in.Byte();
  const int type = in.Byte() < 128 ? store::REG_SZ : in.I32();
  const std::string name = in.Bytes(in.Byte() % 64);
  const std::string bytes = in.Rest();

  store::Registry& registry = Store();
  registry.WriteRaw(root, Recased(key, writeCase), Recased(name, writeCase), type, bytes);
  const std::optional<std::string> read = registry.ReadRegString(root, Recased(key, readCase), Recased(name, readCase));

  const bool knownRoot = root != kRoots[std::size(kRoots) - 1];
  if (knownRoot && type == store::REG_SZ) {
    KELVARO_FUZZ_CHECK(read.has_value(), "a string value written is not found again (name of %zu bytes)", name.size());
    KELVARO_FUZZ_CHECK(*read == bytes.substr(0, bytes.find('\0')), "read %zu bytes of %zu", read->size(), bytes.size());
  } else {
    KELVARO_FUZZ_CHECK(!read.has_value(), "type %d under root %x reads as text", type, root);
  }
  CheckConversions(bytes);
  if (read) CheckConversions(*read);
  return 0;
}
