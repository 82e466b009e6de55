// What the standard edition's first start leaves in the SQLite file itself: the
// order of its writes and the spelling of its marker's name. (The Windows registry
// lists values by name, so the order shows only here.)
#include "tests/editions/kesu130/kesu130_fixture.h"
#include "tests/store/store_test_support.h"

namespace kelvaro::testing {
namespace {

using StartupFile = Kesu130Game;

TEST_F(StartupFile, first_start_writes_the_seven_defaults_in_order) {
  Start();
  EXPECT_EQ(store::testing::QueryFile(registry->path(),
                                      "SELECT group_concat(name, ',') FROM "
                                      "(SELECT name FROM reg_value ORDER BY rowid)"),
            "kesu7,kesu8,kesu9,ver3,name7,name8,name9");
}

TEST_F(StartupFile, the_marker_keeps_its_spelling_ver3_and_is_found_as_VER3) {
  Start();
  EXPECT_EQ(store::testing::QueryFile(registry->path(), "SELECT name FROM reg_value WHERE name = 'VER3'"), "ver3");
}

}  // namespace
}  // namespace kelvaro::testing
