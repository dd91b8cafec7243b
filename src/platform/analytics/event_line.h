#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace analytics {

// `text` as a JSON string literal, quotes included. Control characters are escaped; bytes that are not
// valid UTF-8 become U+FFFD so that every line stays valid JSON.
std::string JsonString(std::string_view text);

// ISO 8601 in UTC with milliseconds: "2024-05-01T09:30:00.250Z".
std::string FormatUtc(std::chrono::system_clock::time_point time);

// One line of events.jsonl, without the newline: {"time":"...","name":"..."}.
std::string EventLine(std::chrono::system_clock::time_point time, std::string_view name);

}  // namespace analytics
