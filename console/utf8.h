// UTF-8 in and out. The game counts characters, not bytes: every character
// takes one cell on the screen.
#pragma once

#include <string>
#include <string_view>

namespace mk {

inline constexpr char32_t kReplacement = U'\uFFFD';

// Decodes UTF-8; every byte that does not start a valid sequence becomes
// U+FFFD, so no input can make the decoder fail or loop.
std::u32string decodeUtf8(std::string_view text);

// Decodes the character at `at`; `length` gets how many bytes it took (one for
// a byte that starts no valid sequence, which decodes as U+FFFD).
char32_t decodeOne(std::string_view text, std::size_t at, std::size_t& length);

// How many bytes the first `chars` characters of the text take, counted the
// way decodeUtf8 counts them.
std::size_t prefixBytes(std::string_view text, std::size_t chars);

std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t ch);

// Number of characters (screen cells) the text takes.
std::size_t displayWidth(std::string_view text);

// What the screen shows for a character: control characters (C0, DEL, C1)
// never reach the terminal raw; they are shown as U+FFFD.
char32_t visible(char32_t ch);

}  // namespace mk
