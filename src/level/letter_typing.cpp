#include "level/letter_typing.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/ui/shown.h"

namespace {

constexpr double kFirstLetterDelaySeconds = 1.0;
constexpr double kLetterSeconds = 0.08;

// How many bytes the UTF-8 character that starts with `lead` takes.
std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The typing steps of a UTF-8 string, one per 16-bit unit of the same text: each step appends the bytes of
// its character; the second unit of a character beyond the 16-bit range appends nothing (it only takes its
// time). A byte that starts no valid character is a character of its own.
std::vector<std::string> TypingSteps(const std::string& text) {
  std::vector<std::string> steps;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    if (i + n > text.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
    steps.push_back(text.substr(i, n));
    if (n == 4) steps.emplace_back();
    i += n;
  }
  return steps;
}

}  // namespace

void LetterTyping::OnEnable() {
  Begin(GameStoryString);
}

void LetterTyping::OnDisable() {
  StopCoroutine(typing_);
  typing_ = {};
}

void LetterTyping::startPrinting(std::string str) {
  Begin(std::move(str));
}

void LetterTyping::skipIt() {
  skip = true;
}

void LetterTyping::Begin(std::string str) {
  // One typing at a time, always on a cleared text: a second start never mixes two strings or doubles one.
  StopCoroutine(typing_);
  ui::SetText(MyText, "");
  typing_ = StartCoroutine(StartTextAnimation(std::move(str)));
}

engine::Routine LetterTyping::StartTextAnimation(std::string str) {
  co_await engine::WaitForSeconds(kFirstLetterDelaySeconds);
  for (const std::string& letter : TypingSteps(str)) {
    if (skip) {
      skip = false;
      ui::SetText(MyText, str);
      break;
    }
    if (MyText) MyText->text += letter;
    co_await engine::WaitForSeconds(kLetterSeconds);
  }
  ui::SetShown(Ok, true);
}
