/*
 * Holds the menu's fixed wording, its outgoing links and one display switch as compile-time
 * constants; being inline, they can be included from several source files without clashing.
 */
#pragma once

// The main menu's texts and links: everything a designer may change without reading game code.
namespace main_menu_content {

inline constexpr const char* kTitle = "STEEL DROP";
inline constexpr const char* kAboutText =
    "Steel Drop\n"
    "Parachute behind the lines, clear every level and bring your squad home.\n"
    "Made by the Steel Drop studio. Thank you for playing!";
// The level number is part of the text and is not tied here to the lock's own condition, so the
// two must be changed together.
inline constexpr const char* kHalloweenLockText = "Unlock level 6 of the normal campaign to play Halloween";
inline constexpr const char* kLoadingText = "Loading...";
inline constexpr bool kShowSocialMediaButtons = true;

inline constexpr const char* kPrivacyLink = "https://steeldrop.example/privacy";
inline constexpr const char* kDeveloperPageLink = "https://steeldrop.example/games";
inline constexpr const char* kFacebookLink = "https://steeldrop.example/community/facebook";
inline constexpr const char* kYouTubeLink = "https://steeldrop.example/community/youtube";
inline constexpr const char* kGooglePlusLink = "https://steeldrop.example/community/gplus";
inline constexpr const char* kTwitterLink = "https://steeldrop.example/community/twitter";

}  // namespace main_menu_content
