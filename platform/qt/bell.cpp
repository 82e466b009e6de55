#include "platform/qt/bell.h"

#include <dlfcn.h>
#include <pulse/simple.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

namespace kelvaro::qt {

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr double kToneSeconds = 0.05;  // short, so that a burst of misses stays a burst
constexpr double kGapSeconds = 0.05;   // after each tone, so that two in a row stay two
constexpr double kPitch = 880;
// Misses typed faster than the tones can follow wait for their turn, but no more than
// this many: a burst ends soon after the keys stop.
constexpr int kMostWaiting = 4;

// One tone and the silence after it, 16-bit mono: a quick rise, a ringing fall.
std::vector<std::int16_t> Tone() {
  const auto toneSamples = static_cast<std::size_t>(kRate * kToneSeconds);
  const auto gapSamples = static_cast<std::size_t>(kRate * kGapSeconds);
  std::vector<std::int16_t> samples(toneSamples + gapSamples, 0);
  const double rise = kRate * 0.003;
  for (std::size_t i = 0; i < toneSamples; ++i) {
    const double t = double(i) / kRate;
    const double envelope =
        std::min(1.0, i / rise) * std::exp(-t / 0.018) * std::min(1.0, double(toneSamples - i) / rise);
    const double wave =
        std::sin(2 * std::numbers::pi * kPitch * t) + 0.3 * std::sin(2 * std::numbers::pi * 2 * kPitch * t);
    samples[i] = static_cast<std::int16_t>(0.45 * 32767 / 1.3 * envelope * wave);
  }
  return samples;
}

// The stream's sample format: the type pa_simple_new takes as its sixth argument.
template <typename>
struct SampleFormatOf;
template <typename R, typename... A>
struct SampleFormatOf<R (*)(A...)> {
  using type = std::remove_cvref_t<std::remove_pointer_t<std::tuple_element_t<5, std::tuple<A...>>>>;
};
using SampleFormat = SampleFormatOf<decltype(&pa_simple_new)>::type;

// libpulse-simple, looked up when the first beep is played, so that a program
// whose player never misses never loads it and start-up does not wait for it.
struct PulseSimple {
  decltype(&pa_simple_new) open = nullptr;
  decltype(&pa_simple_write) write = nullptr;
  decltype(&pa_simple_free) close = nullptr;
  void* library = nullptr;

  bool Load() {
    library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    open = reinterpret_cast<decltype(open)>(dlsym(library, "pa_simple_new"));
    write = reinterpret_cast<decltype(write)>(dlsym(library, "pa_simple_write"));
    close = reinterpret_cast<decltype(close)>(dlsym(library, "pa_simple_free"));
    return open && write && close;
  }
  ~PulseSimple() {
    if (library) dlclose(library);
  }
};

}  // namespace

// Connecting to the sound server and writing to it may block; the game's thread only
// counts the beeps it wants, this thread plays them.
class Bell::Player {
 public:
  Player() : thread_([this] { Run(); }) {}
  ~Player() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  bool Ring() {
    if (failed_) return false;
    {
      std::lock_guard lock(mutex_);
      if (waiting_ < kMostWaiting) ++waiting_;
    }
    wake_.notify_one();
    return true;
  }

 private:
  void Run() {
    PulseSimple pulse;
    if (!pulse.Load()) {
      failed_ = true;
      return;
    }
    const SampleFormat format{PA_SAMPLE_S16LE, kRate, 1};  // 16-bit mono
    // A small buffer: the tone is heard about when the key was typed, not a
    // default buffer's second later.
    const std::uint32_t bytes = kRate * 2 * 30 / 1000;
    const pa_buffer_attr buffer{std::uint32_t(-1), bytes, std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1)};
    int error = 0;
    pa_simple* stream =
        pulse.open(nullptr, "Kelvaro", PA_STREAM_PLAYBACK, nullptr, "Wrong key", &format, nullptr, &buffer, &error);
    if (!stream) {
      failed_ = true;
      return;
    }
    const std::vector<std::int16_t> tone = Tone();
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || waiting_ > 0; });
      if (stopping_) break;
      --waiting_;
      lock.unlock();
      const bool played = pulse.write(stream, tone.data(), tone.size() * sizeof tone[0], &error) == 0;
      lock.lock();
      if (!played) {
        failed_ = true;
        break;
      }
    }
    lock.unlock();
    pulse.close(stream);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  int waiting_ = 0;
  bool stopping_ = false;
  std::atomic<bool> failed_ = false;
  std::thread thread_;
};

Bell::Bell() = default;
Bell::~Bell() = default;

// The player starts on the first wrong key, not at start.
bool Bell::Ring() {
  if (!player_) player_ = std::make_unique<Player>();
  return player_->Ring();
}

}  // namespace kelvaro::qt
