/*
 * Tests Text through long runs of appends, through moves in both forms, and through comparison of
 * its whole content.
 */
#include "console/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace console {
namespace {

Text TextOf(std::string_view bytes) {
  Text text;
  text.Append(bytes);
  return text;
}

TEST(Text, AppendsAnyBytes) {
  Text text;
  EXPECT_TRUE(text.empty());
  std::string expected;
  // Two thousand appends push the text past its initial capacity many times, so both the fitting
  // path and GrowAndAppend run.
  for (int round = 0; round < 2000; ++round) {
    const std::string piece =
        std::string("\0\r\x1a", 3) + std::to_string(round);
    text.Append(piece);
    expected += piece;
  }
  EXPECT_EQ(text.view(), expected);
  EXPECT_EQ(text.size(), expected.size());
}

TEST(Text, MovesLeaveTheSourceEmpty) {
  Text source = TextOf("answer");
  Text moved(std::move(source));
  EXPECT_EQ(moved, "answer");
  EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move)

  Text target = TextOf("old");
  // Assigning over a text that already holds bytes releases them and takes the source's.
  target = std::move(moved);
  EXPECT_EQ(target, "answer");
  EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
}

TEST(Text, ComparesWholeContent) {
  EXPECT_TRUE(TextOf("C") == "C");
  EXPECT_FALSE(TextOf("C ") == "C");
  EXPECT_FALSE(TextOf("") == "C");
  // The zero byte is part of the content, so two bytes never equal the one-byte "C".
  EXPECT_FALSE(TextOf(std::string_view("C\0", 2)) == "C");
}

}  // namespace
}  // namespace console
