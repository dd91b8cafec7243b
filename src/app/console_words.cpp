/*
 * Splits a line in one pass with two flags: quoted makes blanks part of the text, and in_word says
 * that a word has begun, even while it is still empty.
 */
#include "app/console_words.h"

namespace app {

std::vector<std::string> SplitConsoleLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size()) {
        // A backslash escapes only inside quotes and takes the next character as it is.
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      // Setting in_word here lets "" count as an empty word; a quote inside a word continues it,
      // so ab"c d" is one word.
      quoted = in_word = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace app
