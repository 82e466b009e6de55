// Both games under any sequence of events a player, a clock and a store could
// produce, with the game's own promises checked after every single event.
//
// Input: edition, weekday, screen width, an optional hand-made ranking in the
// store, then events until the input ends (see Step below).
#include <limits>
#include <memory>
#include <vector>

#include "editions/kesu/kesu_form.h"
#include "editions/kesu130/kesu130_form.h"
#include "fuzz/fuzz_support.h"
#include "game/number_text.h"
#include "platform/headless/headless_host.h"
#include "store/registry.h"

namespace kelvaro::fuzz {
namespace {

constexpr const char* kKey = "Software\\mtq\\kesu";
constexpr int kMaxEvents = 2000;
constexpr int kFarAway = 1 << 20;  // twips: no element the game moves goes anywhere near

struct EditionTraits {
  const char* marker;  // first-start marker; set, the defaults are not written
  const char* scores[3];
  const char* names[3];
  int lastStage;  // stage never goes beyond it
};
constexpr EditionTraits kKesu{
    "Ver2", {"kesu4", "kesu5", "kesu6"}, {"name4", "name5", "name6"}, 11};  // past the verse page
constexpr EditionTraits kKesu130{"Ver3", {"kesu7", "kesu8", "kesu9"}, {"name7", "name8", "name9"}, game::kLastRound};

class Run {
 public:
  Run(Input& in, const std::filesystem::path& file) : in_(in), file_(file), traits_(in.Byte() % 2 ? kKesu130 : kKesu) {
    host_.weekday = in.Byte() % 9;  // 0 and 8 are days no calendar gives, but a host might
    const std::uint8_t screen = in.Byte();
    host_.screenWidthTwips = screen < 100 ? 800 * 15 : screen < 200 ? 1024 * 15 : in.U16() * 15;
    host_.AnswerAnyBox("");
    registry_ = std::make_unique<store::Registry>(file_);
    if (in.Byte() % 2) StoreRanking();
    if (&traits_ == &kKesu130)
      form_ = std::make_unique<editions::Kesu130Form>(host_, *registry_);
    else
      form_ = std::make_unique<editions::KesuForm>(host_, *registry_);
    host_.Attach(*form_);
    host_.Load();
    startedOrdered_ = form_->BestScore(1) >= form_->BestScore(2) && form_->BestScore(2) >= form_->BestScore(3);
    Check("start-up");
  }

  void Play() {
    for (int n = 0; n < kMaxEvents && !in_.empty(); ++n) {
      const std::int16_t stageBefore = form_->Stage();
      const char* what = Step();
      const std::int16_t stage = form_->Stage();
      if (stage != stageBefore && stage >= game::kFirstRound && stage <= game::kLastRound)
        KELVARO_FUZZ_CHECK(form_->Hits() == 0, "stage %d starts with score %d after %s", stage, form_->Hits(), what);
      Check(what);
    }
  }

  // The window goes, the program ends; the next one must find its store.
  void End() {
    form_.reset();
    registry_.reset();
    store::Registry again(file_);
    KELVARO_FUZZ_CHECK(again.ReadRegString(store::HKEY_LOCAL_MACHINE, kKey, traits_.marker).has_value(),
                       "the store does not reopen with its marker");
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path()))
      KELVARO_FUZZ_CHECK(entry.path().filename().string().find(".corrupt-") == std::string::npos,
                         "the store was moved aside: %s", entry.path().c_str());
  }

 private:
  // A ranking as another program (or a hand) may have left it: any scores,
  // any bytes as names, in any order.
  void StoreRanking() {
    registry_->WriteRegString(store::HKEY_LOCAL_MACHINE, kKey, traits_.marker, "x");
    for (const char* value : traits_.scores)
      registry_->WriteRegString(store::HKEY_LOCAL_MACHINE, kKey, value,
                                in_.Byte() % 4 ? game::PlainDecimal(in_.I16()) : in_.Bytes(in_.Byte() % 16));
    for (const char* value : traits_.names)
      registry_->WriteRegString(store::HKEY_LOCAL_MACHINE, kKey, value, in_.Bytes(in_.Byte() % 32));
  }

  // One event. Returns what it was, for the message when an invariant breaks.
  const char* Step() {
    switch (in_.Byte() % 8) {
      case 0:
        host_.Key(in_.Byte());
        return "a key";
      case 1: {  // anywhere in the window, and a little outside it
        const int x = static_cast<int>(in_.U16() % (form_->Width + 1000)) - 500;
        const int y = static_cast<int>(in_.U16() % (form_->Height + 1000)) - 500;
        host_.ClickAt(x, y);
        return "a click in the window";
      }
      case 2: {
        const auto& elements = form_->PaintOrder();
        host_.Click(elements[in_.Byte() % elements.size()]->Name());
        return "a click on an element";
      }
      case 3:
        host_.Advance(in_.Byte() * 40);  // up to about 10 s
        return "a short wait";
      case 4:
        host_.Advance(in_.U16() % 40001);
        return "a long wait";
      case 5:
        host_.AnswerAnyBox(in_.Bytes(in_.Byte() < 250 ? in_.Byte() % 24 : in_.U16() % 12000));
        return "a new answer for the boxes";
      case 6: {  // the typist hits the falling letter, several times in a row
        for (int hits = in_.Byte() % 64; hits > 0; --hits) {
          const std::string& letter = form_->element("letter").Caption.get();
          host_.Key(letter.empty() ? 'a' : static_cast<unsigned char>(letter[0]));
        }
        return "hits";
      }
      default:
        host_.Click(&traits_ == &kKesu130 ? "begin" : "begin");
        return "a click on Begin";
    }
  }

  void Check(const char* after) {
    const game::GameForm& f = *form_;
    KELVARO_FUZZ_CHECK(f.Stage() >= game::kIdle && f.Stage() <= traits_.lastStage, "stage %d after %s", f.Stage(),
                       after);
    if (startedOrdered_)
      KELVARO_FUZZ_CHECK(f.BestScore(1) >= f.BestScore(2) && f.BestScore(2) >= f.BestScore(3),
                         "ranking %d %d %d after %s", f.BestScore(1), f.BestScore(2), f.BestScore(3), after);
    KELVARO_FUZZ_CHECK(f.Width > 0 && f.Height > 0 && f.Width < kFarAway && f.Height < kFarAway,
                       "window %d x %d after %s", f.Width.get(), f.Height.get(), after);
    for (const ui::Element* e : f.PaintOrder()) {
      KELVARO_FUZZ_CHECK(e->Width >= 0 && e->Height >= 0 && e->Width < kFarAway && e->Height < kFarAway,
                         "%s is %d x %d after %s", e->Name().c_str(), e->Width.get(), e->Height.get(), after);
      KELVARO_FUZZ_CHECK(e->Left > -kFarAway && e->Left < kFarAway && e->Top > -kFarAway && e->Top < kFarAway,
                         "%s at %d, %d after %s", e->Name().c_str(), e->Left.get(), e->Top.get(), after);
    }
  }

  Input& in_;
  const std::filesystem::path file_;
  const EditionTraits& traits_;
  headless::HeadlessHost host_;
  std::unique_ptr<store::Registry> registry_;
  std::unique_ptr<game::GameForm> form_;
  bool startedOrdered_ = false;
};

}  // namespace
}  // namespace kelvaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvaro::fuzz;
  const std::filesystem::path file = WorkFolder() / "game" / "registry.sqlite3";
  std::filesystem::remove_all(file.parent_path());
  Input in(data, size);
  Run run(in, file);
  run.Play();
  run.End();
  return 0;
}
