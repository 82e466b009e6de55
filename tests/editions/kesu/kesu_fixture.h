#pragma once
// A kesu window on the headless host, with its store in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "editions/kesu/kesu_form.h"
#include "platform/headless/headless_host.h"
#include "store/registry.h"

namespace kelvaro::testing {

class TempDir {
 public:
  // A new folder of its own (mkdtemp is not on Windows).
  TempDir() {
    std::random_device random;
    std::error_code ec;
    do {
      path_ = std::filesystem::temp_directory_path() / ("kelvaro-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_, ec) && !ec);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

template <class FormT>
class GameFixture : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<store::Registry> registry = std::make_unique<store::Registry>(dir.path() / "registry.sqlite3");
  headless::HeadlessHost host;
  std::unique_ptr<FormT> form;

  // Creates the window and runs its start-up, as the program does once.
  void Start() {
    form = std::make_unique<FormT>(host, *registry);
    host.Attach(*form);
    host.Load();
  }
  // A later run of the program on the same store.
  void Restart() {
    form.reset();
    registry = std::make_unique<store::Registry>(dir.path() / "registry.sqlite3");
    Start();
  }

  std::string Value(const char* name) {
    return registry->ReadRegString(store::HKEY_LOCAL_MACHINE, "Software\\mtq\\kesu", name).value_or("<none>");
  }
  void SetValue(const char* name, const std::string& text) {
    registry->WriteRegString(store::HKEY_LOCAL_MACHINE, "Software\\mtq\\kesu", name, text);
  }
  ui::Element& el(const char* name) { return form->element(name); }
  ui::Timer& timer(const char* name) { return form->timer(name); }

  // Types the letter on screen `hits` times, the way a perfect typist would.
  void Hit(int hits) {
    for (int i = 0; i < hits; ++i) host.Key(static_cast<unsigned char>(el("letter").Caption.get().at(0)));
  }
};

// Rounds of kesu: Begin, the hits, then the rest of the 30 seconds.
class KesuGame : public GameFixture<editions::KesuForm> {
 protected:
  std::int64_t roundStart = 0;

  void BeginRound() {
    roundStart = host.Now();
    host.Click("begin");
  }
  // The verdict box (and whatever the test scripted after it) is expected by the caller.
  void PlayRound(int hits) {
    BeginRound();
    Hit(hits);
    host.Advance(roundStart + 30000 - host.Now());
  }
  // Passing rounds: the verdict, then the transition until Begin is back.
  void PassRounds(std::initializer_list<int> hits) {
    for (int h : hits) {
      host.ExpectMessage();
      PlayRound(h);
      host.Advance(6000);
      ASSERT_TRUE(el("begin").Visible.get()) << "Begin is back after the transition";
    }
  }
};

}  // namespace kelvaro::testing
