/*
 * Decodes UTF-8 through decodeOne, which turns any malformed or truncated sequence into
 * kReplacement over a single byte, so the next byte starts afresh; decodeUtf8, prefixBytes and
 * displayWidth all step by its length, and appendUtf8 writes one to four bytes by the code point's
 * range.
 */
#include "console/utf8.h"

namespace mk {

char32_t decodeOne(std::string_view text, std::size_t at, std::size_t& length) {
  const auto b0 = static_cast<unsigned char>(text[at]);
  length = 1;
  if (b0 < 0x80) return b0;
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // The lead byte gives the length and its payload bits: C3 A9 is len 2, cp 0x03, then (0x03 << 6)
  // | 0x29 = 0xE9.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  bool ok = len > 0 && at + len <= text.size();
  for (std::size_t k = 1; ok && k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    ok = (b & 0xC0) == 0x80;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, under min 0x80), values past 0x10FFFF and
  // surrogates.
  ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  if (!ok) return kReplacement;
  length = len;
  return cp;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); i += length) out.push_back(decodeOne(text, i, length));
  return out;
}

std::size_t prefixBytes(std::string_view text, std::size_t chars) {
  std::size_t i = 0;
  std::size_t length = 0;
  // Byte offset after the first `chars` characters, or the text's size if it has fewer.
  for (std::size_t n = 0; n < chars && i < text.size(); ++n, i += length) decodeOne(text, i, length);
  return i;
}

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t ch : text) appendUtf8(out, ch);
  return out;
}

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  std::size_t length = 0;
  // Each character, a replacement included, counts as one column.
  for (std::size_t i = 0; i < text.size(); i += length, ++width) decodeOne(text, i, length);
  return width;
}

char32_t visible(char32_t ch) {
  // C0 controls, DEL and C1 controls become kReplacement, so none reaches the terminal raw.
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return kReplacement;
  return ch;
}

}  // namespace mk
