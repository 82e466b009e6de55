// The standard edition's start-up: its own settings beside kesu's in one store.
#include "editions/kesu/kesu_form.h"
#include "tests/editions/kesu130/kesu130_fixture.h"

namespace kelvaro::testing {
namespace {

using Startup = Kesu130Game;

// Checks which settings a first start writes, what the form reads back from them, and when the
// defaults are written again. The marker Ver3 decides this: if it is missing or empty the form
// writes all its defaults, otherwise it keeps what is stored. The kesu form works on the same
// store with names of its own, so the tests start both forms and check that neither touches the
// other's values.
struct Setting {
  const char* name;
  const char* text;
};

// The names are stored with as many trailing spaces as they have characters, such as four after
// 最终幻想, and these spaces belong to the expected text.
constexpr Setting kDefaults[] = {
    {"kesu7", "100"},          {"kesu8", "60"},           {"kesu9", "30"},        {"Ver3", "1.3"},
    {"name7", "最终幻想    "}, {"name8", "飞花飘叶    "}, {"name9", "等待着   "},
};

// Names that belong to the kesu form; starting kesu130 must neither create nor change them.
constexpr const char* kKesuValues[] = {"c1", "Ver2", "kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};

TEST_F(Startup, first_start_writes_seven_defaults_in_order_and_reads_them_back_trimmed) {
  Start();
  EXPECT_EQ(form->StoredVersion(), "") << "read before the defaults were written";
  for (const Setting& s : kDefaults) EXPECT_EQ(Value(s.name), s.text) << s.name;
  EXPECT_EQ(form->BestScore(1), 100);
  EXPECT_EQ(form->BestScore(2), 60);
  EXPECT_EQ(form->BestScore(3), 30);
  // The stored text keeps its spaces, but the form hands out the name without them.
  EXPECT_EQ(form->BestName(1), "最终幻想");
  EXPECT_EQ(form->BestName(2), "飞花飘叶");
  EXPECT_EQ(form->BestName(3), "等待着");

  EXPECT_EQ(form->Stage(), -1);
  EXPECT_EQ(form->EndingStep(), 0);
  EXPECT_EQ(form->EndingActive(), 0);
  EXPECT_EQ(el("journey1").Width.get(), 0);
  EXPECT_EQ(el("journey3").Height.get(), 0);
  EXPECT_EQ(host.randomizes, 1);
  EXPECT_TRUE(host.topmost);
  EXPECT_EQ(form->Focused(), &el("focusButton"));
  EXPECT_EQ(form->placement(), 0u) << "the window is not moved";
  EXPECT_EQ(form->Width.get(), 7200);
  EXPECT_EQ(form->Height.get(), 5115);
  EXPECT_EQ(el("countdown").Caption.get(), "33");
}

TEST_F(Startup, first_start_leaves_every_kesu_value_as_it_finds_it) {
  Start();
  for (const char* name : kKesuValues) EXPECT_EQ(Value(name), "<none>") << name << " on a fresh store";

  // kesu has run before: its values are there, and kesu130 starts afresh.
  for (const char* name : kKesuValues) SetValue(name, std::string(name) + " of kesu");
  // An empty marker counts as no earlier start, so the restart below writes the defaults again
  // while kesu's values are present.
  SetValue("Ver3", "");
  Restart();
  EXPECT_EQ(form->StoredVersion(), "");
  EXPECT_EQ(Value("kesu7"), "100") << "the defaults were written again";
  for (const char* name : kKesuValues) EXPECT_EQ(Value(name), std::string(name) + " of kesu") << name;
}

TEST_F(Startup, kesu_first_start_leaves_every_kesu130_value_as_it_finds_it) {
  Start();
  // Values that differ from the defaults, so that a rewrite by either form would show.
  SetValue("kesu7", "250");
  SetValue("name7", "某人  ");
  editions::KesuForm kesu(host, *registry);
  // The second form takes over the same host and store, and Load then runs its own start-up.
  host.Attach(kesu);
  host.Load();
  EXPECT_EQ(Value("Ver2"), "1.33") << "kesu made its own first start";
  EXPECT_EQ(Value("kesu7"), "250");
  EXPECT_EQ(Value("name7"), "某人  ");
  for (const Setting& s : kDefaults) {
    // Skips the two values changed above; the std::string makes this compare text, not pointers.
    if (std::string(s.name) == "kesu7" || std::string(s.name) == "name7") continue;
    EXPECT_EQ(Value(s.name), s.text) << s.name;
  }
}

TEST_F(Startup, version_written_as_ver3_is_found_as_Ver3_so_defaults_are_written_once) {
  Start();
  SetValue("kesu7", "250");
  // Had the marker not been found, this start would have put 100 back in place of 250.
  Restart();
  EXPECT_EQ(form->StoredVersion(), "1.3");
  EXPECT_EQ(Value("kesu7"), "250");
  EXPECT_EQ(form->BestScore(1), 250);
  EXPECT_EQ(form->BestName(1), "最终幻想");
}

}  // namespace
}  // namespace kelvaro::testing
