#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/fake/fake_platform.h"

namespace vantrel::fake {
namespace {

void SetTempBase(const std::string& base) {
#ifdef _WIN32
  // Windows takes its temp folder from TMP, then TEMP.
  _putenv_s("TMP", base.c_str());
  _putenv_s("TEMP", base.c_str());
#else
  ::setenv("TMPDIR", base.c_str(), 1);
#endif
}

// A temp folder that is not there, and one in which no folder can be made.
class TempFolderDeathTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TempFolderDeathTest, StopsTheTestProgramWhenNoFolderCanBeMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string base = GetParam();
  EXPECT_DEATH(
      {
        SetTempBase(base);
        TempFolder dir;
      },
      "TempFolder: cannot make .*vantrel-test-");
}

INSTANTIATE_TEST_SUITE_P(Bases, TempFolderDeathTest,
                         ::testing::Values("/nonexistent-vantrel-tmp", "/proc"));

}  // namespace
}  // namespace vantrel::fake
