#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace radix {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return ValueProblem(ProblemCode::kBadValue, "n", std::to_string(n));
  return n / 2;
}

// A caller passes a problem on unchanged and uses a value where there is one.
Result<int> Quarter(int n) {
  auto half = Half(n);
  if (!half) return half.problem();
  return Half(*half);
}

TEST(ResultTest, ValueOrProblemPassesThroughCallers) {
  struct Case {
    int n;
    bool ok;
    int value;
    std::string bad_value;  // the value the problem names
  };
  const Case cases[] = {
      {8, true, 2, ""},
      {6, false, 0, "3"},  // the second step refuses: its own data comes back
      {5, false, 0, "5"},  // the first step refuses: the second never runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const auto quarter = Quarter(c.n);
    ASSERT_EQ(quarter.ok(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*quarter, c.value);
    } else {
      EXPECT_EQ(quarter.problem(), ValueProblem(ProblemCode::kBadValue, "n", c.bad_value));
    }
  }
}

TEST(ResultTest, HoldsValuesThatOnlyMove) {
  Result<std::unique_ptr<int>> held(std::make_unique<int>(7));
  ASSERT_TRUE(held);
  std::unique_ptr<int> taken = std::move(held).value();
  EXPECT_EQ(*taken, 7);
}

TEST(ResultTest, StatusIsSuccessUnlessAProblemIsGiven) {
  const Status done;
  EXPECT_TRUE(done.ok());
  const Status failed = FileProblem(ProblemCode::kCannotWrite, "out.tsv", 28);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.problem().code, ProblemCode::kCannotWrite);
  EXPECT_EQ(failed.problem().file, "out.tsv");
  EXPECT_EQ(failed.problem().error_number, 28);
}

}  // namespace
}  // namespace radix
