/*
 * A small recursive-free reader that lets the tests check event lines without trusting the
 * writer's own code. Parse drives it: it builds a reader over the text and moves one shared
 * position forward through the helpers, from the opening brace to the end. Failure at any point
 * gives nullopt, and the reader is then discarded, so helpers need not restore the position.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace analytics::testing {

// Reads one JSON object whose values are all strings, the shape of an events.jsonl line. Strict: returns
// nothing for anything else (trailing text, raw control characters, bad escapes, duplicate keys).
class FlatJson {
 public:
  static std::optional<std::map<std::string, std::string>> Parse(std::string_view text) {
    FlatJson reader(text);
    std::map<std::string, std::string> object;
    reader.SkipSpace();
    if (!reader.Eat('{')) return std::nullopt;
    reader.SkipSpace();
    // An empty object is handled apart, because the loop below demands a key first. That also
    // makes a trailing comma fail: after it, a quote must follow.
    if (reader.Eat('}')) return reader.AtEnd() ? std::optional(object) : std::nullopt;
    while (true) {
      auto key = reader.String();
      reader.SkipSpace();
      if (!key || !reader.Eat(':')) return std::nullopt;
      reader.SkipSpace();
      auto value = reader.String();
      // emplace does not overwrite an existing key; its false result is what reveals a duplicate.
      if (!value || !object.emplace(*key, *value).second) return std::nullopt;
      reader.SkipSpace();
      if (reader.Eat('}')) break;
      if (!reader.Eat(',')) return std::nullopt;
      reader.SkipSpace();
    }
    reader.SkipSpace();
    if (!reader.AtEnd()) return std::nullopt;
    return object;
  }

 private:
  explicit FlatJson(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  // Moves on only when the character matches, so a failed try leaves the position for the next
  // alternative.
  bool Eat(char c) {
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  // Line breaks are not skipped, so an object spread over several lines is refused.
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  // Reads exactly four hex digits in either case, shifting in four bits for each: "00e9" gives
  // 0xE9. Too little text or another character gives nullopt.
  std::optional<std::uint32_t> Hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= c - '0';
      else if (c >= 'a' && c <= 'f')
        value |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        value |= c - 'A' + 10;
      else
        return std::nullopt;
    }
    return value;
  }

  // Picks one to four bytes by the size of the code point, with six bits in each byte after the
  // first. U+00E9 gives C3 A9. Callers must pass no surrogates; String has dealt with them.
  static void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Reads a quoted string and returns its decoded content, leaving the position after the closing
  // quote. Text that ends before that quote gives nullopt.
  std::optional<std::string> String() {
    if (!Eat('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      // The cast matters where char is signed: without it, UTF-8 bytes from 0x80 up would be
      // negative and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ == text_.size()) return std::nullopt;
      switch (text_[at_++]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          auto cp = Hex4();
          // A low surrogate is valid only as the second half of a pair, so one standing first is
          // refused.
          if (!cp || (*cp >= 0xDC00 && *cp <= 0xDFFF)) return std::nullopt;
          // A high surrogate needs a low one right behind it. D83C with DFAF gives 0x10000 + (0x3C
          // << 10) + 0x3AF = 0x1F3AF.
          if (*cp >= 0xD800 && *cp <= 0xDBFF) {
            if (!Eat('\\') || !Eat('u')) return std::nullopt;
            auto low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
          }
          AppendUtf8(out, *cp);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // A view, not a copy: the caller's text must outlive the reader, as it does within Parse.
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace analytics::testing
