/*
 * Checks that LineKeyboard splits input into lines. PipedInput writes the input to a temporary
 * file, and allLines reads that file's descriptor through nextLine until InputClosed ends the
 * input. The tests cover CR LF and bare endings, the kMaxLine cap on an endless line, and
 * dropBrokenTail, which trims a partial UTF-8 character.
 */
#include "console/line_keyboard.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mk {
namespace {

// Standard input stood in for by a file holding `input`.
struct PipedInput {
  // The flush must come before the rewind: without it the bytes could still sit in the stdio
  // buffer, and reads on the descriptor would find an empty file.
  explicit PipedInput(const std::string& input) : file(std::tmpfile()) {
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    std::rewind(file);
  }
  ~PipedInput() { std::fclose(file); }
  std::FILE* file;
  SignalWatch signals;
};

std::vector<std::string> allLines(const std::string& input) {
  PipedInput in(input);
  LineKeyboard keys(fileno(in.file), in.signals);
  std::vector<std::string> lines;
  try {
    // End of input is signalled only by InputClosed, so empty input yields no lines.
    for (;;) lines.push_back(keys.nextLine());
  } catch (const InputClosed&) {
  }
  return lines;
}

TEST(LineKeyboard, CutsInputIntoLines) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(allLines(""), Lines{});
  EXPECT_EQ(allLines("1\n2\n"), (Lines{"1", "2"}));
  EXPECT_EQ(allLines("1\r\n\r\nS\r\n"), (Lines{"1", "", "S"}));
  EXPECT_EQ(allLines("\n\n"), (Lines{"", ""}));
  EXPECT_EQ(allLines("last without end"), Lines{"last without end"});
  EXPECT_EQ(allLines("a\rb\n"), Lines{"a\rb"}) << "only a CR right before the LF belongs to the line end";
  EXPECT_EQ(allLines("Grüße\n"), Lines{"Grüße"});
}

TEST(LineKeyboard, AnEndlessLineIsCutAndTheNextOneIsIntact) {
  // 5 MB of "ä" on one line: the line costs kMaxLine bytes at most, is cut at
  // a character boundary, and the lines around it stay as they were.
  std::string huge;
  // 2,621,440 two-byte "ä" make 5 MiB. The cut line equals a prefix of kMaxLine bytes, so kMaxLine
  // must be even for the cut to end on a whole character.
  for (int i = 0; i < 5 * 1024 * 1024 / 2; ++i) huge += "ä";
  const std::vector<std::string> lines = allLines("vorher\n" + huge + "x\r\nnachher\n");
  // The "x\r\n" after the cut is discarded with the rest of the line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "vorher");
  EXPECT_EQ(lines[1].size(), LineKeyboard::kMaxLine);
  EXPECT_EQ(lines[1], huge.substr(0, LineKeyboard::kMaxLine));
  EXPECT_EQ(lines[2], "nachher");
}

TEST(LineKeyboard, DropsAnUnfinishedCharacterAtTheCut) {
  struct Case {
    std::string in, out;
  } const kCases[] = {
      {"ab", "ab"},      {"a\xc3\xa4", "a\xc3\xa4"}, {"a\xc3", "a"}, {"a\xe2\x82", "a"},
      {"\xe2\x82\xac", "\xe2\x82\xac"}, {"a\xf0\x9f\x90", "a"}, {"", ""},
  };
  for (const Case& c : kCases) {
    std::string s = c.in;
    // A trailing lead byte without all its continuation bytes is removed. "a\xe2\x82" needs three
    // bytes but has two, so it leaves "a", while a complete "€" stays.
    dropBrokenTail(s);
    EXPECT_EQ(s, c.out);
  }
}

}  // namespace
}  // namespace mk
